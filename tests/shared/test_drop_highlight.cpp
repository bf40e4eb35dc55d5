// The shared drop highlight: which places show it, where it parks, what
// it draws.
#include "shared/widgets/canvas.h"
#include "shared/widgets/drop_highlight.h"
#include "shared/widgets/edge_locks.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(DropHighlight, OnlyANegativeSideHidesAndParksItUnderTheLeftAndTopLocks)
{
    QWidget content;
    content.resize(200, 100);
    EdgeLocks edges(&content, {200, 100});
    auto* canvas = new Canvas(&content);
    edges.add(canvas, DropHighlight::kParked, EdgeLocks::LockLeft | EdgeLocks::LockTop);
    // isVisible() on the canvas is false as long as its parent is hidden, so the content has to be
    // shown before the cases run.
    content.show();
    constexpr int all = EdgeLocks::LockLeft | EdgeLocks::LockTop | EdgeLocks::LockRight | EdgeLocks::LockBottom;
    struct Case {
        QRect where;
        bool shown;
    };
    // Zero is still a valid size and stays shown at its place; a single side of -1 is enough to
    // hide the canvas and park it.
    for (const Case c : {Case{{10, 10, 0, 0}, true}, Case{{5, 6, 100, 50}, true}, Case{{5, 6, -1, 50}, false},
                         Case{{5, 6, 100, -1}, false}, Case{{0, 0, -1, -1}, false}}) {
        DropHighlight::place(canvas, &edges, c.where, all);
        EXPECT_EQ(canvas->isVisible(), c.shown) << c.where.x() << "," << c.where.width() << "," << c.where.height();
        EXPECT_EQ(canvas->geometry(), c.shown ? c.where : DropHighlight::kParked);
    }
    // Shown under all four locks it stretches with the content; parked it stays.
    DropHighlight::place(canvas, &edges, {5, 6, 100, 50}, all);
    content.resize(260, 130);
    // The content grew by 60 by 30, so under all four locks 100 by 50 becomes 160 by 80 while the
    // left and top distances stay.
    EXPECT_EQ(canvas->geometry(), QRect(5, 6, 160, 80));
    DropHighlight::place(canvas, &edges, {0, 0, -1, -1}, all);
    content.resize(300, 150);
    // Parking ignores the locks passed in and uses left and top. Had all four stayed in force,
    // this resize would have stretched the parked canvas.
    EXPECT_EQ(canvas->geometry(), DropHighlight::kParked);
}

TEST(DropHighlight, PaintsATranslucentBlackRoundedRectangle)
{
    QImage img(40, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    DropHighlight::paint(p, img.size());
    p.end();
    // White darkened to about 178 of 255 means black at roughly 30 percent: 255 times 0.7 is
    // 178.5. The tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(img.pixelColor(20, 10).red(), 178, 2);
    EXPECT_EQ(img.pixelColor(20, 10).red(), img.pixelColor(20, 10).blue());
    EXPECT_NEAR(img.pixelColor(3, 10).red(), 178, 2); // the straight edges reach the sides
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white)); // the corners are rounded off
    EXPECT_EQ(img.pixelColor(39, 19), QColor(Qt::white));
}
