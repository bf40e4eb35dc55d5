#include "shared/lanczos_scale.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

bool allPixels(const QImage& image, QRgb want)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != want)
                return false;
    return true;
}

} // namespace

TEST(LanczosScale, FlatPicturesStayFlatInTheirKindAndSize)
{
    // The weights sum to one exactly, so a flat picture keeps its colour to
    // the last bit, alpha included, and every kind keeps its kind.
    const struct {
        QImage::Format format;
        QRgb colour;
        QSize from, to;
        QImage::Format result;
    } cases[] = {
        {QImage::Format_RGB32, qRgb(200, 17, 90), {640, 480}, {213, 160}, QImage::Format_RGB32},
        {QImage::Format_ARGB32, qRgba(200, 17, 90, 128), {300, 200}, {31, 20}, QImage::Format_ARGB32},
        {QImage::Format_Grayscale8, qRgb(77, 77, 77), {99, 101}, {10, 10}, QImage::Format_Grayscale8},
        {QImage::Format_RGB888, qRgb(1, 2, 3), {1, 500}, {1, 7}, QImage::Format_RGB32}, // thinner than the filter
        {QImage::Format_RGB32, qRgb(9, 9, 9), {5, 5}, {3, 2}, QImage::Format_RGB32},
    };
    for (const auto& c : cases) {
        QImage image(c.from, c.format);
        image.fill(QColor::fromRgba(c.colour));
        const QImage out = LanczosScale::scaled(image, c.to);
        EXPECT_EQ(out.size(), c.to) << c.format;
        EXPECT_EQ(out.format(), c.result) << c.format;
        // Alpha is filtered premultiplied: the colour as it comes back from that form.
        const QImage kept = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(c.result)
                                                      : image;
        EXPECT_TRUE(allPixels(out, kept.pixel(0, 0))) << c.format;
    }
}

TEST(LanczosScale, TransparentEdgesLeaveNoColourAboveItsAlpha)
{
    // Opaque white beside full transparency: the filter's ringing must not
    // make a premultiplied pixel brighter than it is opaque.
    QImage image(64, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y)
        for (int x = 32; x < 64; ++x)
            image.setPixel(x, y, qRgba(255, 255, 255, 255));
    const QImage out = LanczosScale::scaled(image, {20, 4}).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < out.width(); ++x) {
        const QRgb p = out.pixel(x, 1);
        EXPECT_LE(qRed(p), qAlpha(p)) << x;
    }
    EXPECT_EQ(qAlpha(out.pixel(0, 1)), 0);
    EXPECT_EQ(out.pixel(19, 1), qRgba(255, 255, 255, 255));
}

TEST(LanczosScale, ItsOwnSizeIsThePictureAndNothingIsNothing)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_EQ(LanczosScale::scaled(image, {10, 10}).cacheKey(), image.cacheKey());
    EXPECT_TRUE(LanczosScale::scaled(QImage(), {10, 10}).isNull());
    EXPECT_TRUE(LanczosScale::scaled(image, {0, 10}).isNull());
}

TEST(LanczosScale, VectorAndPlainKernelsGiveTheSamePixels)
{
    // Noise has every byte value and sharp steps, so the sums reach below 0
    // and above 255 and every rounding shows; odd and even tap counts, a
    // picture thinner than the filter and alpha take each kernel's branches.
    QImage noise(173, 97, QImage::Format_ARGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            noise.setPixel(x, y, (state >> 8) | (x % 7 == 0 ? 0xff000000u : state << 24));
        }
    const QImage opaque = noise.convertToFormat(QImage::Format_RGB32);
    const struct {
        const QImage* picture;
        QSize to;
    } cases[] = {{&opaque, {100, 60}}, {&opaque, {17, 97}}, {&opaque, {173, 11}}, {&opaque, {3, 2}},
                 {&noise, {58, 33}}, {&noise, {1, 1}}, {&opaque, {172, 96}}};
    for (const auto& c : cases) {
        const QImage fast = LanczosScale::scaled(*c.picture, c.to, LanczosScale::Kernels::Fastest);
        const QImage plain = LanczosScale::scaled(*c.picture, c.to, LanczosScale::Kernels::Plain);
        ASSERT_EQ(fast.size(), c.to);
        EXPECT_TRUE(fast == plain) << c.to.width() << "x" << c.to.height();
    }
}
