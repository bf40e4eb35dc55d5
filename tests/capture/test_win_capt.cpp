// The capture viewer's layout, its design states, its enabling and its close box.
#include "app/app_fixture.h"
#include "shared/fncts_sheets.h"
#include "shared/long_job.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/up_down_arrows.h"
#include "support/close_spy.h"
#include "support/fake_system.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

// The name is the Qt object name that control() looks up, and the rectangle is in the parent's
// coordinates, as geometry() returns it.
struct Expected {
    const char* name;
    QRect rect;
};

// Where every control lies in content of W x H, row by row.
QList<Expected> layoutAt(int W, int H)
{
    // A field is 22 high and its button 20, so the field starts one pixel higher and both are
    // centred on H - 62. The lower row does the same around H - 30.
    const int up = H - 73;     // text fields and arrows of the upper row
    const int upBtn = H - 72;  // its buttons
    const int low = H - 41;    // text fields of the lower row
    const int lowBtn = H - 40; // its buttons
    // An x without W is locked to the left edge, an x with W to the right one: at W = 1400 the
    // name field starts at 1400 - 406 = 994. Only CanvImg grows, since its width and height both
    // depend on the content.
    return {
        {"CanvImg", {20, 20, W - 40, H - 106}},
        {"TxtFieldEch", {20, up, 48, 22}},
        {"UpDownArowEch", {71, up, 13, 23}},
        {"PushButtEchDef", {87, upBtn, 25, 20}},
        {"PushButtCentrImg", {115, upBtn, 26, 20}},
        {"TxtFieldDpi", {157, up, 126, 22}},
        {"UpDownArowDpi", {286, up, 13, 23}},
        {"PushButtDpiDef", {302, upBtn, 26, 20}},
        {"TxtFieldDim", {342, up, 126, 22}},
        {"UpDownArowDim", {471, up, 13, 23}},
        {"PushButtDimDef", {487, upBtn, 26, 20}},
        {"PushButtSymAxeV", {527, upBtn, 26, 20}},
        {"PushButtSymAxeH", {556, upBtn, 26, 20}},
        {"PushButtRotG", {585, upBtn, 26, 20}},
        {"PushButtRotC", {614, upBtn, 26, 20}},
        {"PushButtRotD", {643, upBtn, 26, 20}},
        {"ProgBarCalcul", {193, H - 89, 324, 20}},
        {"TxtFieldCrop", {20, low, 110, 22}},
        {"PushButtCrop", {133, lowBtn, 33, 20}},
        {"PushButtEffCadrCrop", {169, lowBtn, 26, 20}},
        {"PushButtSelColRect", {209, lowBtn, 36, 20}},
        {"CanvSelColRect", {213, H - 36, 28, 14}},
        {"TxtFieldNomSauv", {W - 406, low, 200, 22}},
        {"PopMenuTypImg", {W - 203, lowBtn, 70, 20}},
        {"PushButtSaveFich", {W - 130, lowBtn, 110, 20}},
        {"CanvDrag", {0, 18, 16, 16}},
    };
}

// The viewer is one shared instance, so a size set here stays until another call changes it.
// Pending events are processed before returning, so that callers read the geometry after the
// resize.
WinCapt& shownAt(QSize content)
{
    WinCapt& capt = WinCapt::instance();
    capt.show();
    capt.resizeContent(content);
    QApplication::processEvents();
    return capt;
}

// A function that returns a value cannot use ASSERT, so a missing control is reported by name and
// null still goes back to the caller.
QWidget* control(const char* name)
{
    QWidget* w = WinCapt::instance().findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The 24 controls of the enabling rules, in their order; the swatch is the
// one that is shown or hidden.
const char* const kGoverned[] = {
    "CanvImg",         "TxtFieldEch",     "UpDownArowEch",   "PushButtEchDef",     "TxtFieldDpi",
    "UpDownArowDpi",   "PushButtDpiDef",  "TxtFieldDim",     "UpDownArowDim",      "PushButtDimDef",
    "PushButtCentrImg", "PushButtSymAxeV", "PushButtSymAxeH", "PushButtRotG",      "PushButtRotC",
    "PushButtRotD",    "TxtFieldCrop",    "PushButtCrop",    "PushButtEffCadrCrop", "PushButtSelColRect",
    "CanvSelColRect",  "TxtFieldNomSauv", "PopMenuTypImg",   "PushButtSaveFich"};

// The controls that are on: enabled, or for the swatch not hidden.
QStringList onControls()
{
    QStringList on;
    for (const char* name : kGoverned) {
        QWidget* w = control(name);
        // isHidden() tells the swatch's own state, where isVisible() would also depend on the
        // window being shown. QByteArrayView compares the characters, not the pointers.
        if (QByteArrayView(name) == "CanvSelColRect" ? !w->isHidden() : w->isEnabled())
            on << name;
    }
    return on;
}

// Keeps the order of kGoverned, as onControls() does, so the two lists can be compared as joined
// text. A name that is not in kGoverned removes nothing, so a misspelt one makes the comparison
// fail.
QStringList allBut(std::initializer_list<const char*> off)
{
    QStringList names;
    for (const char* name : kGoverned)
        names << name;
    for (const char* name : off)
        names.removeOne(name);
    return names;
}

// A list of names as text, for readable comparisons.
std::string text(const QStringList& names) { return names.join(", ").toStdString(); }

// Holds Shift on the keyboard for the program's key-state queries.
class ShiftHeld {
public:
    // The widget must already have its native window, because windowHandle() is null before that;
    // the tests show the viewer first.
    explicit ShiftHeld(QWidget* w) : m_window(w->windowHandle())
    {
        // The key goes to the QWindow and not to the widget, so it passes through Qt's
        // window-system input, where the modifier state is kept.
        QTest::keyPress(m_window, Qt::Key_Shift, Qt::ShiftModifier);
    }
    // Released in the destructor, so that a failed ASSERT, which leaves the test early, does not
    // keep Shift down for the tests that follow.
    ~ShiftHeld() { QTest::keyRelease(m_window, Qt::Key_Shift, Qt::NoModifier); }

private:
    QWindow* m_window;
};

} // namespace

using WinCaptTest = AppFixture;

TEST_F(WinCaptTest, ControlsFollowTheEdgesTheyAreLockedTo)
{
    // The last size is smaller than the one before, so the controls must follow their edges
    // inwards as well as outwards.
    for (const QSize size : {QSize(710, 300), QSize(1400, 900), QSize(710, 500)}) {
        WinCapt& capt = shownAt(size);
        // Every expected rectangle is worked out from this size, so the comparison is pointless if
        // the content did not take it.
        ASSERT_EQ(capt.centralWidget()->size(), size);
        for (const Expected& e : layoutAt(size.width(), size.height()))
            EXPECT_EQ(control(e.name)->geometry(), e.rect) << e.name << " at " << size.width() << "x" << size.height();
        // The UI-block label sits on the window itself, over the menu bar.
        EXPECT_EQ(capt.LabBlockUI.first()->geometry(), QRect(0, 0, 16, 16));
    }
    // The figures the table gives for the smallest and a wide window.
    WinCapt& capt = shownAt({710, 300});
    EXPECT_EQ(capt.CanvImg->size(), QSize(670, 194));
    EXPECT_EQ(capt.PushButtSaveFich->geometry().right() + 1, 710 - 20);
    shownAt({1400, 900});
    EXPECT_EQ(capt.CanvImg->size(), QSize(1360, 794));
    EXPECT_EQ(capt.TxtFieldNomSauv->x(), 994);
    EXPECT_EQ(capt.PopMenuTypImg->x(), 1197);
    EXPECT_EQ(capt.PushButtSaveFich->x(), 1270);
    // Puts the shared viewer back to the size that other tests expect to find.
    capt.resizeContent(WinCapt::kDesignSize);
}

TEST_F(WinCaptTest, TheContentNeverGetsSmallerThanItsMinimum)
{
    // Both sides asked for lie below the minimum, so each must be raised: 600 to 710 and 200 to
    // 300.
    WinCapt& capt = shownAt({600, 200});
    EXPECT_EQ(capt.centralWidget()->size(), QSize(710, 300));
    EXPECT_EQ(capt.centralWidget()->minimumSize(), QSize(710, 300));
    EXPECT_EQ(capt.centralWidget()->maximumSize(), QSize(32000, 32000));
    capt.resizeContent(WinCapt::kDesignSize);
}

TEST_F(WinCaptTest, OpensWithItsDesignStates)
{
    WinCapt& capt = WinCapt::instance();
    EXPECT_EQ(capt.windowTitle(), "Lumarind-Talbrisk");
    // The design size is that of the content; the menu bar's height comes on top and is asked for
    // at this width, as it depends on the style and the font.
    EXPECT_EQ(capt.size(), QSize(710, 500 + capt.menuBar()->heightForWidth(710)));
    EXPECT_EQ(capt.menuBar()->actions().size(), 6);

    QStringList rows;
    for (int i = 0; i < capt.PopMenuTypImg->count(); ++i)
        rows << capt.PopMenuTypImg->itemText(i);
    EXPECT_EQ(rows, QStringList({"Png", "Jpeg", "Bmp", "Tiff", "Gif"}));
    EXPECT_EQ(capt.PopMenuTypImg->currentIndex(), 0);

    EXPECT_EQ(capt.TxtFieldNomSauv->text(), "");
    EXPECT_FALSE(capt.TxtFieldNomSauv->isReadOnly());
    EXPECT_FALSE(capt.TxtFieldEch->isReadOnly());
    // These three only show values the program computes, unlike the scale and the file name, which
    // can be typed.
    for (QLineEdit* f : {capt.TxtFieldCrop, capt.TxtFieldDpi, capt.TxtFieldDim}) {
        EXPECT_TRUE(f->isReadOnly()) << f->objectName().toStdString();
        EXPECT_TRUE(f->alignment() & Qt::AlignRight);
    }
    EXPECT_TRUE(capt.TxtFieldNomSauv->alignment() & Qt::AlignLeft);
    EXPECT_EQ(capt.PushButtSaveFich->text(), "Enregistrer…");
    EXPECT_EQ(capt.PushButtSymAxeV->text(), "I");
    EXPECT_EQ(capt.PushButtRotG->text(), "⤽");

    EXPECT_TRUE(capt.ProgBarCalcul->isHidden());
    // The bar keeps a value while hidden; returnToDesign() has to bring back this same 50 of 100.
    EXPECT_EQ(capt.ProgBarCalcul->value(), 50);
    EXPECT_EQ(capt.ProgBarCalcul->maximum(), 100);
    EXPECT_TRUE(capt.CanvDrag->isHidden());
    EXPECT_FALSE(capt.CanvDrag->isEnabled());
    ASSERT_EQ(capt.LabBlockUI.size(), 2);
    EXPECT_TRUE(capt.LabBlockUI[0]->isHidden());
    EXPECT_TRUE(capt.CanvImg->acceptDrops());

    EXPECT_EQ(capt.TimerKeyDown->interval(), 200);
    EXPECT_TRUE(capt.TimerKeyDown->isSingleShot());
    EXPECT_FALSE(capt.TimerKeyDown->isActive());
    EXPECT_FALSE(capt.ThreadPivotImg->isRunning());

    EXPECT_EQ(capt.TabEch.front(), 0.05);
    // The entry for 100 % is pinned by its index, so inserting a scale before it fails here even
    // if both ends stay the same.
    EXPECT_EQ(capt.TabEch[8], 1.0);
    EXPECT_EQ(capt.TabEch.back(), 30.0);
    EXPECT_FALSE(capt.DrapCadrCrop);
    EXPECT_TRUE(capt.ImgDest.isNull());
}

// Tab walks the tools as they lie, row by row from the left, and stops on
// nothing the user cannot see; the arrows and the swatch never take the focus.
TEST_F(WinCaptTest, TabFollowsTheLayoutAndStopsOnlyOnVisibleControls)
{
    WinCapt& capt = WinCapt::instance();
    // With this flag false the tools are disabled, and Tab skips disabled controls.
    Fncts::DrapMenu = true;
    capt.show();
    QImage pic(40, 30, QImage::Format_RGB32);
    pic.fill(Qt::blue);
    capt.AffEnCours = true;
    capt.ImgCapt = pic;
    // The picture's size is held in fields of its own, which have to agree with the picture given
    // above.
    capt.ImgC_W = 40;
    capt.ImgC_H = 30;
    // The save button is among the expected stops, and it is enabled only while ImgDest holds a
    // picture.
    capt.FaireImgDest(true, true);
    capt.DrapCadrCrop = true; // every control enabled
    capt.OrgX = capt.OrgY = 10;
    capt.RectX = capt.RectY = 50;
    // Comes after the flag, the picture and the frame are set, because it derives the enabled
    // states from them.
    App::instance().EnableMenuBoutons();
    const QStringList expected = {
        "CanvImg", "TxtFieldEch", "PushButtEchDef", "PushButtCentrImg", "TxtFieldDpi", "PushButtDpiDef",
        "TxtFieldDim", "PushButtDimDef", "PushButtSymAxeV", "PushButtSymAxeH", "PushButtRotG", "PushButtRotC",
        "PushButtRotD", "TxtFieldCrop", "PushButtCrop", "PushButtEffCadrCrop", "PushButtSelColRect",
        "TxtFieldNomSauv", "PopMenuTypImg", "PushButtSaveFich"};
    capt.activateWindow();
    // focusWidget() is null while no window of the program is active, so the walk has to wait for
    // the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&capt));
    capt.CanvImg->setFocus(Qt::TabFocusReason);
    QStringList chain;
    // One turn more than there are names: the 21st must find CanvImg again, which proves that the
    // chain closes and holds nothing else.
    for (int i = 0; i < expected.size() + 1; ++i) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        chain << f->objectName();
        EXPECT_TRUE(f->isVisible() && f->width() > 0 && f->height() > 0) << f->objectName().toStdString();
        // Sent to the control that has the focus now, so the next turn reads where Tab led from
        // it.
        QTest::keyClick(f, Qt::Key_Tab);
    }
    EXPECT_EQ(text(chain), text(expected + QStringList{"CanvImg"}));
    // The view shows it has the focus.
    capt.CanvImg->setFocus(Qt::TabFocusReason);
    const QRgb ring = capt.CanvImg->palette().color(QPalette::Highlight).rgb();
    // The point lies near the left edge, halfway down no corner, so it falls on the ring. The
    // colour is read from the palette, which keeps the check independent of the theme.
    EXPECT_EQ(capt.CanvImg->grab().toImage().pixel(2, 100), ring);
    capt.TxtFieldEch->setFocus();
    EXPECT_NE(capt.CanvImg->grab().toImage().pixel(2, 100), ring);

    for (UpDownArrows* a : {capt.UpDownArowEch, capt.UpDownArowDpi, capt.UpDownArowDim})
        EXPECT_EQ(a->focusPolicy(), Qt::NoFocus);
    for (Canvas* c : {capt.CanvSelColRect, capt.CanvDrag})
        EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(capt.ProgBarCalcul->focusPolicy(), Qt::NoFocus);
    // The frame flag belongs to the shared viewer; left on, it would keep the crop tools enabled
    // in later tests.
    capt.DrapCadrCrop = false;
    capt.AffEnCours = true;
    capt.DebutCapt(FolderItem(), false, false);
    capt.hide();
}

TEST_F(WinCaptTest, TooltipsComeAndGoWithThePreference)
{
    const QList<std::pair<const char*, QString>> tips = {
        {"PushButtCentrImg", "Centrer l’image\nAlt clic pour centrer CadreCrop"},
        {"PushButtCrop", "Recadre l'image suivant le CadreCrop dessiné via touche C clic et glissé"},
        {"PushButtSaveFich", "Presser Shift ou Meta pour choisir un dossier de destination"},
        {"PushButtEffCadrCrop", "Effacer CadreCrop"},
        {"PushButtEchDef", "Échelle 100%"},
        {"PushButtDpiDef", "Dpi par défaut"},
        {"PushButtDimDef", "Dimension x1"},
        {"PushButtSymAxeH", "Retourner l’image"},
        {"PushButtSymAxeV", "Retourner l’image"},
        {"PushButtRotC", "Pivoter l’image"},
        {"PushButtRotD", "Pivoter l’image"},
        {"PushButtRotG", "Pivoter l’image"},
        {"PushButtSelColRect", "Sélectionner couleur du rectangle\n(Alt clic pour afficher code couleur ou Shift clic "
                               "pour remettre couleur par défaut)"},
    };
    // The memory was filled at opening; the preference brings its texts back.
    Fncts::AffHelpTag = true;
    // The method takes its direction from Fncts::AffHelpTag, so the flag has to be set before each
    // call.
    WinCapt::instance().AffMasqHelpTag({}, {});
    const auto tooltipped = [] {
        QStringList names;
        // Looks at every child widget, not just those in the table, so a tooltip on an unlisted
        // control is caught. Sorting removes the difference between widget order and table order.
        for (QWidget* w : WinCapt::instance().findChildren<QWidget*>())
            if (!w->toolTip().isEmpty())
                names << w->objectName();
        names.sort();
        return names;
    };
    QStringList names;
    for (const auto& [name, text] : tips) {
        EXPECT_EQ(control(name)->toolTip(), text) << name;
        names << name;
    }
    names.sort();
    EXPECT_EQ(text(tooltipped()), text(names)); // no other control has one

    WinCapt& capt = WinCapt::instance();
    // Switching off empties the tooltips, yet the texts must survive elsewhere: switching on again
    // has to restore each one exactly.
    Fncts::AffHelpTag = false;
    capt.AffMasqHelpTag({}, {});
    EXPECT_EQ(text(tooltipped()), "");
    Fncts::AffHelpTag = true;
    capt.AffMasqHelpTag({}, {});
    for (const auto& [name, text] : tips)
        EXPECT_EQ(control(name)->toolTip(), text) << name;
}

TEST_F(WinCaptTest, TheToolsFollowTheFlagTheCropFrameAndTheDestinationPicture)
{
    WinCapt& capt = WinCapt::instance();
    capt.show();
    // Sets the flag, applies the rules and reads the result, so each check below depends only on
    // the frame and picture state set just before it.
    const auto refresh = [&](bool flag) {
        Fncts::DrapMenu = flag;
        app().EnableMenuBoutons();
        return onControls();
    };

    capt.DrapCadrCrop = true;
    // Any picture that is not null will do, since the save button depends on its presence and not
    // on its size.
    capt.ImgDest = QImage(4, 3, QImage::Format_RGB32);
    EXPECT_EQ(text(refresh(false)), text(QStringList())) << "busy: every tool off, the swatch hidden";
    EXPECT_EQ(text(refresh(true)), text(allBut({})));

    // Only the save button goes off; the crop tools stay on, as they depend on the frame and not
    // on the destination picture.
    capt.ImgDest = QImage();
    EXPECT_EQ(text(refresh(true)), text(allBut({"PushButtSaveFich"})));

    // A frame may have a corner at -1: only the frame state counts.
    capt.OrgX = capt.OrgY = -1;
    EXPECT_EQ(text(refresh(true)), text(allBut({"PushButtSaveFich"})));
    capt.DrapCadrCrop = false;
    // The counterpart of the corner at -1: usable coordinates do not enable the crop tools while
    // the frame flag is off.
    capt.OrgX = capt.OrgY = 10;
    EXPECT_EQ(text(refresh(true)), text(allBut({"TxtFieldCrop", "PushButtCrop", "PushButtEffCadrCrop", "PushButtSaveFich"})));
    EXPECT_EQ(text(refresh(false)), text(QStringList()));

    // The progress bar, the drop highlight and the UI-block labels are not governed.
    capt.ProgBarCalcul->setEnabled(true);
    refresh(false);
    EXPECT_TRUE(capt.ProgBarCalcul->isEnabled());
    EXPECT_FALSE(capt.CanvDrag->isEnabled());
}

TEST_F(WinCaptTest, ClosingWithShiftOnlyHidesTheViewer)
{
    Fncts::DrapMenu = true;
    WinCapt& capt = WinCapt::instance();
    capt.show();
    CloseSpy mainAsked(&WinMain::instance());
    {
        // The inner scope ends the key press right after the close, before the results are
        // checked.
        ShiftHeld shift(&capt);
        // Without Shift the close would take the other path and ask the main window to close, so
        // the test stops here if the key did not register.
        ASSERT_TRUE(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
        // The close event is refused, hence false, and the viewer is hidden instead; the result
        // alone does not tell whether the window is still on screen.
        EXPECT_FALSE(capt.close());
    }
    EXPECT_FALSE(capt.isVisible());
    EXPECT_TRUE(WinGalr::instance().isVisible()) << "the next window of the cycle comes";
    EXPECT_EQ(current(), "WinGalr");
    EXPECT_EQ(mainAsked.requests, 0);
    EXPECT_FALSE(app().DrapOkQuit);
}

TEST_F(WinCaptTest, ClosingWithoutShiftClosesTheMainWindowWhichQuits)
{
    Fncts::DrapMenu = true;
    WinCapt& capt = WinCapt::instance();
    capt.show();
    // The main window's quit closes the viewer again from inside its close.
    CloseSpy mainAsked(&WinMain::instance(), [&] {
        // The quit flag has to be set before the inner close. DrapMenu is false by then, and
        // without the quit flag that close would be refused as busy.
        app().DrapOkQuit = true;
        Fncts::DrapMenu = false;
        capt.close();
    });
    // The inner close has already hidden the viewer, and the outer one must still be accepted. A
    // count of 1 shows that the inner close did not ask the main window again.
    EXPECT_TRUE(capt.close());
    EXPECT_EQ(mainAsked.requests, 1);
    EXPECT_FALSE(capt.isVisible());
    // The flag outlives the viewer's close; left on, it would let a later close through even while
    // busy.
    app().DrapOkQuit = false;
}

TEST_F(WinCaptTest, WhileBusyTheViewerRefusesWithABeepUnlessTheQuitIsUnderWay)
{
    FakeSystem system(1000, 20);
    WinCapt& capt = WinCapt::instance();
    capt.show();
    CloseSpy mainAsked(&WinMain::instance());
    Fncts::DrapMenu = false;
    EXPECT_FALSE(capt.close());
    EXPECT_TRUE(capt.isVisible());
    EXPECT_EQ(system.beeps.size(), 1);

    // DrapMenu is still false here, so the quit flag alone turns the refusal into an accepted
    // close. The beep count stays at the 1 of the first attempt.
    app().DrapOkQuit = true;
    EXPECT_TRUE(capt.close());
    EXPECT_FALSE(capt.isVisible());
    EXPECT_EQ(system.beeps.size(), 1);
    EXPECT_EQ(mainAsked.requests, 0);
    app().DrapOkQuit = false;
}

TEST_F(WinCaptTest, WhenTheProgramQuitsTheViewerClosesWithoutAsking)
{
    Fncts::DrapMenu = true;
    CloseSpy mainAsked(&WinMain::instance());
    // The result says whether to cancel, so false lets the window close. The argument true stands
    // for the program quitting, in which case the main window is not asked even though the viewer
    // is idle.
    EXPECT_FALSE(WinCapt::instance().Event_CancelClosing(true));
    EXPECT_EQ(mainAsked.requests, 0);
}

TEST_F(WinCaptTest, TheProgressBarReturnsToItsDesignRangeAfterATurnSetIt)
{
    WinCapt& capt = WinCapt::instance();
    // Both the maximum and the value differ from the design here, so neither check can pass unless
    // returnToDesign() sets them. A value of 50 also needs the wider range back first, as it does
    // not fit into 0 to 30.
    capt.ProgBarCalcul->setRange(0, 30); // as a turn of a picture 30 pixels high sets it
    capt.ProgBarCalcul->setValue(0);
    capt.returnToDesign();
    EXPECT_EQ(capt.ProgBarCalcul->maximum(), 100);
    EXPECT_EQ(capt.ProgBarCalcul->value(), 50);
}
