#include "shared/progressive_jpeg.h"

#include "support/jpeg_fixture.h"
#include "support/temp_tree.h"

#include <QImageReader>

#include <cmath>
#include <csetjmp>

#include <gtest/gtest.h>

namespace {

// How close two pictures of one size are, in dB over the three channels.
double psnr(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += d * d;
        }
    }
    const double mse = sum / (3.0 * x.width() * x.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Every `d` × `d` square of `full` averaged.
QImage averagedPicture(const QImage& full, int d)
{
    const QImage rgb = full.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.width() / d, rgb.height() / d, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < d; ++j) {
                for (int i = 0; i < d; ++i) {
                    const QRgb p = rgb.pixel(x * d + i, y * d + j);
                    r += qRed(p), g += qGreen(p), b += qBlue(p);
                }
            }
            const int n = d * d;
            out.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
        }
    }
    return out;
}

// The whole picture as libjpeg decodes it, each `d` × `d` square averaged:
// what a smooth downscale of the full picture gives.
QImage averaged(const QString& path, int d)
{
    return averagedPicture(QImage(path), d);
}

class ProgressiveJpegTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) { return tree.file(name, bytes); }
    TempTree tree;
};

// The scripts cameras and editors use, and a harder one: DC in three
// successive steps and one component at a time, bands split and refined twice.
std::vector<jpeg_scan_info> splitScript()
{
    return {{1, {0}, 0, 0, 0, 2}, {1, {1}, 0, 0, 0, 2}, {1, {2}, 0, 0, 0, 2},
            {1, {0}, 1, 9, 0, 2},  {1, {1}, 1, 63, 0, 0}, {1, {2}, 1, 63, 0, 0},
            {1, {0}, 10, 63, 0, 2}, {3, {0, 1, 2}, 0, 0, 2, 1}, {3, {0, 1, 2}, 0, 0, 1, 0},
            {1, {0}, 1, 63, 2, 1}, {1, {0}, 1, 63, 1, 0}};
}

TEST_F(ProgressiveJpegTest, ReducedPicturesMatchASmoothDownscaleOfTheWholePicture)
{
    struct Case {
        const char* name;
        JpegOptions options;
    };
    JpegOptions split;
    split.h = 1, split.v = 1, split.scans = splitScript();
    JpegOptions restarts;
    restarts.restartRows = 1;
    JpegOptions grey;
    grey.grey = true;
    JpegOptions wide;
    wide.h = 2, wide.v = 1, wide.quality = 98;
    const Case cases[] = {{"4:2:0", {}}, {"4:2:2 at quality 98", wide}, {"4:4:4, split scans", split},
                          {"restart markers", restarts}, {"grey", grey}};
    const QImage photo = photoLike(256, 192);
    for (const Case& c : cases) {
        const QString path = write(QStringLiteral("p.jpg"), jpegBytes(photo, c.options));
        for (const int d : {4, 8}) {
            SCOPED_TRACE(testing::Message() << c.name << " at 1/" << d);
            const QImage ours = ProgressiveJpeg::read(path, d);
            ASSERT_EQ(ours.size(), QSize(256 / d, 192 / d));
            EXPECT_EQ(ours.format(), c.options.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
            EXPECT_GT(psnr(ours, averaged(path, d)), 40);
        }
    }
}

TEST_F(ProgressiveJpegTest, SizesRoundUpAndEdgesKeepTheirColour)
{
    // 203 × 117 leaves partial blocks and MCUs at the right and the bottom.
    QImage image(203, 117, QImage::Format_RGB32);
    image.fill(qRgb(30, 90, 200));
    const QString path = write(QStringLiteral("odd.jpg"), jpegBytes(image));
    const QImage ours = ProgressiveJpeg::read(path, 4);
    ASSERT_EQ(ours.size(), QSize(51, 30));
    for (const QPoint at : {QPoint(0, 0), QPoint(50, 0), QPoint(0, 29), QPoint(50, 29), QPoint(25, 15)}) {
        const QColor c = ours.pixelColor(at);
        EXPECT_NEAR(c.red(), 30, 4) << at.x() << "," << at.y();
        EXPECT_NEAR(c.green(), 90, 4);
        EXPECT_NEAR(c.blue(), 200, 4);
    }
}

TEST_F(ProgressiveJpegTest, LeavesToLibjpegWhatItDoesNotRead)
{
    const QImage photo = photoLike(64, 48);
    JpegOptions baseline;
    baseline.progressive = false;
    JpegOptions adobe;
    adobe.rgb = true;
    const QString progressive = write(QStringLiteral("p.jpg"), jpegBytes(photo));
    const std::pair<QString, int> cases[] = {
        {write(QStringLiteral("baseline.jpg"), jpegBytes(photo, baseline)), 4},
        {write(QStringLiteral("adobe.jpg"), jpegBytes(photo, adobe)), 4},
        {write(QStringLiteral("text.jpg"), "not a picture"), 4},
        {tree.path(QStringLiteral("missing.jpg")), 4},
        {progressive, 2}, // at 1/2 it would keep as much as libjpeg
        {progressive, 1}};
    for (const auto& [path, d] : cases) {
        EXPECT_TRUE(ProgressiveJpeg::read(path, d).isNull()) << path.toStdString() << " 1/" << d;
        EXPECT_EQ(ProgressiveJpeg::workingBytes(path, d), 0) << path.toStdString();
    }
    EXPECT_TRUE(ProgressiveJpeg::isProgressive(progressive));
    EXPECT_FALSE(ProgressiveJpeg::isProgressive(cases[0].first));
}

TEST_F(ProgressiveJpegTest, APictureOverTheAllocationLimitIsLeftToTheUsualReader)
{
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1); // MiB: 1024 × 512 × 4 bytes is 2
    const QString path = write(QStringLiteral("big.jpg"), jpegBytes(photoLike(1024, 512)));
    EXPECT_TRUE(ProgressiveJpeg::read(path, 8).isNull());
    QImageReader::setAllocationLimit(limit);
    EXPECT_FALSE(ProgressiveJpeg::read(path, 8).isNull());
}

TEST_F(ProgressiveJpegTest, DamagedFilesGiveNoPictureOrOneOfTheSizeTheirHeaderSays)
{
    JpegOptions restarts;
    restarts.restartRows = 1;
    const QByteArray good = jpegBytes(photoLike(96, 64), restarts);
    const QString path = tree.path(QStringLiteral("damaged.jpg"));
    const auto check = [&](const QByteArray& bytes, const char* what, qsizetype at) {
        write(QStringLiteral("damaged.jpg"), bytes);
        const QImage image = ProgressiveJpeg::read(path, 4);
        const QSize header = QImageReader(path).size();
        EXPECT_TRUE(image.isNull() || image.size() == QSize((header.width() + 3) / 4, (header.height() + 3) / 4))
            << what << " at " << at;
    };
    for (qsizetype at = 0; at < good.size(); at += 7) {
        check(good.left(at), "cut", at);
        QByteArray flipped = good;
        flipped[at] = char(flipped[at] ^ 0x5a);
        check(flipped, "flipped", at);
    }
    // Cut inside the scans, the picture is not finished: libjpeg's reader
    // shows what it can of it.
    write(QStringLiteral("damaged.jpg"), good.left(good.size() * 2 / 3));
    EXPECT_TRUE(ProgressiveJpeg::read(path, 4).isNull());
}

TEST_F(ProgressiveJpegTest, CraftedFilesThatWouldOverflowOrTakeSecondsAreLeftToLibjpeg)
{
    // A DC scan whose every block adds -32767, shifted by 13: the sum leaves
    // 16 bits from the second block.
    const QByteArray overflow = QByteArray::fromHex(
        "ffd8ffdb0043000101010101010101010101010101010101010101010101010101010101010101010101010101010101"
        "0101010101010101010101010101010101010101ffc2000b080008008001011100ffc4001400010000000000000000"
        "000000000000000fffda000801010000000d")
        + QByteArray(40, '\0') + QByteArray::fromHex("ffd9");
    EXPECT_TRUE(ProgressiveJpeg::read(write(QStringLiteral("overflow.jpg"), overflow), 8).isNull());

    // 190 scans, one coefficient each: valid, but past what encoders write.
    std::vector<jpeg_scan_info> scans = {{3, {0, 1, 2}, 0, 0, 0, 0}};
    for (int component = 0; component < 3; ++component) {
        for (int k = 1; k <= 63; ++k)
            scans.push_back({1, {component}, k, k, 0, 0});
    }
    JpegOptions many;
    many.h = 1, many.v = 1, many.scans = scans;
    const QString path = write(QStringLiteral("many.jpg"), jpegBytes(photoLike(64, 48), many));
    EXPECT_TRUE(ProgressiveJpeg::read(path, 4).isNull());
    EXPECT_FALSE(QImage(path).isNull());
}

TEST_F(ProgressiveJpegTest, KeepsLessThanHalfOfWhatLibjpegKeepsAtAQuarter)
{
    const QString path = write(QStringLiteral("p.jpg"), jpegBytes(photoLike(1024, 768)));
    // Every coefficient of 4:2:0 at 2 bytes, and the picture at 1/4.
    const qint64 libjpeg = 1024 * 768 * 3 + 256 * 192 * 4;
    EXPECT_GT(ProgressiveJpeg::workingBytes(path, 4), 0);
    EXPECT_LT(ProgressiveJpeg::workingBytes(path, 4), libjpeg / 2);
    EXPECT_LT(ProgressiveJpeg::workingBytes(path, 8), ProgressiveJpeg::workingBytes(path, 4));
}

namespace {

// What libjpeg makes of a file, decoded whole: null when it refuses it (its
// error exit); warnings such as a premature end still give a picture.
QImage libjpegPicture(const QByteArray& bytes)
{
    struct Error {
        jpeg_error_mgr mgr;
        std::jmp_buf jump;
    };
    jpeg_decompress_struct d{};
    Error error{};
    d.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Error*>(c->err)->jump, 1); };
    error.mgr.output_message = [](j_common_ptr) {};
    QImage out;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&d);
        return QImage();
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d, TRUE);
    const bool grey = d.num_components == 1;
    d.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&d);
    out = QImage(int(d.output_width), int(d.output_height), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = out.scanLine(int(d.output_scanline));
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return out;
}


// Where each marker of a file starts (0xFF and a code that is not a
// stuffed zero).
QList<qsizetype> markerStarts(const QByteArray& bytes)
{
    QList<qsizetype> starts;
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
        if (uchar(bytes[i]) == 0xff && uchar(bytes[i + 1]) != 0 && uchar(bytes[i + 1]) != 0xff)
            starts << i;
    return starts;
}

} // namespace

// The reader stands in for libjpeg: whatever it reads, libjpeg reads too and
// to the same picture; what libjpeg refuses, it refuses. A null answer is
// always allowed, since the caller then reads the file through libjpeg.
TEST_F(ProgressiveJpegTest, ReadsOnlyWhatLibjpegReadsAndToTheSamePicture)
{
    JpegOptions split;
    split.h = 1, split.v = 1, split.scans = splitScript();
    JpegOptions restarts;
    restarts.restartRows = 1;
    JpegOptions grey;
    grey.grey = true;
    JpegOptions wide;
    wide.h = 2, wide.v = 1;
    const QImage photo = photoLike(96, 64);
    const QString path = tree.path(QStringLiteral("d.jpg"));
    for (const JpegOptions& o : {JpegOptions{}, split, restarts, grey, wide}) {
        const QByteArray whole = jpegBytes(photo, o);
        // Cut at many points, and before each marker with the file's end
        // marker put right there: headers alone, or only the first scans.
        // A damaged byte can make a noisy picture, where the reader's
        // smooth reduction and an average of libjpeg's part further.
        struct Input {
            QByteArray bytes;
            const char* what;
            double psnr;
        };
        QList<Input> corpus = {{whole, "whole", 38}};
        for (qsizetype at = 0; at < whole.size(); at += 11)
            corpus.append({whole.left(at), "cut", 38});
        for (const qsizetype at : markerStarts(whole))
            corpus << Input{whole.left(at), "cut before a marker", 38}
                   << Input{whole.left(at) + "\xff\xd9", "ended before a marker", 38};
        for (qsizetype at = 2; at < whole.size(); at += 17)
            corpus.append({QByteArray(whole).replace(at, 1, QByteArray(1, char(whole[at] ^ 0x5a))), "damaged", 30});
        for (const Input& input : corpus) {
            write(QStringLiteral("d.jpg"), input.bytes);
            const QImage theirs = libjpegPicture(input.bytes);
            for (const int d : {4, 8}) {
                SCOPED_TRACE(testing::Message() << (o.grey ? "grey" : "colour") << ", " << o.scans.size()
                                                << " scans given, restarts every " << o.restartRows << " rows: "
                                                << input.what << ", " << input.bytes.size() << " bytes, at 1/" << d);
                const QImage ours = ProgressiveJpeg::read(path, d);
                if (input.bytes == whole)
                    ASSERT_FALSE(ours.isNull()) << "a whole file is read";
                if (ours.isNull())
                    continue;
                ASSERT_FALSE(theirs.isNull()) << "libjpeg refuses what the reader read";
                ASSERT_EQ(ours.size(), theirs.size() / d);
                EXPECT_GT(psnr(ours, averagedPicture(theirs, d)), input.psnr);
            }
        }
    }
}

TEST(ProgressiveJpegDenominator, IsTheLargestThatStillGivesTheNeededSize)
{
    struct Case {
        QSize stored, needed;
        int denominator;
    };
    const Case cases[] = {{{5640, 3172}, {800, 450}, 4}, {{1600, 1200}, {200, 150}, 8},
                          {{1920, 1080}, {800, 450}, 2}, {{800, 600}, {800, 600}, 1},
                          {{1410, 793}, {177, 100}, 8},  // 793 / 8 rounds up to 100
                          {{1410, 793}, {177, 101}, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(ProgressiveJpeg::denominatorFor(c.stored, c.needed), c.denominator)
            << c.stored.width() << "x" << c.stored.height() << " for " << c.needed.width() << "x" << c.needed.height();
}

} // namespace
