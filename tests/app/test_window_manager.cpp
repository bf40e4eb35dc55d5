// Showing, hiding and cycling the three main windows.
#include "app_fixture.h"
#include "shared/fncts_sheets.h"
#include "support/fake_system.h"
#include "support/test_magnifier.h"

#include <QApplication>

namespace {

// Reports are compared as whole texts, so each expectation below joins this heading to its own
// wording.
const QString kHead = "Error ! Please contact the authors.\n";

// Gives the visible ones of the three main windows in a fixed order, whatever the order they were
// shown in: WinGalr shown before WinMain still gives "WinMain,WinGalr". The result is empty when
// none is visible. The preferences and the veil are not looked at.
QString visibleSet()
{
    QStringList v;
    for (QWidget* w : {static_cast<QWidget*>(&WinMain::instance()), static_cast<QWidget*>(&WinCapt::instance()),
                       static_cast<QWidget*>(&WinGalr::instance())})
        if (w->isVisible())
            v << w->objectName();
    return v.join(',');
}

} // namespace

using WindowManagerTest = AppFixture;

TEST_F(WindowManagerTest, AQueryChangesNothing)
{
    // An empty name with -128 and both flags off asks for the current window's name without
    // selecting, showing or hiding one.
    EXPECT_EQ(app().MngFenetr(QString(), -128, false, false), "WinMain");
    EXPECT_EQ(visibleSet(), "");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WindowManagerTest, ShowingTheCurrentWindowWorksInOneWindowModeToo)
{
    WinPref::instance().CheckBoxUneFenetr->setChecked(true);
    // With an empty name, 1 picks WinCapt as the current window. Both flags are off, so it isn't
    // shown until the next call.
    app().MngFenetr(QString(), 1, false, false);
    // The -128 matters here: in one-window mode an empty name with 0 and the show flag is reported
    // as an error, as a later test checks.
    EXPECT_EQ(app().MngFenetr(QString(), -128, true, false), "WinCapt");
    EXPECT_EQ(visibleSet(), "WinCapt");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WindowManagerTest, HidingTheLastVisibleWindowShowsTheNextInTheCycle)
{
    WinCapt::instance().show();
    // WinCapt is the one visible window, so hiding it would leave none; the next in the cycle is
    // shown and returned. The second call goes round the end, from WinGalr back to WinMain.
    EXPECT_EQ(app().MngFenetr("WinCapt", 0, false, true), "WinGalr");
    EXPECT_EQ(visibleSet(), "WinGalr");
    EXPECT_EQ(app().MngFenetr("WinGalr", 0, false, true), "WinMain");
    EXPECT_EQ(visibleSet(), "WinMain");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WindowManagerTest, HidingWhileAnotherStaysVisibleKeepsTheCurrentWindow)
{
    WinMain::instance().show();
    WinGalr::instance().show();
    app().MngFenetr(QString(), 2, false, false);
    // An empty name with 0 and the hide flag acts on the current window. WinMain is still visible,
    // so no other window is brought up and WinGalr stays current although it is now hidden.
    EXPECT_EQ(app().MngFenetr(QString(), 0, false, true), "WinGalr"); // the close-window item
    EXPECT_EQ(visibleSet(), "WinMain");
    EXPECT_EQ(current(), "WinGalr");
}

TEST_F(WindowManagerTest, ShowingByNameMakesCurrentAndLeavesOthersWithoutOneWindowMode)
{
    WinMain::instance().show();
    EXPECT_EQ(app().MngFenetr("WinGalr", 0, true, false), "WinGalr");
    EXPECT_EQ(visibleSet(), "WinMain,WinGalr");
}

TEST_F(WindowManagerTest, OneWindowModeHidesTheCurrentWindowAndItsVeil)
{
    WinPref::instance().CheckBoxUneFenetr->setChecked(true);
    WinMain& m = WinMain::instance();
    TestMagnifier loupe;
    // The program is pointed at the test's own magnifier, so a quit request reaches that copy.
    app().LoupeElt = loupe.desktopItem();
    loupe.startByHand();
    m.show();
    WinTransp::instance().show();
    // The selected segment and the checked box are both needed for the magnifier to be quit; the
    // next test takes the conditions apart.
    m.SegButtFront->setSelected(0, true);
    m.CheckBoxQtLoupe->setChecked(true);

    // WinMain is current, so showing WinCapt in this mode hides WinMain first, and the veil, its
    // segment and the magnifier go with it.
    EXPECT_EQ(app().MngFenetr("WinCapt", 0, true, false), "WinCapt");
    EXPECT_EQ(visibleSet(), "WinCapt");
    EXPECT_FALSE(WinTransp::instance().isVisible());
    EXPECT_FALSE(m.veilSegmentSelected());
    EXPECT_TRUE(loupe.waitRunning(false)); // the magnifier was quit

    // Already current: nothing is hidden.
    EXPECT_EQ(app().MngFenetr("WinCapt", 0, true, false), "WinCapt");
    EXPECT_EQ(visibleSet(), "WinCapt");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WindowManagerTest, TheMagnifierQuitsWithTheVeilOnlyWhenItsBoxIsCheckedAndEnabled)
{
    WinMain& m = WinMain::instance();
    struct Case { bool segment, checked, enabled, quit, veilHidden; };
    // The magnifier quits when the segment is selected and its box is both checked and enabled.
    // The veil follows the segment alone: in the second and third cases it is hidden while the
    // magnifier runs on, and in the fourth it stays although the box is checked.
    for (const Case c : {Case{true, true, true, true, true}, Case{true, true, false, false, true},
                         Case{true, false, true, false, true}, Case{false, true, true, false, false}}) {
        TestMagnifier loupe;
        app().LoupeElt = loupe.desktopItem();
        loupe.startByHand();
        m.show();
        // A second window stays visible, so that hiding WinMain doesn't count as hiding the last
        // one and bring up the next in the cycle.
        WinCapt::instance().show();
        WinTransp::instance().show();
        m.SegButtFront->setSelected(0, c.segment);
        m.CheckBoxQtLoupe->setChecked(c.checked);
        m.CheckBoxQtLoupe->setEnabled(c.enabled);
        app().MngFenetr("WinMain", 0, false, true);
        EXPECT_FALSE(m.isVisible());
        // A quit request ends the copy at once; without one it still runs a little later.
        EXPECT_EQ(loupe.waitRunning(false, c.quit ? 5000 : 100), c.quit);
        EXPECT_EQ(WinTransp::instance().isVisible(), !c.veilHidden);
        EXPECT_FALSE(m.veilSegmentSelected());
    }
}

TEST_F(WindowManagerTest, StepsAndNumbersPickTheCurrentWindow)
{
    struct Case { const char* name; int step; const char* result; bool message; };
    // With an empty name the number picks a window directly: 2 gives WinGalr although WinCapt is
    // current, and 3 is out of range, so it is reported and WinMain is taken. With a name the
    // number is a step that wraps both ways: WinGalr and 1 give WinMain, WinMain and -1 give
    // WinGalr. The name's case doesn't matter.
    for (const Case c : {Case{"", 2, "WinGalr", false}, Case{"", 3, "WinMain", true}, Case{"WinGalr", 1, "WinMain", false},
                         Case{"WinMain", -1, "WinGalr", false}, Case{"wincapt", 0, "WinCapt", false}}) {
        app().MngFenetr(QString(), 1, false, false);
        // Messages from the case before would otherwise be counted in this one.
        TestDialogs::current().clear();
        EXPECT_EQ(app().MngFenetr(c.name, c.step, false, false), c.result) << c.name << c.step;
        EXPECT_EQ(messages().size(), c.message ? 1 : 0) << c.name << c.step;
        EXPECT_EQ(visibleSet(), "");
    }
    EXPECT_EQ(messages(), QStringList({}));
    // The out-of-range number is tried again for its wording, since the loop just counts the
    // messages.
    app().MngFenetr(QString(), 3, false, false);
    EXPECT_EQ(messages(), QStringList(kHead + "SelFenetrNo, FenetrSuiv TpNomFenetr = \" and TpNoFenetr = 3"));
}

TEST_F(WindowManagerTest, ABadNameIsReportedOnceAndTakenAsTheMainWindow)
{
    // After the report the call goes on with WinMain in place of the unknown name, so the show
    // flag still takes effect.
    EXPECT_EQ(app().MngFenetr("WinKey", 0, true, false), "WinMain");
    EXPECT_EQ(messages(), QStringList(kHead + "RetNoFenetr, which window's name = 'WinKey' ?"));
    EXPECT_EQ(visibleSet(), "WinMain");
}

TEST_F(WindowManagerTest, ContradictoryArgumentsAreReportedAndTheCallGoesOn)
{
    WinMain::instance().show();
    WinCapt::instance().show();
    // The outcome is that of hiding WinCapt with no step: the 1 is dropped after its report,
    // hiding wins over showing, and WinMain, which is still visible, stays current.
    EXPECT_EQ(app().MngFenetr("WinCapt", 1, true, true), "WinMain");
    EXPECT_EQ(messages(), QStringList({kHead + "SelFenetrNo, TpNoFenetr should be 0 and is 1",
                                       kHead + "TpDpAffich and TpDpCache shouldn't be both True !"}));
    EXPECT_EQ(visibleSet(), "WinMain");

    TestDialogs::current().clear();
    WinPref::instance().CheckBoxUneFenetr->setChecked(true);
    app().MngFenetr(QString(), 0, true, false);
    EXPECT_EQ(messages(), QStringList(kHead + "SelFenetrNo, Once window at a time and TpNomFenetr = ''"));
}

TEST_F(WindowManagerTest, TheVeilSegmentChangesWithoutRaisingTheFlag)
{
    SegmentedButton* seg = WinMain::instance().SegButtFront;
    app().ChgSegButtFront(true);
    EXPECT_TRUE(seg->isSelected(0));
    // The change must leave AinitProg as it found it, so it is checked once with the flag down and
    // once with it raised.
    EXPECT_FALSE(Fncts::AinitProg);
    Fncts::AinitProg = true;
    app().ChgSegButtFront(false);
    EXPECT_FALSE(seg->isSelected(0));
    EXPECT_TRUE(Fncts::AinitProg);
    // The flag is shared by the whole program and is lowered again once the check is done.
    Fncts::AinitProg = false;
}

TEST_F(WindowManagerTest, EveryWindowHasOneSecondUIBlockLabel)
{
    for (QWidget* w : {static_cast<QWidget*>(&WinMain::instance()), static_cast<QWidget*>(&WinCapt::instance()),
                       static_cast<QWidget*>(&WinGalr::instance()), static_cast<QWidget*>(&WinPref::instance()),
                       static_cast<QWidget*>(&WinTransp::instance())}) {
        // The search covers nested children too, so a second label of this name anywhere in the
        // window would fail, as would a third LabBlockUI under another name.
        EXPECT_EQ(w->findChildren<LabBlockUI*>("LabBlockUI1").size(), 1) << w->objectName().toStdString();
        EXPECT_EQ(w->findChildren<LabBlockUI*>().size(), 2) << w->objectName().toStdString();
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WindowManagerTest, AnActivatedMainWindowBecomesCurrentUnlessASheetBlocksIt)
{
    FakeSystem clock;
    // The event is sent straight to the widget and handled before sendEvent returns, so the test
    // needs no real focus change from the desktop.
    const auto activate = [](QWidget* w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
    };
    WinGalr::instance().show();
    Fncts::CmLabBlockUI(1, &WinGalr::instance(), nullptr, nullptr); // a sheet of the gallery is up
    clock.advance(20);
    activate(&WinCapt::instance());
    // The activation is refused: WinMain stays current, and one beep tells the user.
    EXPECT_EQ(current(), "WinMain");
    EXPECT_EQ(clock.beeps.size(), 1);

    // Without a window the call lifts the block, and the same activation of WinCapt is now
    // accepted.
    Fncts::CmLabBlockUI(1, nullptr, nullptr, nullptr);
    activate(&WinCapt::instance());
    EXPECT_EQ(current(), "WinCapt");
    activate(&WinGalr::instance());
    EXPECT_EQ(current(), "WinGalr");
    activate(&WinMain::instance());
    EXPECT_EQ(current(), "WinGalr") << "the palette records itself only once the program is initialised";
    Fncts::AinitProg = true;
    activate(&WinMain::instance());
    EXPECT_EQ(current(), "WinMain");
    // The count has not moved since the blocked attempt, so neither the accepted activations nor
    // the one ignored before initialisation made a beep.
    EXPECT_EQ(clock.beeps.size(), 1);
}
