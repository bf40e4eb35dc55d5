#include "platform/pixels/png_writer.h"

#include <QBuffer>
#include <QColorSpace>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using Platform::writePng;

namespace {

// Every channel of every pixel different from its neighbours', so that a
// filter or a seam between stripes that goes wrong shows.
QImage noise(int w, int h, QImage::Format format)
{
    QImage img(w, h, QImage::Format_RGBA64);
    QRandomGenerator rnd(11);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgba64*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = QRgba64::fromRgba64(quint64(rnd.generate64()) | (x % 7 == 0 ? 0xFFFF000000000000ull : 0));
    }
    return img.convertToFormat(format);
}

QImage roundTrip(const QImage& img)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    QString why;
    EXPECT_TRUE(writePng(img, buf, &why)) << why.toStdString();
    return QImage::fromData(buf.data(), "png");
}

} // namespace

// Each kind of picture reads back to its own pixels, at its own depth, with
// its resolution as it was.
TEST(PngWriter, PixelsDepthAndResolutionComeBackUnchanged)
{
    struct Case { QImage::Format format; QImage::Format compareAs; int depthBack; };
    const Case cases[] = {
        {QImage::Format_RGB32, QImage::Format_RGB32, 32},
        {QImage::Format_ARGB32, QImage::Format_ARGB32, 32},
        {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32_Premultiplied, 32},
        {QImage::Format_RGB888, QImage::Format_RGB32, 32},
        {QImage::Format_Grayscale8, QImage::Format_Grayscale8, 8},
        {QImage::Format_Grayscale16, QImage::Format_Grayscale16, 16},
        {QImage::Format_RGBX64, QImage::Format_RGBX64, 64},
        {QImage::Format_RGBA64, QImage::Format_RGBA64, 64},
        {QImage::Format_Indexed8, QImage::Format_ARGB32, 32},
        {QImage::Format_Mono, QImage::Format_RGB32, 32},
    };
    for (const Case& c : cases) {
        QImage img = noise(37, 23, c.format);
        img.setDotsPerMeterX(2835);
        img.setDotsPerMeterY(5669);
        const QImage back = roundTrip(img);
        ASSERT_FALSE(back.isNull()) << c.format;
        EXPECT_EQ(back.depth(), c.depthBack) << c.format;
        EXPECT_EQ(back.convertToFormat(c.compareAs), img.convertToFormat(c.compareAs)) << c.format;
        EXPECT_EQ(back.dotsPerMeterX(), 2835) << c.format;
        EXPECT_EQ(back.dotsPerMeterY(), 5669) << c.format;
    }
}

// Large pictures are compressed in stripes on several threads; the stream
// they form must still hold every row, its checksum right. Rows longer than a
// stripe, and a last stripe of one row, included.
TEST(PngWriter, StripedPicturesReadBackWhole)
{
    for (const QSize size : {QSize(1500, 1201), QSize(200000, 3)}) {
        const QImage img = noise(size.width(), size.height(), QImage::Format_ARGB32);
        EXPECT_EQ(roundTrip(img), img) << size.width();
    }
    const QImage flat(3000, 2000, QImage::Format_RGB32);
    QImage white = flat;
    white.fill(Qt::white);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writePng(white, buf));
    EXPECT_LT(buf.size(), 3000 * 2000 * 3 / 100) << "a flat screen compresses well";
    EXPECT_EQ(QImage::fromData(buf.data(), "png"), white);
}

TEST(PngWriter, ColourSpaceIsKept)
{
    for (const QColorSpace& space : {QColorSpace(QColorSpace::SRgb), QColorSpace(QColorSpace::DisplayP3)}) {
        QImage img = noise(8, 8, QImage::Format_RGB32);
        img.setColorSpace(space);
        EXPECT_EQ(roundTrip(img).colorSpace(), space) << space.description().toStdString();
    }
    EXPECT_FALSE(roundTrip(noise(8, 8, QImage::Format_RGB32)).colorSpace().isValid());
}

TEST(PngWriter, FailuresSayWhy)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    QString why;
    EXPECT_FALSE(writePng(QImage(), buf, &why));
    EXPECT_FALSE(why.isEmpty());
    QBuffer closed;
    why.clear();
    EXPECT_FALSE(writePng(noise(4, 4, QImage::Format_RGB32), closed, &why));
    EXPECT_FALSE(why.isEmpty());
}
