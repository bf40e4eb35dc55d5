/*
 * Checks the colour picker window: where it is placed, what text it returns, how it treats
 * transparency and closing, and which window it stands over. GetColor blocks until the colour
 * panel is answered, so whatever must be seen meanwhile is read in the whileShown hook of
 * TestDialogs, which also supplies the answers and records the requests. The picker is deleted
 * later by the event system, so a test sends the deferred deletions itself before it goes on to
 * another picker.
 */
#include "shared/win_modal_color.h"
#include "shared/fncts_state.h"
#include "support/fake_system.h"
#include "support/test_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWindow>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TestDialogs& dialogs() { return TestDialogs::current(); }

// The defaults of the two flags are the opposite of what a shown picker must have, so a hook that
// did not run fails the test.
struct Shown {
    QRect geometry;
    bool visible = false;
    bool uiFree = true;
};

// One GetColor call; what the picker looked like while the panel was up.
Shown pick(QString* result, const QColor& colour, bool alpha, QRect button)
{
    Shown shown;
    // The hook writes to locals of this function by reference, which is why it is emptied again
    // before the return.
    dialogs().whileShown = [&] {
        QWidget* picker = dialogs().colorRequests.last().parent;
        shown = {QRect(picker->pos(), picker->size()), picker->isVisible(), Fncts::DrapMenu};
    };
    // A QPointer turns null when its object is deleted, so the check below can be made without
    // touching a dead picker.
    QPointer<WinModalColor> picker = &WinModalColor::instance();
    *result = picker->GetColor(colour, "Pick", alpha, qint16(button.left()), qint16(button.top()),
                               qint16(button.width()), qint16(button.height()));
    // No event loop runs between the tests' steps, and sendPostedEvents() handles deferred
    // deletions here because they are asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker.isNull()) << "the picker is destroyed once closed";
    dialogs().whileShown = {};
    return shown;
}

} // namespace

TEST(ModalColor, PlacedOverTheButtonWithinTheMainScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int sw = screen.width(), sh = screen.height();
    struct Case { QRect button; QRect placed; };
    // The left edge -5 becomes 0 and a top of 20 becomes 60, but a picker as high as the screen
    // starts at 0: staying inside the screen wins over that top margin. At sw - 50 a width of 100
    // would stick out by 50, so it moves to sw - 100.
    const Case cases[] = {
        {{-5, 20, 100, 80}, {0, 60, 100, 80}},
        {{300, 200, 100, 80}, {300, 200, 100, 80}},
        {{sw - 50, sh - 10, 100, 80}, {sw - 100, sh - 80, 100, 80}},
        {{sw + 200, 100, 100, 80}, {sw - 100, 100, 100, 80}}, // a screen to the right
        {{10, 100, sw + 100, sh + 50}, {0, 0, sw, sh}},       // cut to the screen
        {{100, 100, 30, 20}, {100, 100, 64, 64}},             // the window's minimum
    };
    for (const Case& c : cases) {
        QString result;
        const Shown shown = pick(&result, Qt::red, false, c.button);
        EXPECT_EQ(shown.geometry, c.placed) << c.button.x() << "," << c.button.y();
        // The panel is asked for at the corner where the picker really ended up, not at the
        // button's own.
        EXPECT_EQ(dialogs().colorRequests.last().position, c.placed.topLeft());
    }
}

TEST(ModalColor, ChosenColourComesBackAsTextAndCancelGivesEmpty)
{
    Fncts::DrapMenu = true;
    QString result;
    const QColor chosen(10, 20, 30, 128);
    // One answer for two calls: the second call finds none left, which stands for a cancelled
    // panel and must give the empty text.
    dialogs().colorAnswers = {chosen};
    const Shown shown = pick(&result, Qt::red, true, {100, 100, 80, 80});
    EXPECT_TRUE(shown.visible);
    // The menus are down while the panel is up and are back as before once GetColor returns.
    EXPECT_FALSE(shown.uiFree);
    EXPECT_TRUE(Fncts::DrapMenu);
    EXPECT_EQ(QColor::fromString(result), chosen);
    EXPECT_EQ(QColor::fromString(result).alpha(), 128);

    pick(&result, Qt::red, false, {100, 100, 80, 80});
    EXPECT_EQ(result, "");
    EXPECT_EQ(dialogs().colorRequests.size(), 2);
    EXPECT_EQ(dialogs().colorRequests[0].prompt, "Pick");
}

TEST(ModalColor, TransparencyReachesThePanelOnlyWhenAllowed)
{
    const QColor seeThrough(200, 100, 50, 100);
    QString result;
    pick(&result, seeThrough, false, {100, 100, 80, 80});
    pick(&result, seeThrough, true, {100, 100, 80, 80});
    ASSERT_EQ(dialogs().colorRequests.size(), 2);
    // Without permission for transparency the alpha of 100 is dropped and the panel starts from
    // the same colour, fully opaque.
    EXPECT_EQ(dialogs().colorRequests[0].initial, QColor(200, 100, 50));
    EXPECT_FALSE(dialogs().colorRequests[0].alphaAllowed);
    EXPECT_EQ(dialogs().colorRequests[1].initial, seeThrough);
    EXPECT_TRUE(dialogs().colorRequests[1].alphaAllowed);
}

TEST(ModalColor, RefusesToCloseWithOneBeepWhileThePanelIsUp)
{
    FakeSystem sys;
    bool stillThere = false;
    QString result;
    dialogs().colorAnswers = {QColor(Qt::blue)};
    QPointer<WinModalColor> picker = &WinModalColor::instance();
    // Set here and not through pick(), which would put its own hook in place of this one.
    dialogs().whileShown = [&] {
        picker->close();
        QTest::keyClick(picker, Qt::Key_Escape);
        stillThere = picker->isVisible();
    };
    result = picker->GetColor(Qt::red, "Pick", false, 100, 100, 80, 80);
    EXPECT_TRUE(stillThere);
    // One beep for close() and one for the Escape key.
    EXPECT_EQ(sys.beeps.size(), 2);
    // The refused attempts do not spoil the call: the colour chosen in the panel still comes back.
    EXPECT_EQ(QColor::fromString(result), QColor(Qt::blue));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker.isNull());
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

// The picker and its colour panel stand over the window that asked, so the
// always-on-top palette never covers them.
TEST(ModalColor, ThePickerStandsOverTheAskingWindow)
{
    QWidget asking(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    asking.show();
    QApplication::setActiveWindow(&asking);
    // The asking window has to be active before GetColor runs, since it is not handed over as an
    // argument.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&asking));
    QWindow* over = nullptr;
    // Read while the panel is up, because the picker and its window are gone after the call.
    dialogs().whileShown = [&] { over = dialogs().colorRequests.last().parent->windowHandle()->transientParent(); };
    WinModalColor::instance().GetColor(Qt::red, "Pick", false, 10, 10, 64, 64);
    dialogs().whileShown = {};
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(over, asking.windowHandle());
}
