/*
 * Checks how controls follow the edges of a content area that changes size. The arithmetic is
 * tested first on its own through EdgeLocks::place, then on live widgets registered with add()
 * against a design size. The last test moves controls after a resize and checks that later resizes
 * start from the new distances.
 */
#include "shared/widgets/edge_locks.h"

#include <QWidget>
#include <gtest/gtest.h>

using L = EdgeLocks::Lock;

TEST(EdgeLocks, ControlsKeepTheirDistancesToTheEdgesTheyAreLockedTo)
{
    const QSize design(700, 500);
    const QRect r(20, 30, 100, 40);
    struct Case { int locks; QRect at800x600; };
    // The content grows by 100 both ways. Without locks, or with left and top, nothing moves. With
    // right and bottom alone the rectangle shifts from 20,30 to 120,130. Opposite edges locked
    // together stretch it instead, so the width goes from 100 to 200 and the height from 40 to
    // 140.
    const Case cases[] = {
        {0, QRect(20, 30, 100, 40)},
        {L::LockLeft | L::LockTop, QRect(20, 30, 100, 40)},
        {L::LockRight | L::LockBottom, QRect(120, 130, 100, 40)},
        {L::LockLeft | L::LockRight | L::LockTop, QRect(20, 30, 200, 40)},
        {L::LockLeft | L::LockRight | L::LockTop | L::LockBottom, QRect(20, 30, 200, 140)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdgeLocks::place(r, c.locks, design, QSize(800, 600)), c.at800x600) << c.locks;
    // Shrinking below the design never gives a negative size.
    EXPECT_EQ(EdgeLocks::place(r, 15, design, QSize(500, 400)).size(), QSize(0, 0));
}

TEST(EdgeLocks, ResizingTheContentMovesTheControls)
{
    QWidget content;
    content.resize(300, 200);
    auto* stretch = new QWidget(&content);
    auto* corner = new QWidget(&content);
    EdgeLocks locks(&content, QSize(300, 200));
    locks.add(stretch, QRect(10, 10, 280, 150), 15);
    locks.add(corner, QRect(250, 170, 40, 20), L::LockRight | L::LockBottom);
    content.show();
    content.resize(400, 260);
    // The content grew by 100 by 60: 280 becomes 380 and 150 becomes 210, while the corner control
    // keeps its size and shifts by the same amounts.
    EXPECT_EQ(stretch->geometry(), QRect(10, 10, 380, 210));
    EXPECT_EQ(corner->geometry(), QRect(350, 230, 40, 20));
}

TEST(EdgeLocks, AControlMovedInAResizedWindowKeepsItsNewDistances)
{
    QWidget content;
    content.resize(300, 200);
    auto* swatch = new QWidget(&content);
    auto* stretch = new QWidget(&content);
    EdgeLocks locks(&content, QSize(300, 200));
    locks.add(swatch, QRect(250, 170, 40, 20), L::LockRight | L::LockBottom);
    locks.add(stretch, QRect(10, 10, 280, 150), 15);
    content.show();
    content.resize(400, 260);

    // Given in coordinates of the present 400 by 260 content, not of the design. It leaves 70 to
    // the right edge and 50 to the bottom, and these distances hold from here on: at 500 by 300
    // the left is 500 - 70 - 30 = 400 and the top 300 - 50 - 10 = 240.
    locks.moveTo(swatch, QRect(300, 200, 30, 10));
    locks.moveTo(stretch, QRect(20, 20, 360, 200));
    EXPECT_EQ(swatch->geometry(), QRect(300, 200, 30, 10));
    content.resize(500, 300);
    EXPECT_EQ(swatch->geometry(), QRect(400, 240, 30, 10));
    EXPECT_EQ(stretch->geometry(), QRect(20, 20, 460, 240));
    // Going back to the design size must not bring the old place back: 300 - 70 - 30 gives 200,
    // not the 250 it was added with.
    content.resize(300, 200);
    EXPECT_EQ(swatch->geometry(), QRect(200, 140, 30, 10));
}
