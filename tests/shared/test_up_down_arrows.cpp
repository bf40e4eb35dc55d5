/*
 * Checks the arrow widget by simulated clicks counted with signal spies, then its focus policy and
 * the shift that DecPosCtrl applies to it.
 */
#include "shared/widgets/up_down_arrows.h"

#include "shared/fncts_positions.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(UpDownArrows, EachHalfReportsItsOwnDirectionOncePerPress)
{
    QWidget window;
    auto* arrows = new UpDownArrows(&window);
    arrows->setGeometry(10, 10, 13, 23);
    window.show();
    QSignalSpy up(arrows, &UpDownArrows::upPressed);
    QSignalSpy down(arrows, &UpDownArrows::downPressed);

    // The widget is 23 pixels high, so y 3 falls in the upper half and y 20 in the lower.
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(6, 3));
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(6, 20));
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(6, 20));
    // The right button must not count, so `up` stays at 1.
    QTest::mouseClick(arrows, Qt::RightButton, {}, QPoint(6, 3));
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 2);

    arrows->setEnabled(false);
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(6, 3));
    EXPECT_EQ(up.count(), 1);
}

TEST(UpDownArrows, NeverTakesTheFocusAndIsKnownToThePositionCorrection)
{
    QWidget window;
    auto* arrows = new UpDownArrows(&window);
    arrows->setObjectName("UpDownArowDpi");
    arrows->setGeometry(10, 10, 13, 23);
    EXPECT_EQ(arrows->focusPolicy(), Qt::NoFocus);
    // The correction lifts the control by one pixel, from y 10 to 9, and keeps its size.
    Fncts::DecPosCtrl(&window);
    EXPECT_EQ(arrows->geometry(), QRect(10, 9, 13, 23));
}
