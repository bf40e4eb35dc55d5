#include "app/app_fixture.h"
#include "appcore/menu_items.h"
#include "info/info_menu.h"
#include "info/win_key.h"
#include "shared/localisation.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

namespace {

class WinKeyTest : public AppFixture {
protected:
    void TearDown() override
    {
        if (app().WKeyAff)
            WinKey::instance().close();
        gone();
        AppFixture::TearDown();
    }

    static WinKey& opened()
    {
        WinKey& w = WinKey::instance();
        w.show();
        return w;
    }

    // Closed viewers are destroyed once the event loop gets to them.
    static void gone() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A key as the X server or Wayland delivers it: with its scan code.
    static void press(QWidget* w, Qt::Key key, quint32 scanCode, const QString& text = {},
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, text);
        QApplication::sendEvent(w, &down);
        QApplication::sendEvent(w, &up);
    }
};

} // namespace

TEST_F(WinKeyTest, ShowsTheUsNameAndTheCodeOfEachKey)
{
    WinKey& w = opened();
    EXPECT_EQ(w.windowTitle(), Localisation::Menu_WinKey());
    EXPECT_EQ(w.StTextNotes->text(), Localisation::Txt_NotesKey());
    EXPECT_EQ(w.StTextNomsTouchs->toolTip(), "Nom sur Clavier US");
    EXPECT_TRUE(app().WKeyAff);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << "it takes the keyboard focus";
    EXPECT_TRUE(w.hasFocus());

    struct Case { Qt::Key key; quint32 scan; const char* text; const char* name; };
    const Case cases[] = {
        {Qt::Key_A, 38, "a", "A"},
        {Qt::Key_Q, 38, "q", "A"}, // a French keyboard's A key is still "A" on a US one
        {Qt::Key_Shift, 50, "", "Left Shift"},
        {Qt::Key_Tab, 23, "\t", "Tab"},
        {Qt::Key_Escape, 9, "\x1b", "Escape"},
        {Qt::Key_Backslash, 51, "\\", "\\"},
        {Qt::Key_F12, 96, "", "F12"},
        {Qt::Key_F24, 202, "", "F24"},
        {Qt::Key_Enter, 104, "\r", "Keypad Enter"},
        {Qt::Key_Down, 116, "", "Down Arrow"},
        {Qt::Key_Meta, 133, "", "Left Meta"},
        {Qt::Key_unknown, 250, "", ""}, // a code the table does not hold
    };
    for (const Case& c : cases) {
        press(&w, c.key, c.scan, QString::fromLatin1(c.text));
        EXPECT_EQ(w.StTextNomsTouchs->text(), c.name) << c.scan;
        EXPECT_EQ(w.StTextCodeTouch->text(), QString::number(c.scan));
    }
    EXPECT_TRUE(w.hasFocus()) << "Tab does not move the focus away";

    // A key that carries no scan code (as QTest sends it) has no name.
    QTest::keyClick(&w, Qt::Key_B);
    EXPECT_EQ(w.StTextNomsTouchs->text(), "");
    EXPECT_EQ(w.StTextCodeTouch->text(), "0");
}

TEST_F(WinKeyTest, ThePositionIsTheContentsStoredAtClosingAndReusedWithoutCreeping)
{
    // The offscreen platform frames windows too: a frame's place read back
    // as the content's would move the viewer at every use.
    app().WinKeyC = {120, 140};
    for (int use = 0; use < 3; ++use) {
        QPointer<WinKey> w = &opened();
        EXPECT_EQ(w->geometry().topLeft(), QPoint(120, 140)) << use;
        w->close();
        EXPECT_FALSE(app().WKeyAff);
        EXPECT_EQ(app().WinKeyC, (std::array<qint16, 2>{120, 140})) << use;
        gone();
        EXPECT_TRUE(w.isNull()) << "made anew at each use";
    }

    WinKey& moved = opened();
    moved.move(200, 210);
    const QPoint content = moved.geometry().topLeft();
    moved.close();
    gone();
    EXPECT_EQ(app().WinKeyC, (std::array<qint16, 2>{qint16(content.x()), qint16(content.y())}));
    EXPECT_EQ(opened().geometry().topLeft(), content);
    EXPECT_TRUE(app().WKeyAff);
}

TEST_F(WinKeyTest, AnUnusablePositionPlacesItBesideTheMainWindow)
{
    // The same repair as the palette's saved place: on the main screen, 66
    // points below its top and inside its edges.
    const QRect area(0, 0, 1024, 768);
    const QSize size(260, 110);
    const QRect main(100, 50, 170, 140);
    const QRect screenArea = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case { std::array<qint16, 2> saved; QRect mainFrame; QPoint placed; };
    const Case cases[] = {
        {{300, 200}, main, {300, 200}},
        {{300, 66}, main, {300, 66}},
        {{764, 658}, main, {764, 658}}, // right and bottom edges exactly on the screen's
        {{-1, -1}, main, {278, 50}},
        {{-30000, 200}, main, {278, 50}},
        {{32767, -32768}, main, {278, 50}},
        {{300, 65}, main, {278, 50}},
        {{765, 200}, main, {278, 50}},
        {{300, 659}, main, {278, 50}},
        {{-1, -1}, QRect(screenArea.right() - 100, screenArea.bottom() - 40, 170, 140),
         {screenArea.right() + 1 - size.width(), screenArea.bottom() + 1 - size.height()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinKey::placement(c.saved, size, c.mainFrame, area), c.placed) << c.saved[0] << "," << c.saved[1];
}

TEST_F(WinKeyTest, TheMenuCommandOpensAndClosesByTheFlag)
{
    Info::bindMenuHandlers();
    Fncts::DrapMenu = true;
    app().Event_MenuBarSelected();
    FichWinKey()->trigger();
    ASSERT_TRUE(app().WKeyAff);
    QPointer<WinKey> w = &WinKey::instance();
    EXPECT_TRUE(w->isVisible());
    FichWinKey()->trigger();
    EXPECT_FALSE(app().WKeyAff);
    gone();
    EXPECT_TRUE(w.isNull());

    // A disabled item does nothing.
    Fncts::DrapMenu = false;
    app().Event_MenuBarSelected();
    FichWinKey()->trigger();
    EXPECT_FALSE(app().WKeyAff);
}
