// Telling how much of a JPEG its data held.
#include "shared/jpeg_damage.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// A noisy picture as JPEG, so that its data spread evenly over its rows.
QByteArray noisyJpeg(bool progressive)
{
    QImage pic(64, 512, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            pic.setPixel(x, y, random.generate() | 0xFF000000);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(pic));
    return out.data();
}

} // namespace

TEST(JpegDamage, TellsTheRowsATruncatedJpegHeldAndNothingForAWholeOne)
{
    const QByteArray whole = noisyJpeg(false);
    EXPECT_FALSE(JpegDamage::check(whole));
    EXPECT_FALSE(JpegDamage::check(whole + QByteArray(16, '\0'))) << "padding after the end marker";
    EXPECT_FALSE(JpegDamage::check(QByteArray("not a picture at all")));

    const auto half = JpegDamage::check(whole.left(whole.size() / 2));
    ASSERT_TRUE(half);
    EXPECT_EQ(half->height, 512);
    EXPECT_TRUE(half->allScans);
    EXPECT_EQ(half->rowsRead % 8, 0);
    EXPECT_GT(half->rowsRead, 160);
    EXPECT_LT(half->rowsRead, 352);

    // A progressive picture loses its finer scans: all of it is coarser.
    const QByteArray progressive = noisyJpeg(true);
    EXPECT_FALSE(JpegDamage::check(progressive));
    const auto coarse = JpegDamage::check(progressive.left(progressive.size() * 3 / 5));
    ASSERT_TRUE(coarse);
    EXPECT_FALSE(coarse->allScans);
}
