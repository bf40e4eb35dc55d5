// The veil's shape from anchor, current point and modifiers, and its read-outs.
#include "mainwin/veil_geometry.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QString kWait = QStringLiteral("…");

struct Flags { bool centre = false, square = false, oval = false; };

VeilRequest drawing(qint16 x, qint16 y, Flags f = {})
{
    VeilRequest r;
    r.P_Xnbre = x;
    r.P_Ynbre = y;
    r.P_DrapCentre = f.centre;
    r.P_DrapCarre = f.square;
    r.P_DrapOval = f.oval;
    r.P_DrapQueEff = false;
    return r;
}

VeilRequest moving(qint16 x, qint16 y)
{
    VeilRequest r = drawing(x, y);
    r.P_DrapQueDepl = true;
    return r;
}

// A shape started at the anchor and drawn to the current point.
struct Drawn {
    VeilShape shape;
    qint16 memX, memY;
    VeilPaint paint;
    Drawn(qint16 ax, qint16 ay, qint16 x, qint16 y, Flags f = {}) : memX(ax), memY(ay)
    {
        paint = paintVeil(shape, memX, memY, drawing(x, y, f), kWait);
    }
};

} // namespace

TEST(VeilGeometry, TheReadOutTable)
{
    const Flags none, centre{true}, square{false, true};
    struct Row {
        QPoint anchor, current;
        Flags flags;
        QRect box;
        QPoint diagonalTo; // ignored for a single pixel
        const char *size, *diagonal, *angle;
    };
    const Row rows[] = {
        {{100, 100}, {103, 104}, none, {100, 100, 4, 5}, {103, 104}, "4, 5", "6", "-51°"},
        {{100, 100}, {97, 98}, none, {97, 98, 4, 3}, {97, 98}, "4, 3", "5", "144°"},
        {{50, 50}, {53, 52}, centre, {47, 48, 7, 5}, {52, 51}, "7, 5", "9", "-35°"},
        {{50, 50}, {47, 50}, centre, {47, 50, 7, 1}, {48, 51}, "7, 1", "7", "172°"},
        {{10, 10}, {20, 13}, square, {10, 10, 4, 4}, {13, 13}, "4, 4", "6", "-45°"},
        {{10, 10}, {5, 13}, square, {7, 10, 4, 4}, {7, 13}, "4, 4", "6", "-135°"},
        {{0, 0}, {9, 0}, none, {0, 0, 10, 1}, {9, 0}, "10, 1", "10", "5°"},
        {{0, 0}, {0, 9}, none, {0, 0, 1, 10}, {0, 9}, "1, 10", "10", "-90°"},
        {{5, 5}, {5, 5}, none, {5, 5, 1, 1}, {}, "1, 1", "1", "90°"},
        {{5, 5}, {5, 5}, square, {5, 5, 1, 1}, {}, "1, 1", "1", "135°"},
    };
    for (const Row& r : rows) {
        const Drawn d(qint16(r.anchor.x()), qint16(r.anchor.y()), qint16(r.current.x()), qint16(r.current.y()),
                      r.flags);
        SCOPED_TRACE(std::string(r.size) + " " + r.angle);
        EXPECT_FALSE(d.paint.erased);
        EXPECT_EQ(d.paint.box, r.box);
        const bool onePixel = r.box.size() == QSize(1, 1);
        EXPECT_EQ(d.paint.onePixel, onePixel);
        if (!onePixel) {
            EXPECT_EQ(d.paint.diagonalFrom, r.anchor);
            EXPECT_EQ(d.paint.diagonalTo, r.diagonalTo);
        }
        EXPECT_EQ(d.paint.size, r.size);
        EXPECT_EQ(d.paint.diagonal, r.diagonal);
        EXPECT_EQ(d.paint.angle, QString::fromUtf8(r.angle));
    }
}

TEST(VeilGeometry, DragsAlongAnAxis)
{
    // Width 1 reads 90, negated downwards; the anchor's own column counts as leftwards.
    EXPECT_EQ(Drawn(50, 50, 50, 60).paint.angle, "-90°");
    EXPECT_EQ(Drawn(50, 50, 50, 40).paint.angle, "90°");
    // The height counts one pixel: 10, 1 and 5°, or 175° to the left.
    const Drawn left(50, 50, 41, 50);
    EXPECT_EQ(left.paint.size, "10, 1");
    EXPECT_EQ(left.paint.diagonal, "10");
    EXPECT_EQ(left.paint.angle, "175°");
}

TEST(VeilGeometry, SquaresAlwaysReadTheFourDiagonalAngles)
{
    const Flags square{false, true};
    for (const auto& [x, y, angle] : {std::tuple{90, 52, "-45°"}, std::tuple{52, 90, "-45°"},
                                      std::tuple{10, 90, "-135°"}, std::tuple{80, 2, "45°"},
                                      std::tuple{49, 10, "135°"}}) {
        const Drawn d(50, 50, qint16(x), qint16(y), square);
        EXPECT_EQ(d.paint.angle, QString::fromUtf8(angle)) << x << "," << y;
        EXPECT_EQ(d.paint.box.width(), d.paint.box.height()) << x << "," << y;
    }
}

TEST(VeilGeometry, CentreModeIsOddAndItsDiagonalStopsShortOfTheCorner)
{
    const Drawn d(50, 50, 57, 54, Flags{true});
    EXPECT_EQ(d.paint.box, QRect(43, 46, 15, 9));
    EXPECT_EQ(d.paint.diagonalTo, QPoint(56, 53));
    const Drawn flat(50, 50, 50, 54, Flags{true});
    EXPECT_EQ(flat.paint.box, QRect(50, 46, 1, 9));
    EXPECT_EQ(flat.paint.diagonalTo, QPoint(51, 53)); // half-size 0: one pixel to the right
}

TEST(VeilGeometry, AMoveCarriesTheShapeAndItsAnchorAndRepeatsAsNothing)
{
    Drawn d(20, 20, 30, 25, Flags{false, false, true});
    const VeilPaint moved = paintVeil(d.shape, d.memX, d.memY, moving(40, 45), kWait);
    // The free corner (bottom right) lands on the current point; sizes and kind stay.
    EXPECT_EQ(moved.box, QRect(30, 40, 11, 6));
    EXPECT_EQ(moved.size, "11, 6");
    EXPECT_TRUE(moved.oval);
    EXPECT_EQ(QPoint(d.memX, d.memY), QPoint(30, 40));
    EXPECT_EQ(moved.diagonalTo, QPoint(40, 45));
    const VeilPaint again = paintVeil(d.shape, d.memX, d.memY, moving(40, 45), kWait);
    EXPECT_EQ(again.box, moved.box);
    EXPECT_EQ(QPoint(d.memX, d.memY), QPoint(30, 40));

    // A shape drawn up and left follows with its top-left corner.
    Drawn back(20, 20, 10, 15);
    EXPECT_EQ(paintVeil(back.shape, back.memX, back.memY, moving(0, 0), kWait).box, QRect(0, 0, 11, 6));
    EXPECT_EQ(QPoint(back.memX, back.memY), QPoint(10, 5));
}

TEST(VeilGeometry, TheEraseRequestShowsThePlaceholdersAndForgetsTheBox)
{
    Drawn d(20, 20, 30, 25);
    const VeilPaint p = paintVeil(d.shape, d.memX, d.memY, VeilRequest{}, kWait);
    EXPECT_TRUE(p.erased);
    EXPECT_EQ(p.size, "…, …");
    EXPECT_EQ(p.diagonal, "…");
    EXPECT_EQ(p.angle, "…°");
    EXPECT_EQ(d.shape.RectW, 0);
    EXPECT_EQ(d.shape.RectL, 0);
    EXPECT_EQ(QPoint(d.memX, d.memY), QPoint(20, 20)); // the anchor stays
}

TEST(VeilGeometry, CoordinatesWrapAsSixteenBitNumbers)
{
    // 10 pixels right across the 16-bit edge: the width is right, the sides
    // compare as plain signed numbers.
    const Drawn d(32760, 10, -32766, 10);
    EXPECT_EQ(d.paint.size, "11, 1");
    EXPECT_FALSE(d.shape.SignPlusX);
    EXPECT_EQ(d.paint.box.left(), -32766);
    EXPECT_EQ(d.paint.angle, "175°");
}

TEST(VeilGeometry, TheDiagonalIsDrawnUnderTheOpaqueOutline)
{
    QImage img(20, 20, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const Drawn d(2, 2, 12, 7);
    {
        QPainter g(&img);
        drawVeilShape(g, d.paint, QColor(0x7F, 0x00, 0x7F));
    }
    EXPECT_EQ(img.pixelColor(2, 2), QColor(0x7F, 0x00, 0x7F));   // corner: outline over diagonal
    EXPECT_EQ(img.pixelColor(12, 7), QColor(0x7F, 0x00, 0x7F));
    // Inside the box each column holds one pixel of the diagonal, at its transparency.
    for (int x = 4; x <= 11; ++x) {
        QList<int> alphas;
        for (int y = 3; y <= 6; ++y)
            if (img.pixelColor(x, y).alpha() != 0)
                alphas << img.pixelColor(x, y).alpha();
        EXPECT_EQ(alphas, QList<int>{255 - 96}) << x;
    }
    EXPECT_EQ(img.pixelColor(13, 7).alpha(), 0); // nothing beyond the box
}
