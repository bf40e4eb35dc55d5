// The crop frame as numbers: its zones, its smallest size and the crop's mapping.
#include "capture/crop_frame.h"

#include <QColorSpace>
#include <gtest/gtest.h>

namespace {

struct Zone {
    qint16 x, y;
    qint8 zone;
    bool hitOx, hitOy;
};

} // namespace

TEST(CropFrame, ZonesOfAFrameFromItsOrgToItsRectCorner)
{
    const CropFrame f{100, 100, 200, 150};
    const Zone zones[] = {
        {97, 98, 1, true, true},    {203, 98, 2, false, true},  {203, 153, 3, false, false},
        {100, 153, 4, true, false}, {150, 97, 5, true, true},   {203, 125, 6, false, true},
        {150, 151, 7, true, false}, {97, 125, 8, true, true},   {150, 125, 9, true, true},
        {96, 125, 0, true, true},   {204, 125, 0, true, true},  {100, 154, 0, true, true},
        {250, 250, 0, true, true},
    };
    for (const Zone& z : zones) {
        const CropHit hit = hitCropFrame(f, z.x, z.y);
        EXPECT_EQ(hit.zone, z.zone) << z.x << "," << z.y;
        EXPECT_EQ(hit.hitOx, z.hitOx) << z.x << "," << z.y;
        EXPECT_EQ(hit.hitOy, z.hitOy) << z.x << "," << z.y;
    }
    // Corners in the other order name the same places.
    EXPECT_EQ(hitCropFrame({200, 150, 100, 100}, 97, 98).zone, 1);
    EXPECT_FALSE(hitCropFrame({200, 150, 100, 100}, 97, 98).hitOx);
    // Both lines of a narrow frame within reach: the Org line wins.
    EXPECT_EQ(hitCropFrame({100, 100, 103, 150}, 101, 125).zone, 8);
    // A clicked 0 x 0 frame: the Org lines count as the right and bottom ones.
    EXPECT_EQ(hitCropFrame({120, 80, 120, 80}, 120, 80).zone, 3);
}

TEST(CropFrame, ADraggedSideIsAtLeastThreePoints)
{
    const std::pair<int, int> sides[] = {{51, 53}, {50, 53}, {52, 53}, {53, 53}, {49, 47}, {48, 47}, {47, 47}, {60, 60}, {30, 30}};
    for (const auto& [rect, kept] : sides)
        EXPECT_EQ(keepMinSide(50, qint16(rect)), kept) << rect;
}

TEST(CropFrame, TheInsideOfTheFrameMapsOntoTheWorkingPicture)
{
    // A 200 x 100 picture centred on (300, 200): its corner lies at (200, 150).
    const CropView plain{{200, 100}, {300, 200}, 1, {200, 100}, 1};
    const struct {
        CropFrame frame;
        CropView view;
        QRect source;
        QPoint centre;
    } crops[] = {
        {{209, 159, 261, 191}, plain, {10, 10, 50, 30}, {235, 175}},
        {{261, 191, 209, 159}, plain, {10, 10, 50, 30}, {235, 175}},
        {{150, 140, 261, 191}, plain, {0, 0, 60, 40}, {230, 170}},
        {{349, 160, 450, 200}, plain, {150, 11, 50, 38}, {375, 180}},
        // Display scale 2 and dimension /2: display pixels are halves and doubles of the picture's.
        {{109, 109, 211, 171}, {{400, 200}, {300, 200}, 1, {200, 100}, 2}, {5, 5, 50, 30}, {160, 140}},
        {{209, 159, 261, 191}, {{200, 100}, {300, 200}, 1, {400, 200}, 0.5}, {20, 20, 100, 60}, {235, 175}},
        // DPI coefficient 2: 400 x 200 pixels shown as 200 x 100 points.
        {{209, 159, 261, 191}, {{400, 200}, {300, 200}, 2, {400, 200}, 1}, {20, 20, 100, 60}, {235, 175}},
    };
    for (const auto& c : crops) {
        const auto plan = planCrop(c.frame, c.view);
        ASSERT_TRUE(plan) << c.frame.OrgX << "," << c.frame.OrgY;
        EXPECT_EQ(plan->source, c.source) << c.frame.OrgX << "," << c.frame.OrgY;
        EXPECT_EQ(plan->centre, c.centre) << c.frame.OrgX << "," << c.frame.OrgY;
    }
    // Less than one picture pixel inside: no crop.
    for (const CropFrame& f : {CropFrame{410, 160, 450, 200}, CropFrame{100, 160, 150, 200}, CropFrame{120, 180, 120, 180}})
        EXPECT_FALSE(planCrop(f, plain)) << f.OrgX;
    EXPECT_FALSE(planCrop({250, 180, 253, 183}, {{400, 200}, {300, 200}, 1, {200, 100}, 2}));
}

TEST(CropFrame, ACropBelowHalfScaleNeverReadsPastThePicturesEdge)
{
    // 1003 columns at 25 % show as 251: the last display columns stand for
    // more source columns than the picture has left.
    const CropView quarter{{251, 25}, {300, 200}, 1, {1003, 100}, 0.25};
    const auto plan = planCrop({300, 150, 500, 250}, quarter);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->source.right(), 1002);
    EXPECT_EQ(plan->source.top(), 0);
    EXPECT_EQ(plan->source.height(), 100);
}

TEST(CropFrame, CuttingKeepsTheResolutionAndLeavesWhatLiesOutsideTransparent)
{
    QImage pic(30, 30, QImage::Format_RGB32);
    pic.fill(qRgb(10, 200, 30));
    const QImage cut = cutPicture(pic, 144, 300, 10, 10, 50, 40);
    ASSERT_EQ(cut.size(), QSize(50, 40));
    EXPECT_EQ(pictureDpiH(cut), 144);
    EXPECT_EQ(pictureDpiV(cut), 300);
    EXPECT_EQ(cut.pixel(0, 0), qRgb(10, 200, 30));
    EXPECT_EQ(cut.pixel(19, 19), qRgb(10, 200, 30));
    EXPECT_EQ(qAlpha(cut.pixel(20, 5)), 0);
    EXPECT_EQ(qAlpha(cut.pixel(5, 20)), 0);
    // A rectangle starting left of the picture; offsets beyond 16 bits.
    const QImage left = cutPicture(pic, 72, 72, -5, 0, 10, 1);
    EXPECT_EQ(qAlpha(left.pixel(4, 0)), 0);
    EXPECT_EQ(left.pixel(5, 0), qRgb(10, 200, 30));
    QImage wide(40000, 1, QImage::Format_RGB32);
    wide.fill(Qt::black);
    wide.setPixel(39999, 0, qRgb(1, 2, 3));
    EXPECT_EQ(cutPicture(wide, 72, 72, 39990, 0, 10, 1).pixel(9, 0), qRgb(1, 2, 3));
}

// A cut keeps the picture's colour space, and inside the picture its pixel
// format too (grey, palette, 16 bits a channel).
TEST(CropFrame, CuttingKeepsTheColourSpaceAndInsideThePixelFormat)
{
    QImage pic(30, 20, QImage::Format_Grayscale16);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            pic.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 2000 + y), quint16(x * 2000 + y), quint16(x * 2000 + y)));
    pic.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    const QImage inside = cutPicture(pic, 72, 72, 5, 4, 10, 8);
    EXPECT_EQ(inside.format(), QImage::Format_Grayscale16);
    EXPECT_EQ(inside, pic.copy(5, 4, 10, 8).convertToFormat(QImage::Format_Grayscale16));
    EXPECT_EQ(inside.colorSpace(), pic.colorSpace());
    EXPECT_EQ(cutPicture(pic, 72, 72, -5, 0, 10, 1).colorSpace(), pic.colorSpace());
}
