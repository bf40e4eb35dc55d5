/*
 * Checks the writing of pictures as PNG, JPEG, BMP, TIFF and GIF, by writing one and reading it
 * back. writePicture writes into an open device; savePicture replaces a file on disk and must
 * leave the old one whole when anything fails. Most tests run one picture through all five formats
 * and compare size, resolution, colour space and pixels. JPEG is lossy and is allowed a small mean
 * error, while GIF is exact only as long as the picture's colours fit its palette of 256.
 */
#include "platform/picture_resolution.h"
#include "shared/picture_writer.h"
#include "support/file_size_limit.h"
#include "support/temp_tree.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QtMath>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace Fncts;

namespace {

// An inch is 0.0254 m, so 300 dpi gives 11811 dots per metre and 150 dpi gives 5906. Both turn
// back into the same whole dpi, which is why the tests compare dpi and not dots per metre after a
// JPEG.
int dpmOf(int dpi) { return qRound(dpi / 0.0254); }
int dpiOf(int dpm) { return qRound(dpm * 0.0254); }

// Smooth gradients and waves: thousands of colours, as in a photo.
QImage photo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    // Red grows from left to right, blue from top to bottom, and green swings between 7 and 247 in
    // slanted waves. At a width of 64 the last column has a red of 255 * 63 / 64 = 251.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(255 * x / w, int(127 + 120 * std::sin(x * 0.11 + y * 0.07)), 255 * y / h));
    return img;
}

double meanError(const QImage& a, const QImage& b)
{
    // Gives the mean difference per channel: one pixel that is off by 3 in red alone counts as 3 /
    // 3 = 1. The second picture must be at least as large as the first, since the loops follow the
    // first. Alpha is left out, so clear pixels need a check of their own.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

QSize gifSizeByGiflib(const QString& path)
{
    // A second decoder beside Qt's, so that a file only Qt would accept does not pass.
    int err = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &err);
    if (!gif)
        return {};
    // DGifSlurp decodes the whole file, not just its header, and exactly one frame is wanted. On
    // failure the size stays invalid and cannot equal a real picture's.
    const bool read = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1;
    const QSize size = read ? QSize(gif->SWidth, gif->SHeight) : QSize();
    // Closing frees the structure, so the size has been copied out of it before.
    DGifCloseFile(gif, &err);
    return size;
}

} // namespace

TEST(PictureWriter, FormatNamesAndExtensions)
{
    // Format names are matched without regard to case. "jpg" is an extension and not a name, so it
    // gives no format, and its extension is not asked for.
    struct Case { const char* name; std::optional<PictureFormat> format; const char* ext; };
    const Case cases[] = {{"Png", PictureFormat::Png, ".png"},   {"JPEG", PictureFormat::Jpeg, ".jpg"},
                          {"bmp", PictureFormat::Bmp, ".bmp"},   {"Tiff", PictureFormat::Tiff, ".tiff"},
                          {"Gif", PictureFormat::Gif, ".gif"},   {"jpg", std::nullopt, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(pictureFormatNamed(c.name), c.format) << c.name;
        if (c.format) {
            EXPECT_EQ(pictureExtension(*c.format), QString(c.ext)) << c.name;
        }
    }
}

// Each format reads back at its size, and at its resolution where it has one.
TEST(PictureWriter, FiveFormatsReadBackWithSizeAndResolution)
{
    TempTree tree;
    QImage img = photo(64, 40);
    // The two directions differ so that an exchange of horizontal and vertical would be noticed.
    img.setDotsPerMeterX(dpmOf(300));
    img.setDotsPerMeterY(dpmOf(150));
    for (PictureFormat f : {PictureFormat::Png, PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Tiff,
                            PictureFormat::Gif}) {
        const QString path = tree.path("out" + pictureExtension(f));
        ASSERT_TRUE(savePicture(img, f, path).ok()) << path.toStdString();
        QImageReader reader(path);
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << path.toStdString() << reader.errorString().toStdString();
        EXPECT_EQ(back.size(), img.size()) << path.toStdString();
        // GIF stores no dots per metre, so its checks end here, with the other decoder's opinion
        // on the size.
        if (f == PictureFormat::Gif) {
            EXPECT_EQ(gifSizeByGiflib(path), img.size());
            continue;
        }
        EXPECT_EQ(dpiOf(back.dotsPerMeterX()), 300) << path.toStdString();
        EXPECT_EQ(dpiOf(back.dotsPerMeterY()), 150) << path.toStdString();
        // JPEG loses some colour by its nature; the other three must give back every pixel
        // unchanged.
        if (f != PictureFormat::Jpeg) {
            EXPECT_EQ(meanError(back, img), 0.0) << path.toStdString();
        }
    }
}

// The sampling factors of each colour component in a JPEG's frame header
// (0x11: full resolution); empty when there is no baseline frame.
static std::vector<int> jpegSampling(const QByteArray& jpeg)
{
    // After the two marker bytes come the length (2 bytes), the precision (1), the height and the
    // width (2 each), so the number of components is at offset 9. The length 2 is given because
    // the bytes are data and not text.
    const int sof = int(jpeg.indexOf(QByteArray("\xFF\xC0", 2)));
    // Ensures that the byte at sof + 9 is inside the data before it is read.
    if (sof < 0 || sof + 10 > jpeg.size())
        return {};
    const int components = quint8(jpeg[sof + 9]);
    std::vector<int> sampling;
    // Each component takes three bytes, its id, its sampling factors and its table, so the factors
    // stand at offsets 11, 14 and 17. The loop stops early at the end of cut-off data.
    for (int i = 0; i < components && sof + 11 + 3 * i < jpeg.size(); ++i)
        sampling.push_back(quint8(jpeg[sof + 11 + 3 * i]));
    return sampling;
}

// Quality 100 keeps the colour at full resolution, so a fine colour
// pattern survives; a picture with alpha only (Alpha8) is written too.
TEST(PictureWriter, JpegKeepsFullColourAndTakesEveryPixelFormat)
{
    // Columns one pixel wide, red and blue in turn, are the hardest case: with the colour stored
    // at half width each pair would melt into one purple.
    QImage stripes(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writePicture(stripes, PictureFormat::Jpeg, buf));
    // Three equal entries mean that neither colour component is stored smaller than the
    // brightness.
    EXPECT_EQ(jpegSampling(buf.data()), (std::vector<int>{0x11, 0x11, 0x11}));
    EXPECT_LE(meanError(QImage::fromData(buf.data(), "jpeg"), stripes), 3.0);

    // Such a picture has no colour channels at all, so a writer that expects some must convert it
    // first.
    QImage alpha(8, 8, QImage::Format_Alpha8);
    alpha.fill(0);
    for (PictureFormat f : {PictureFormat::Png, PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Tiff,
                            PictureFormat::Gif}) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QString why;
        EXPECT_TRUE(writePicture(alpha, f, out, &why)) << pictureExtension(f).toStdString() << why.toStdString();
        // No format name is passed, so Qt must recognise the file by its content.
        EXPECT_EQ(QImage::fromData(out.data()).size(), QSize(8, 8)) << pictureExtension(f).toStdString();
    }
}

// 72 dpi is 2835 dots per metre in every format that stores dots per metre,
// and a whole 72 dpi in JPEG's header (Qt reads that back as 2834).
TEST(PictureWriter, SeventyTwoDpiIsStoredAs2835DotsPerMetre)
{
    TempTree tree;
    QImage img = photo(8, 8);
    img.setDotsPerMeterX(PictureResolution::dotsPerMetre(72));
    img.setDotsPerMeterY(PictureResolution::dotsPerMetre(72));
    // 72 / 0.0254 is 2834.65, which rounds up to 2835; cutting it off would give 2834.
    EXPECT_EQ(img.dotsPerMeterX(), 2835);
    for (PictureFormat f : {PictureFormat::Png, PictureFormat::Bmp, PictureFormat::Tiff}) {
        const QString path = tree.path("dpi" + pictureExtension(f));
        ASSERT_TRUE(savePicture(img, f, path).ok());
        const QImage back(path);
        EXPECT_EQ(back.dotsPerMeterX(), 2835) << path.toStdString();
        EXPECT_EQ(back.dotsPerMeterY(), 2835) << path.toStdString();
    }
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writePicture(img, PictureFormat::Jpeg, jpeg));
    // The JFIF header takes the first 18 bytes: start marker, segment marker and length (2 bytes
    // each), the name with its closing zero from offset 6, the version, the unit at 13, then the
    // two densities.
    const QByteArray jfif = jpeg.data().left(18);
    // The length 5 keeps the zero at the end of the name in the comparison.
    ASSERT_EQ(jfif.mid(6, 5), QByteArray("JFIF\0", 5));
    EXPECT_EQ(int(jfif[13]), 1) << "dots per inch";
    // The densities are two bytes with the high one first. The cast to quint8 keeps a byte above
    // 127 from turning negative.
    EXPECT_EQ(quint8(jfif[14]) * 256 + quint8(jfif[15]), 72);
    EXPECT_EQ(quint8(jfif[16]) * 256 + quint8(jfif[17]), 72);
}

TEST(PictureWriter, GifKeepsFewColoursExactlyAndPhotosClose)
{
    QImage few(20, 10, QImage::Format_ARGB32);
    // Red is i itself, so the 200 pixels have 200 different colours, fewer than a GIF palette
    // holds, and must come back without any error.
    for (int i = 0; i < 200; ++i)
        few.setPixel(i % 20, i / 20, qRgb(i, 255 - i, (i * 7) % 256));
    QImage manyColours = photo(160, 120);
    // The photo has far more colours than a palette holds, so it is only required to be close.
    for (const auto& [img, limit] : {std::pair{few, 0.0}, std::pair{manyColours, 10.0}}) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(writePicture(img, PictureFormat::Gif, buf));
        const QImage back = QImage::fromData(buf.data(), "gif");
        ASSERT_EQ(back.size(), img.size());
        EXPECT_LE(meanError(back, img), limit);
    }
}

TEST(PictureWriter, GifClearPixelsStayClear)
{
    // GIF knows no partial opacity: a pixel is either a palette colour or clear, so an alpha of 40
    // out of 255 has to fall on one side.
    QImage img(4, 2, QImage::Format_ARGB32);
    img.fill(qRgba(10, 20, 30, 255));
    img.setPixel(1, 1, qRgba(0, 0, 0, 0));
    img.setPixel(2, 0, qRgba(200, 0, 0, 40)); // under half opacity: clear too
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writePicture(img, PictureFormat::Gif, buf));
    // Converted so that each pixel value carries its alpha directly.
    const QImage back = QImage::fromData(buf.data(), "gif").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(back.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(back.pixel(2, 0)), 0);
    // Making room for a clear entry must not shift the opaque colour.
    EXPECT_EQ(back.pixel(0, 0), qRgba(10, 20, 30, 255));
}

// A photo tall enough to be dithered in several parts at once: every part
// keeps to the one palette, and its clear pixels stay clear.
TEST(PictureWriter, GifOfManyPartsKeepsOnePaletteAndItsClearPixels)
{
    QImage img = photo(150, 400).convertToFormat(QImage::Format_ARGB32);
    // Cuts a clear block out of rows 250 to 299. The pixel at (30, 275) lies inside it and the one
    // at (60, 275) beside it in the same row.
    for (int y = 250; y < 300; ++y)
        for (int x = 20; x < 40; ++x)
            img.setPixel(x, y, qRgba(0, 0, 0, 0));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writePicture(img, PictureFormat::Gif, buf));
    const QImage back = QImage::fromData(buf.data(), "gif").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.size(), img.size());
    EXPECT_LE(back.colorCount(), 256);
    EXPECT_EQ(qAlpha(back.pixel(30, 275)), 0);
    EXPECT_EQ(qAlpha(back.pixel(60, 275)), 255);
    // Only the rows above the clear block are compared, because the colour under a clear pixel
    // means nothing and would spoil the mean.
    const QRect opaque(0, 0, 150, 250);
    EXPECT_LE(meanError(back.copy(opaque), img.copy(opaque)), 12.0) << "as close as when dithered in one part";
}

TEST(PictureWriter, RefusalsLeaveTheOldFile)
{
    TempTree tree;
    // The file exists beforehand with known content, so the last lines can tell whether the failed
    // save touched it.
    const QString path = tree.file("wide.gif", "old");
    QString why;
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // An empty picture is refused and the reason is given as text, not just as false.
    EXPECT_FALSE(writePicture(QImage(), PictureFormat::Png, buf, &why));
    EXPECT_FALSE(why.isEmpty());
    // GIF stores its width in 16 bits, so 65535 is the most it can hold and 70000 must be refused;
    // the detail has to name that limit.
    const ReplaceResult r = savePicture(QImage(70000, 1, QImage::Format_RGB32), PictureFormat::Gif, path);
    EXPECT_EQ(r.fault, ReplaceFault::WriteFailed);
    EXPECT_TRUE(r.detail.contains("65535")) << r.detail.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The three old bytes can survive only if the new content does not go straight into the
    // existing file.
    EXPECT_EQ(f.readAll(), "old");
}

// Every format on a disk that fills up part way: the system's reason, not
// the writer's or Qt's, and neither a new file nor a broken old one.
TEST(PictureWriter, AFullDiskFailsEveryFormatWithTheSystemsReasonAndLeavesNothing)
{
    // Noise in 16 bits per channel hardly compresses, so the 90000 pixels need more than the
    // larger of the two limits in every format.
    QImage deep(300, 300, QImage::Format_RGBX64);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            deep.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 7919 + y * 104729), quint16(x * y * 31),
                                                        quint16((x ^ y) * 2654435761u)));
    for (PictureFormat f : {PictureFormat::Png, PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Tiff,
                            PictureFormat::Gif}) {
        // With 64 bytes the room runs out at the very start, with 20000 in the middle of the pixel
        // data; a writer may notice the failure at a different step in each case.
        for (const rlim_t room : {rlim_t(64), rlim_t(20000)}) {
            // A new folder for every round, so that the listing below shows only what this round
            // left.
            TempTree tree;
            const QString fresh = tree.path("fresh" + pictureExtension(f));
            const QString old = tree.file("old" + pictureExtension(f), "old");
            // Set after the old file was written, which would otherwise fall under the limit too.
            // As the last local made it is also the first to go, so the limit is lifted before the
            // folder is cleared.
            const FileSizeLimit full(room);
            for (const QString& path : {fresh, old}) {
                const ReplaceResult r = savePicture(deep, f, path);
                EXPECT_EQ(r.fault, ReplaceFault::WriteFailed) << path.toStdString() << " " << room;
                // The text is the system's own for a file that passes its size limit, so it must
                // have been kept from the failed write and not replaced by a later error.
                EXPECT_EQ(r.reason, "File too large") << path.toStdString() << " " << room;
            }
            // Only the old file may be there: no new file and no temporary one.
            EXPECT_EQ(tree.listing(), QStringList{QFileInfo(old).fileName()}) << room;
            QFile kept(old);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), "old");
        }
    }
}

// Grey pictures with a tone curve (a gAMA chunk) and palette pictures of one
// bit, as the viewer opens them, save in every format and read back with
// their own colours; a grey PNG keeps its tone curve.
TEST(PictureWriter, GreyAndOneBitPalettePicturesKeepTheirColoursInEveryFormat)
{
    const QColorSpace gamma22(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Gamma, 2.2f);
    // The tone curve is attached after the conversion to grey, so it labels the pixels without
    // changing their numbers.
    const auto ramp = [&](QImage::Format format) {
        QImage img = photo(20, 15).convertToFormat(format);
        img.setColorSpace(gamma22);
        return img;
    };
    QImage twoColours(9, 5, QImage::Format_Mono);
    // The pixels hold the indexes 0 and 1 and the colours exist only in this table, so a writer
    // that lost it would turn the picture black and white.
    twoColours.setColorTable({qRgb(220, 20, 30), qRgb(10, 40, 230)});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            twoColours.setPixel(x, y, (x + y) % 2);
    // One bit per pixel allows two colours, but this table has a single entry; a writer that
    // counts on two would read past its end.
    QImage onePixel(1, 1, QImage::Format_Mono);
    onePixel.setColorTable({qRgb(10, 200, 30)});
    onePixel.setPixel(0, 0, 0);
    const std::pair<const char*, QImage> pictures[] = {{"grey8", ramp(QImage::Format_Grayscale8)},
                                                      {"grey16", ramp(QImage::Format_Grayscale16)},
                                                      {"two colours", twoColours},
                                                      {"one palette pixel", onePixel}};
    for (const auto& [name, img] : pictures)
        for (PictureFormat f : {PictureFormat::Png, PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Tiff,
                                PictureFormat::Gif}) {
            const std::string what = name + pictureExtension(f).toStdString();
            QBuffer buf;
            buf.open(QIODevice::WriteOnly);
            QString why;
            ASSERT_TRUE(writePicture(img, f, buf, &why)) << what << " " << why.toStdString();
            // Read by content alone, without naming the format.
            const QImage back = QImage::fromData(buf.data());
            ASSERT_EQ(back.size(), img.size()) << what;
            // Both sides are compared in 8 bits per channel, so the 16-bit grey picture is checked
            // for its visible colours and not for its full depth.
            const QImage want = img.convertToFormat(QImage::Format_RGB32);
            EXPECT_LE(meanError(back.convertToFormat(QImage::Format_RGB32), want), f == PictureFormat::Jpeg ? 3.0 : 0.0)
                << what;
            // The palette pictures were given no colour space, so there is nothing to compare for
            // them.
            if (f == PictureFormat::Png && img.colorSpace().isValid())
                EXPECT_EQ(back.colorSpace(), img.colorSpace()) << what;
        }
}

// A picture in its own colour space keeps it where the format holds a
// profile (PNG, JPEG, TIFF); BMP and GIF, which hold none, keep its numbers.
TEST(PictureWriter, AColourSpaceIsKeptWhereTheFormatHoldsOne)
{
    // 16 by 12 makes 192 pixels and so at most 192 colours, which is why even GIF can be held to
    // an error of 0 below.
    QImage img = photo(16, 12);
    // This only labels the picture: the pixel numbers stay as they are, and they are what each
    // file must give back.
    img.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    for (PictureFormat f : {PictureFormat::Png, PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Tiff,
                            PictureFormat::Gif}) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(writePicture(img, f, buf)) << pictureExtension(f).toStdString();
        const QImage back = QImage::fromData(buf.data());
        const bool holdsProfile = f == PictureFormat::Png || f == PictureFormat::Jpeg || f == PictureFormat::Tiff;
        // A default QColorSpace is an invalid one, which is what a file without a profile reads
        // back as.
        EXPECT_EQ(back.colorSpace(), holdsProfile ? img.colorSpace() : QColorSpace()) << pictureExtension(f).toStdString();
        EXPECT_LE(meanError(back, img), f == PictureFormat::Jpeg ? 3.0 : 0.0) << pictureExtension(f).toStdString();
    }
}
