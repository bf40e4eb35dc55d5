// Keys other than modifiers are known as held from the events the program receives.
#include "shared/key_state.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(KeyState, AKeyIsHeldFromItsPressToItsReleaseRepeatsAside)
{
    QWidget w;
    EXPECT_FALSE(Keyboard::AsyncKeyDown(Qt::Key_Escape));
    QTest::keyPress(&w, Qt::Key_Escape);
    EXPECT_TRUE(Keyboard::AsyncKeyDown(Qt::Key_Escape));
    EXPECT_FALSE(Keyboard::AsyncKeyDown(Qt::Key_Space));
    // X11 sends a release before each repeated press while a key is held.
    QTest::sendKeyEvent(QTest::Release, &w, Qt::Key_Escape, QChar(27), Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
    QTest::keyPress(&w, Qt::Key_Space);
    QApplication::sendEvent(&w, &repeat);
    EXPECT_TRUE(Keyboard::AsyncKeyDown(Qt::Key_Space));
    QTest::keyRelease(&w, Qt::Key_Space);
    EXPECT_FALSE(Keyboard::AsyncKeyDown(Qt::Key_Space));
    EXPECT_FALSE(Keyboard::AsyncKeyDown(Qt::Key_Escape));
}
