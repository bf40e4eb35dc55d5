/*
 * Checks how a sheet opened for one window blocks the program's other windows, by means of two
 * labels placed in each. CreerLabBlockUI makes the labels hidden; CtrlDsFenetrDiag with true
 * stretches the second one over the other visible windows, and with false shrinks them again.
 * While a sheet is open, CmLabBlockUI in mode 2 and WindowActivated refuse activation. The sheet's
 * window and the tick of the last check are remembered between calls, so a test that opens a sheet
 * also closes it before it ends.
 */
#include "shared/fncts_sheets.h"
#include "support/fake_segmented_button.h"
#include "support/fake_system.h"
#include "support/test_dialogs.h"
#include "support/scoped_install.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for the program's window manager, and gives it back however the
// test ends.
struct ManagerStandIn {
    using Manager = std::function<void(const QString&)>;
    explicit ManagerStandIn(Manager m) : installed(Fncts::installActivationWindowManager, std::move(m)) {}
    ScopedInstall<Manager> installed;
};

// Gives the recorder's own list, not a copy, so that a test can clear it and expect only what
// comes later.
QStringList& messages() { return TestDialogs::current().messages; }

// A program window: a button over most of it, then its UI-block labels.
struct Window {
    explicit Window(const QString& name, bool visible = true)
    {
        w->setObjectName(name);
        w->setWindowTitle(name);
        w->resize(200, 120);
        button = new QPushButton("Go", w.get());
        button->setGeometry(10, 10, 180, 100);
        // Made after the button, since Qt stacks later children on top: a label that is shown then
        // takes the clicks meant for the button, while a hidden one lets them through.
        Fncts::CreerLabBlockUI(w.get());
        if (visible)
            w->show();
    }
    // Found by exact name, so an extra label spelt in another case is not returned; null if there
    // is none.
    LabBlockUI* second() const { return w->findChild<LabBlockUI*>("LabBlockUI1"); }
    // What a click in the middle of the window would reach.
    QWidget* hit() const { return w->childAt(100, 60); }

    // Deleting the window deletes its button and labels too, as Qt children, so the bare pointers
    // to them need no care of their own.
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QPushButton* button = nullptr;
};

bool isShrunk(const LabBlockUI* l)
{
    // isHidden() looks at the label's own flag. A label left shown inside a hidden window
    // therefore fails here, where a test of isVisible() would let it pass.
    return l->isHidden() && l->geometry() == QRect(0, 0, 16, 16) && l->LockLeft && l->LockTop
        && !l->LockRight && !l->LockBottom;
}

} // namespace

TEST(Sheets, EveryWindowGetsItsTwoHiddenLabels)
{
    Window a("WinA");
    const QList<LabBlockUI*> set = a.w->findChildren<LabBlockUI*>();
    ASSERT_EQ(set.size(), 2);
    EXPECT_EQ(set[0]->objectName(), "LabBlockUI");
    EXPECT_EQ(set[1]->objectName(), "LabBlockUI1");
    for (const LabBlockUI* l : set) {
        EXPECT_TRUE(isShrunk(l));
        EXPECT_EQ(l->text(), " ");
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
    EXPECT_EQ(a.hit(), a.button);

    // Opening again makes nothing new; a third member is an inconsistency.
    Fncts::CreerLabBlockUI(a.w.get());
    EXPECT_EQ(a.w->findChildren<LabBlockUI*>().size(), 2);
    EXPECT_TRUE(messages().isEmpty());
    // The constructor alone adds a third member; counted from zero it is the LabBlockUI(2) of the
    // message.
    new LabBlockUI(a.w.get());
    Fncts::CreerLabBlockUI(a.w.get());
    EXPECT_EQ(messages(), QStringList{"Error !\nPlease contact the authors.\nLabBlockUI, LabBlockUI(2) is not Nil"});
}

TEST(Sheets, SheetCoversTheOtherVisibleWindowsAndClosingShrinksAll)
{
    Window a("WinA"), b("WinB"), c("WinC"), hidden("WinD", false);

    ASSERT_TRUE(Fncts::CtrlDsFenetrDiag(a.w.get(), true));
    for (const Window* w : {&b, &c}) {
        LabBlockUI* l = w->second();
        EXPECT_TRUE(l->isVisible()) << w->w->objectName().toStdString();
        EXPECT_EQ(l->geometry(), w->w->rect());
        EXPECT_EQ(w->hit(), l);
        EXPECT_TRUE(l->LockLeft && l->LockTop && l->LockRight && l->LockBottom);
    }
    EXPECT_TRUE(isShrunk(a.second()));
    EXPECT_TRUE(isShrunk(hidden.second()));

    // The cover follows its window when resized.
    b.w->resize(260, 150);
    // Locked on all four sides, the label grows with its window: 60 wider and 30 taller than the
    // original 200 x 120.
    EXPECT_EQ(b.second()->geometry(), QRect(0, 0, 260, 150));

    // A window hidden while covered must come back usable.
    c.w->hide();
    EXPECT_FALSE(Fncts::CtrlDsFenetrDiag(a.w.get(), false));
    // The closing pass must reach hidden windows too. Window `c` was covered and then hidden; if
    // it were skipped, it would come back under its cover.
    for (const Window* w : {&a, &b, &c, &hidden})
        EXPECT_TRUE(isShrunk(w->second())) << w->w->objectName().toStdString();
    c.w->show();
    EXPECT_EQ(c.hit(), c.button);
    // True means that the window may be activated: the sheet has been forgotten.
    EXPECT_TRUE(Fncts::CmLabBlockUI(2, b.w.get(), nullptr, nullptr));
    EXPECT_TRUE(messages().isEmpty());
}

TEST(Sheets, NoSheetForANilOrHiddenParent)
{
    Window a("WinA"), b("WinB"), hiddenParent("WinH", false);
    // With no visible parent the request is refused before anything is covered, even though two
    // other windows are on screen.
    EXPECT_FALSE(Fncts::CtrlDsFenetrDiag(nullptr, true));
    EXPECT_FALSE(Fncts::CtrlDsFenetrDiag(hiddenParent.w.get(), true));
    EXPECT_TRUE(isShrunk(a.second()));
    EXPECT_TRUE(isShrunk(b.second()));
    // Nothing remembered: activation is free.
    EXPECT_TRUE(Fncts::CmLabBlockUI(2, a.w.get(), nullptr, nullptr));
}

TEST(Sheets, LabelInconsistenciesAreReported)
{
    const QString head = "Error !\nPlease contact the authors.\n";
    Window parent("WinP");

    // No label at all, and a set whose first member has another name.
    QWidget bare;
    bare.setWindowTitle("Bare");
    bare.show();
    Fncts::appWindows(); // windows without labels are listed as first seen
    QWidget renamed;
    renamed.setWindowTitle("Renamed");
    auto* first = new LabBlockUI(&renamed);
    first->setObjectName("Other");
    Fncts::CmLabBlockUI(0, &renamed, first, new LabBlockUI(&renamed));
    renamed.show();
    Fncts::appWindows();

    // Two second labels (any letter case), the first one not locked left.
    Window twice("WinT");
    // A missing lock is reported but does not stop the work: the label is locked again and still
    // covers its window. Of the two second labels, only the first found is shown.
    twice.second()->LockLeft = false;
    auto* extra = new LabBlockUI(twice.w.get());
    extra->setObjectName("labblockui1");

    ASSERT_TRUE(Fncts::CtrlDsFenetrDiag(parent.w.get(), true));
    // The messages run from the latest window to the earliest: WinT, Renamed, Bare. The order in
    // which the windows above were first listed therefore decides this list.
    QStringList expected = {
        head + "CtrlDsFenetrDiag, 'LabBlockUI' should be Lock Left and Lock Top",
        head + "CtrlDsFenetrDiag, there is more than one 'LabBlockUI' in window 'WinT'",
        head + "CtrlDsFenetrDiag, there is not 'LabBlockUI' in window 'Renamed'",
        head + "CtrlDsFenetrDiag, there is not 'LabBlockUI' in window 'Bare'",
    };
    EXPECT_EQ(messages(), expected);
    EXPECT_TRUE(twice.second()->isVisible());
    EXPECT_TRUE(twice.second()->LockLeft);
    EXPECT_TRUE(extra->isHidden());

    // The closing pass reports nothing and shrinks both.
    messages().clear();
    Fncts::CtrlDsFenetrDiag(parent.w.get(), false);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(isShrunk(twice.second()));

    // A label whose parent is another window, and an unknown mode.
    Window other("WinO");
    QWidget w;
    Fncts::CmLabBlockUI(0, &w, other.second(), new LabBlockUI(&w));
    // An unknown mode is reported, yet the answer is true, so it does not block activation.
    EXPECT_TRUE(Fncts::CmLabBlockUI(7, nullptr, nullptr, nullptr));
    expected = {head + "LabBlockUI, LabBlockUI(0).Parent is not Nil",
                head + "CmLabBlockUI, Which case ? TampNbre = 7"};
    EXPECT_EQ(messages(), expected);
}

TEST(Sheets, BlockedWindowBeepsAtMostOncePerTwelveTicksAndBringsTheSheetForward)
{
    FakeSystem sys(1000);
    Window a("WinA"), b("WinB");
    b.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.w.get()));

    ASSERT_TRUE(Fncts::CtrlDsFenetrDiag(a.w.get(), true)); // the clock reads 1000
    struct Step { qint64 at; QWidget* win; int beeps; bool broughtForward; };
    // A beep needs more than 12 ticks since the previous check, and a silent check also restarts
    // the count. At 1022 the gap is 1022 - 1010 = 12, too short, although the sheet opened 22
    // ticks before; at 1035 it is 13 and beeps; the repeat at 1035 has a gap of 0.
    const Step steps[] = {
        {1010, b.w.get(), 0, true}, // within 12 ticks of the sheet's opening
        {1022, b.w.get(), 0, true}, // exactly 12 since the previous call
        {1035, b.w.get(), 1, true},
        {1035, b.w.get(), 1, true},
        {1100, a.w.get(), 1, false}, // the sheet's own window: silent
    };
    for (const Step& s : steps) {
        sys.set(s.at);
        // Minimised anew before each step, so that a window no longer minimised afterwards shows
        // that this very call brought it forward.
        a.w->showMinimized();
        // While the sheet is open the answer is false even for the sheet's own window; what
        // differs there is that it neither beeps nor is brought forward.
        EXPECT_FALSE(Fncts::CmLabBlockUI(2, s.win, nullptr, nullptr)) << s.at;
        EXPECT_EQ(sys.beeps.size(), s.beeps) << s.at;
        EXPECT_EQ(a.w->isMinimized(), !s.broughtForward) << s.at;
    }
    a.w->showNormal();
    b.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.w.get()));
    // The clock still reads 1100, so this call adds no beep and the total below stays 1. It does
    // pass activation from `b` to the sheet's window.
    Fncts::CmLabBlockUI(2, b.w.get(), nullptr, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(a.w.get()));

    Fncts::CtrlDsFenetrDiag(a.w.get(), false);
    sys.set(2000);
    EXPECT_TRUE(Fncts::CmLabBlockUI(2, b.w.get(), nullptr, nullptr));
    EXPECT_EQ(sys.beeps.size(), 1);
}

TEST(Sheets, ActivationProtocolOfTheWindows)
{
    QStringList managed;
    const ManagerStandIn standIn([&](const QString& name) { managed << name; });
    Window main("WinMain"), capt("WinCapt"), galr("WinGalr"), pref("WinPref");
    auto* seg = new testsupport::SegmentedButton("Seg", main.w.get());
    int ownWork = 0;
    const auto work = [&] { ++ownWork; };

    EXPECT_TRUE(Fncts::WindowActivated(capt.w.get(), work));
    EXPECT_TRUE(Fncts::WindowActivated(galr.w.get()));
    EXPECT_TRUE(Fncts::WindowActivated(pref.w.get()));
    // The window manager is called for WinCapt and WinGalr but not for WinPref, though all three
    // may be activated. The window's own work is optional.
    EXPECT_EQ(managed, (QStringList{"WinCapt", "WinGalr"}));
    EXPECT_EQ(ownWork, 1);

    // Blocked: no work and no window manager, but the main window's focus
    // is repaired whatever the check says.
    ASSERT_TRUE(Fncts::CtrlDsFenetrDiag(pref.w.get(), true));
    seg->setFocus();
    EXPECT_FALSE(Fncts::WindowActivated(main.w.get(), work));
    EXPECT_FALSE(Fncts::WindowActivated(capt.w.get(), work));
    EXPECT_EQ(ownWork, 1);
    EXPECT_EQ(managed.size(), 2);
    // This asks the window for its focus widget, not the application, so the check holds whether
    // or not the window is active.
    EXPECT_EQ(main.w->focusWidget(), main.w.get());
    Fncts::CtrlDsFenetrDiag(pref.w.get(), false);
}

TEST(Sheets, FocusRepairKeepsAControlButDropsASegmentedButton)
{
    Window a("WinA");
    a.w->activateWindow();
    // QApplication::focusWidget() reports only within the active window, so the checks below would
    // mean nothing before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.w.get()));
    auto* edit = new QLineEdit(a.w.get());
    auto* seg = new testsupport::SegmentedButton("Seg", a.w.get());
    auto* inside = new QPushButton("x", seg);
    // Children added to a window already on screen stay hidden until shown, and a hidden widget
    // cannot take the focus. Showing `seg` shows the button inside it as well.
    edit->show();
    seg->show();

    edit->setFocus();
    Fncts::WrkArrSegButBugF(a.w.get());
    EXPECT_EQ(QApplication::focusWidget(), edit);

    // Focus on a button inside the segmented one counts the same as focus on the segmented one
    // itself: both hand it to the window.
    for (QWidget* f : {static_cast<QWidget*>(seg), static_cast<QWidget*>(inside)}) {
        f->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), f);
        Fncts::WrkArrSegButBugF(a.w.get());
        EXPECT_EQ(QApplication::focusWidget(), a.w.get());
    }
}
