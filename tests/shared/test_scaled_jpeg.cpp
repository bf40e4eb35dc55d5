/*
 * Checks a JPEG reader that works on an open file descriptor and decodes at a fraction of the full
 * size, either plainly or while filtering to an exact target size. Generated pictures are encoded,
 * written to a temporary tree and read back. The plain read is compared with a reference filter by
 * PSNR, the filtered one bit for bit with filtering done afterwards. A null image tells the caller
 * to use another reader.
 */
#include "shared/scaled_jpeg.h"

#include "shared/lanczos_scale.h"

#include "support/jpeg_fixture.h"
#include "support/picture_reference.h"
#include "support/temp_tree.h"

#include <QFile>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The file at `path` read at 1/`denominator`, through a descriptor whose
// offset must stay where it was.
QImage readFile(const QString& path, int denominator, qint64 limit = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Starting away from 0 shows two things at once: the picture is still read from the file's
    // beginning, and the offset is left or put back where it was.
    file.seek(3);
    QImage image = ScaledJpeg::read(file.handle(), denominator, limit);
    EXPECT_EQ(::lseek(file.handle(), 0, SEEK_CUR), 3);
    return image;
}

} // namespace

TEST(ScaledJpeg, ReadsColourAndGreyAtTheirReducedSizeCloseToTheWholePictureFiltered)
{
    TempTree tree;
    const QImage photo = photoLike(400, 300);
    JpegOptions baseline, grey;
    baseline.progressive = false;
    grey.grey = true;
    const struct {
        const char* name;
        JpegOptions options;
        int denominator;
        QImage::Format format;
    } cases[] = {{"progressive.jpg", {}, 2, QImage::Format_RGB32},
                 {"baseline.jpg", baseline, 4, QImage::Format_RGB32},
                 {"grey.jpg", grey, 1, QImage::Format_Grayscale8}};
    for (const auto& c : cases) {
        const QString path = tree.file(QString::fromLatin1(c.name), jpegBytes(photo, c.options));
        const QImage got = readFile(path, c.denominator);
        // Sizes round up, so a remainder still gets its pixel. Here the divisions are exact: 400 x
        // 300 at 1/4 gives 100 x 75.
        const QSize size((400 + c.denominator - 1) / c.denominator, (300 + c.denominator - 1) / c.denominator);
        ASSERT_EQ(got.size(), size) << c.name;
        EXPECT_EQ(got.format(), c.format) << c.name;
        const QImage whole(path);
        EXPECT_GE(PictureReference::psnr(size == whole.size() ? whole : PictureReference::lanczos3Scaled(whole, size), got), 30.0)
            << c.name;
    }
}

TEST(ScaledJpeg, LeavesToTheUsualReaderWhatItDoesNotRead)
{
    TempTree tree;
    const QByteArray whole = jpegBytes(photoLike(256, 128));
    JpegOptions adobe;
    adobe.rgb = true;
    QByteArray spoilt = whole;
    // 0xff followed by 0xd3 reads as a restart marker, so the damage lies in the compressed data
    // while the headers stay intact.
    spoilt[whole.size() / 2] = char(0xff); // a marker in the middle of the data
    spoilt[whole.size() / 2 + 1] = char(0xd0 + 3);
    const std::pair<QString, qint64> cases[] = {
        {tree.file(QStringLiteral("short.jpg"), whole.left(whole.size() / 2)), 0},
        {tree.file(QStringLiteral("spoilt.jpg"), spoilt), 0},
        {tree.file(QStringLiteral("adobe.jpg"), jpegBytes(photoLike(64, 48), adobe)), 0},
        {tree.file(QStringLiteral("text.jpg"), "not a picture"), 0},
        {tree.file(QStringLiteral("big.jpg"), whole), 128 * 64 * 4 - 1}, // above the limit at 1/2
    };
    for (const auto& [path, limit] : cases)
        EXPECT_TRUE(readFile(path, 2, limit).isNull()) << path.toStdString();
    // 256 x 128 at 1/2 is 128 x 64, or 32768 bytes at 4 per pixel. That limit is accepted and
    // 32767 refused, so the limit is inclusive and the file itself is readable. A limit of 0 means
    // none.
    EXPECT_FALSE(readFile(cases[4].first, 2, 128 * 64 * 4).isNull());
}

TEST(ScaledJpeg, FilteredAsItIsDecodedIsToTheBitTheWholePictureFiltered)
{
    TempTree tree;
    JpegOptions grey;
    grey.grey = true;
    const QImage photo = photoLike(300, 200);
    for (const QString& path : {tree.file(QStringLiteral("colour.jpg"), jpegBytes(photo)),
                                tree.file(QStringLiteral("grey.jpg"), jpegBytes(photo, grey))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The second size keeps the width, as 300 at 1/2 is already 150, and so filters the height
        // alone, from 100 to 13; the first reduces both directions.
        for (const auto& [denominator, size] : {std::pair{1, QSize(97, 61)}, std::pair{2, QSize(150, 13)}}) {
            const QImage whole = ScaledJpeg::read(file.handle(), denominator, 0);
            const QImage filtered = ScaledJpeg::readScaled(file.handle(), denominator, size, 0);
            ASSERT_EQ(filtered.size(), size) << path.toStdString();
            EXPECT_TRUE(filtered == LanczosScale::scaled(whole, size)) << path.toStdString() << " 1/" << denominator;
        }
    }
}
