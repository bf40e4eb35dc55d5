// The gallery window's layout: sizes, edge locks, tab order, design values.
#include "gallery_fixture.h"
#include "shared/fncts_help_tags.h"
#include "shared/fncts_sheets.h"
#include "shared/localisation.h"
#include "shared/widgets/canvas.h"
#include "support/fake_system.h"
#include "support/temp_tree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Compares the gallery window's controls with values written out by hand: geometry, overlap, tab
// order, start-up values, typed digits and tooltips. One set of formulas gives the rectangle of
// each control for a content size W by H, and the layout tests resize the window and compare the
// real geometry with it. The tests reach the window through the shared instance, so a test that
// changes global state such as the preference folder or the help-tag flag puts it back itself.
// Controls are looked up by object name, which makes those names part of what is tested.
struct Place {
    const char* name;
    // Position in content 748 by 500, the size a new window opens with; expectedAt moves it
    // vertically for other heights.
    QRect design;
};

// The settings block and the labels: they keep their left and their
// distance to the bottom edge.
const Place kBottomLeft[] = {
    {"LabelGrill", {20, 300, 190, 20}},        {"TxtFieldGrC", {312, 299, 80, 22}},
    {"TxtFieldGrR", {215, 299, 80, 22}},       {"PopMenuDpiThb", {404, 332, 110, 20}},
    {"LabelX1", {296, 300, 15, 20}},           {"LabelX2", {296, 332, 15, 20}},
    {"LabelThumb", {20, 332, 190, 20}},        {"TxtFieldThbW", {215, 331, 80, 22}},
    {"TxtFieldThbH", {312, 331, 80, 22}},      {"LabelX3", {296, 364, 15, 20}},
    {"LabelPict", {20, 364, 190, 20}},         {"TxtFieldPctW", {215, 363, 80, 22}},
    {"TxtFieldPctH", {312, 363, 80, 22}},      {"CheckBoxOuvNav", {20, 428, 275, 20}},
    {"LabelTitreGal", {20, 236, 190, 20}},     {"TxtFieldTitreGal", {215, 235, 299, 22}},
    {"PopMenuTheme", {215, 204, 299, 20}},     {"LabelTheme", {20, 204, 190, 20}},
    {"CheckBoxImgOrg", {20, 396, 275, 20}},    {"PopMenuDpiPct", {404, 364, 110, 20}},
    {"PopMenuDate", {312, 396, 202, 20}},      {"LabelDossGal", {20, 266, 190, 20}},
    {"TxtFieldDossGal", {215, 265, 299, 22}},  {"PopMenuFmNomThb", {526, 332, 202, 20}},
    {"PopMenuFmNomPct", {526, 364, 202, 20}},  {"PopMenuFmNomFich", {526, 396, 202, 20}},
    {"CheckBoxCdrVariabl", {404, 300, 324, 20}},
};

// Where each control stands in content W wide and H high.
QHash<QString, QRect> expectedAt(int W, int H)
{
    // Keyed by object name, so a name entered twice would overwrite the first and lower the count
    // that the edge-lock test checks.
    QHash<QString, QRect> e;
    // The list takes up all the growth: both its width and its height follow the window. At 748 by
    // 500 it is 708 by 153.
    e["ListBoxFimg"] = {20, 14, W - 40, H - 347};
    // Locked left and right, so it stretches with W and ends at W - 186, 12 pixels short of the
    // generate button at W - 174.
    e["ProgBarTt"] = {20, H - 40, W - 206, 20};
    e["PushButtGenerGal"] = {W - 174, H - 40, 154, 20};
    e["CheckBoxUpdtGal"] = {W - 174, H - 72, 154, 20};
    // Listed from left to right, since the index gives the position. The step of 29 is the
    // 26-pixel width plus a gap of 3; at W = 748 the buttons start at 557, 586 and so on to 702,
    // and the last ends at 728, 20 from the right edge.
    const char* rightButtons[] = {"PushButtAddPressPap", "PushButtAddAlb", "PushButtAddDoss",
                                  "PushButtAddFich",     "PushButtDelElt", "PushButtDelList"};
    for (int i = 0; i < 6; ++i)
        e[rightButtons[i]] = {W - 191 + 29 * i, H - 328, 26, 20};
    e["PushButtPressPapList"] = {20, H - 328, 26, 20};
    e["PushButtSauvAlb"] = {49, H - 328, 26, 20};
    // The one rectangle that depends on neither W nor H.
    e["CanvDrag"] = {0, 18, 16, 16};
    // Only the vertical distance from the design height matters here: at H = 409 each moves up by
    // 91, so the theme popup goes from y 204 to 113.
    for (const Place& p : kBottomLeft)
        e[p.name] = p.design.translated(0, H - 500);
    return e;
}

// Searches by object name at any depth and gives null when nothing matches, so callers must check
// before using the result.
QWidget* control(const QString& name) { return WinGalr::instance().centralWidget()->findChild<QWidget*>(name); }

// The controls of the content area that show.
QList<QWidget*> visibleControls()
{
    QList<QWidget*> shown;
    // Direct children only: the inner parts of lists and popups lie within their parents and would
    // count as overlaps.
    for (QWidget* w : WinGalr::instance().centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(&WinGalr::instance()))
            shown << w;
    return shown;
}

} // namespace

using GalleryLayoutTest = GalleryFixture;

TEST_F(GalleryLayoutTest, ANewWindowOpensHiddenWithItsContentAt748By500)
{
    FakeSystem sys;
    TempTree prefs;
    const FolderItem before = Fncts::DossierPref;
    // Must be set before the window is made anew, because the model folder checked below is
    // expected to come from the preference folder in force at that moment.
    Fncts::DossierPref = FolderItem(prefs.path());
    // References to the old window are dead from here on; g is taken only from the new one.
    delete &galr(); // the next use makes it anew
    WinGalr& g = galr();
    // Restored ahead of the checks, so the model folder must have been kept from construction and
    // later tests get the real preference back.
    Fncts::DossierPref = before;
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.DossModGal, FolderItem(prefs.path("ModelGallery")));
    EXPECT_EQ(g.TxtFieldDossGal->text(), "My_Gallery");
    EXPECT_TRUE(sys.beeps.isEmpty()); // the opening's own folder name is already purged
    g.show();
    EXPECT_EQ(contentSize(), QSize(748, 500));
    EXPECT_EQ(g.focusWidget(), g.ListBoxFimg);
}

TEST_F(GalleryLayoutTest, ContentCannotShrinkBelow748By409)
{
    WinGalr& g = galr();
    // Both sides are below the minimum, so width and height must each be held back.
    setContentSize({300, 100});
    EXPECT_EQ(contentSize(), QSize(748, 409));
    // Follows from the list's edge locks at the smallest content: 748 - 40 = 708 and 409 - 347 =
    // 62.
    EXPECT_EQ(list()->size(), QSize(708, 62));
    EXPECT_EQ(g.maximumSize(), QSize(32000, 32000));
}

TEST_F(GalleryLayoutTest, EveryControlFollowsItsEdgeLocksAtAnyAllowedSize)
{
    galr().show();
    // The smallest size, the design size and two larger ones. Width and height grow by different
    // amounts, so a control tied to the wrong edge shows up.
    for (const QSize size : {QSize(748, 409), QSize(748, 500), QSize(848, 560), QSize(1400, 900)}) {
        setContentSize(size);
        // Stops the test here if the resize did not take, as each rectangle below would then be
        // compared for the wrong size.
        ASSERT_EQ(contentSize(), size);
        const QHash<QString, QRect> expected = expectedAt(size.width(), size.height());
        // 27 places from the table plus 13 set one by one; a lost or doubled name changes the sum.
        EXPECT_EQ(expected.size(), 40); // the UI-block labels lie on the window itself
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QWidget* w = control(it.key());
            ASSERT_NE(w, nullptr) << it.key().toStdString();
            EXPECT_EQ(w->geometry(), it.value()) << it.key().toStdString() << " at " << size.width() << "x"
                                                 << size.height();
        }
    }
}

TEST_F(GalleryLayoutTest, NoTwoVisibleControlsOverlap)
{
    galr().show();
    for (const QSize size : {QSize(748, 409), QSize(748, 500), QSize(1400, 900)}) {
        setContentSize(size);
        const QList<QWidget*> shown = visibleControls();
        // The 40 placed controls less the two hidden ones. The fixed count also keeps the pair
        // check from passing on an empty list. Rectangles that merely touch do not intersect.
        EXPECT_EQ(shown.size(), 38); // all but the progress bar and the drop highlight
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString();
    }
}

TEST_F(GalleryLayoutTest, TabVisitsTheControlsInTabIndexOrder)
{
    WinGalr& g = galr();
    QStringList order;
    // The focus chain is a ring, so the walk may start at the list and ends when it comes round to
    // it again.
    QWidget* w = g.ListBoxFimg;
    do {
        // The chain also holds the window, labels and the inner widgets of lists and popups; only
        // direct children of the content that accept Tab are kept.
        if (w->focusPolicy() & Qt::TabFocus && w->window() == &g && w->parentWidget() == g.centralWidget())
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != g.ListBoxFimg);
    EXPECT_EQ(order, (QStringList{"ListBoxFimg", "PushButtAddAlb", "PushButtAddDoss", "PushButtAddFich",
                                  "PushButtDelElt", "PushButtDelList", "PopMenuTheme", "TxtFieldTitreGal",
                                  "TxtFieldDossGal", "TxtFieldGrR", "TxtFieldGrC", "TxtFieldThbW", "TxtFieldThbH",
                                  "TxtFieldPctW", "TxtFieldPctH", "PopMenuDpiThb", "PopMenuFmNomThb",
                                  "PopMenuDpiPct", "PopMenuFmNomPct", "CheckBoxImgOrg", "PopMenuDate",
                                  "PopMenuFmNomFich", "CheckBoxOuvNav", "CheckBoxUpdtGal", "PushButtGenerGal",
                                  "CheckBoxCdrVariabl"}));
    // These must refuse focus altogether, by click as well as by Tab, which is stricter than being
    // absent from the order above.
    for (QWidget* never : {static_cast<QWidget*>(g.PushButtPressPapList), static_cast<QWidget*>(g.PushButtSauvAlb),
                           static_cast<QWidget*>(g.PushButtAddPressPap), static_cast<QWidget*>(g.CanvDrag)})
        EXPECT_EQ(never->focusPolicy(), Qt::NoFocus) << never->objectName().toStdString();
}

TEST_F(GalleryLayoutTest, ControlsStartWithTheirDesignValues)
{
    using namespace Localisation;
    WinGalr& g = galr();
    const QStringList densities{"@1x 72 dpi", "@2x 144 dpi", "@3x 216 dpi"};
    const auto rows = [](QComboBox* p) {
        QStringList r;
        for (int i = 0; i < p->count(); ++i)
            r << p->itemText(i);
        return r;
    };
    struct PopupCase {
        QComboBox* popup;
        QStringList rows;
    };
    for (const PopupCase& c : {PopupCase{g.PopMenuDpiThb, densities}, PopupCase{g.PopMenuDpiPct, densities},
                               PopupCase{g.PopMenuDate, PopupMenuDate().split('\n')},
                               PopupCase{g.PopMenuFmNomThb, PopupMenuFormNom().split('\n')},
                               PopupCase{g.PopMenuFmNomPct, PopupMenuFormNom().split('\n')},
                               PopupCase{g.PopMenuFmNomFich, PopupMenuFormNom().split('\n')},
                               PopupCase{g.PopMenuTheme,
                                         {":Gallery Template GridG:", ":Gallery Template ListV:",
                                          ":Gallery Template ListH:"}}}) {
        // Comparing whole lists checks text, order and number of rows at once.
        EXPECT_EQ(rows(c.popup), c.rows) << c.popup->objectName().toStdString();
        EXPECT_EQ(c.popup->currentIndex(), 0);
    }
    // The expected rows above come from the same localised texts as the popups, so a row lost from
    // a text would go unnoticed without these fixed counts.
    EXPECT_EQ(g.PopMenuFmNomFich->count(), 4);
    EXPECT_EQ(g.PopMenuDate->count(), 2);

    EXPECT_TRUE(g.CheckBoxOuvNav->isChecked());
    EXPECT_TRUE(g.CheckBoxUpdtGal->isChecked());
    EXPECT_FALSE(g.CheckBoxImgOrg->isChecked());
    EXPECT_FALSE(g.CheckBoxCdrVariabl->isChecked());
    EXPECT_EQ(g.CheckBoxCdrVariabl->text(), ChBoxCdrVariabl());
    EXPECT_EQ(g.PushButtGenerGal->text(), Btn_GenerGal());
    EXPECT_EQ(g.LabelGrill->text(), StText_Grill());
    EXPECT_TRUE(g.LabelGrill->alignment() & Qt::AlignRight);
    EXPECT_EQ(g.LabelX2->text(), "×");
    QStringList captions;
    for (QPushButton* b : {g.PushButtPressPapList, g.PushButtSauvAlb, g.PushButtAddPressPap, g.PushButtAddAlb,
                           g.PushButtAddDoss, g.PushButtAddFich, g.PushButtDelElt, g.PushButtDelList})
        captions << b->text();
    // One character per button in the order of the loop, from the list-copying button's ⧉ to Ø for
    // PushButtDelList.
    EXPECT_EQ(captions.join(""), "⧉⧈⎆☰ƒ+-Ø");

    // Hidden at creation: the progress bar (at 50 of 100), the drop
    // highlight (also disabled) and the UI-block labels.
    EXPECT_FALSE(g.ProgBarTt->isVisibleTo(&g));
    EXPECT_EQ(g.ProgBarTt->value(), 50);
    EXPECT_EQ(g.ProgBarTt->maximum(), 100);
    EXPECT_FALSE(g.CanvDrag->isVisibleTo(&g));
    EXPECT_FALSE(g.CanvDrag->isEnabled());
    // Without this the loop below would pass on an empty list.
    ASSERT_EQ(g.LabBlockUI.size(), 2);
    for (auto* l : g.LabBlockUI)
        EXPECT_FALSE(l->isVisibleTo(&g));

    // Both timers are off until a generation starts them.
    EXPECT_FALSE(g.TimerThr->isActive());
    // Intervals are in milliseconds.
    EXPECT_EQ(g.TimerThr->interval(), 10);
    EXPECT_FALSE(g.TimerProgBarTt->isActive());
    EXPECT_EQ(g.TimerProgBarTt->interval(), 500);

    // The list's data starts empty.
    EXPECT_EQ(g.NoElt, 0);
    EXPECT_TRUE(g.TabEltImg.isEmpty());
    EXPECT_TRUE(g.TabNomPurg.isEmpty());
}

TEST_F(GalleryLayoutTest, NumberFieldsTakeOnlyDigitsUpToTheirMaskLength)
{
    // Covers both steps: keys that are not digits are dropped while typing, then Return brings the
    // number within the field's limits. "12345" ends as 999 rather than a cut-off 123, "9a9-"
    // leaves 99 unchanged, and "0x7 " leaves 07, which is raised to 10.
    WinGalr& g = galr();
    g.show();
    struct Case {
        QLineEdit* field;
        QString typed;
        QString kept;
    };
    // The keys that get through are held to the field's limits once Return
    // ends the edit.
    for (const Case& c : {Case{g.TxtFieldGrR, "12345", "999"}, Case{g.TxtFieldGrC, "9a9-", "99"},
                          Case{g.TxtFieldThbW, "123456", "1000"}, Case{g.TxtFieldPctH, "0x7 ", "10"}}) {
        {
            // A field never stays empty once edited: start from its design text.
            const QSignalBlocker quiet(c.field);
            // Signals are blocked only for this clearing, so that emptying the field does not
            // count as an edit; the block ends with the braces, before the typing starts.
            c.field->clear();
        }
        QTest::keyClicks(c.field, c.typed);
        QTest::keyClick(c.field, Qt::Key_Return);
        EXPECT_EQ(c.field->text(), c.kept) << c.field->objectName().toStdString();
        c.field->clear();
    }
}

TEST_F(GalleryLayoutTest, OpeningSetsTheTitlesTheSaveTooltipAndTheSortState)
{
    using namespace Localisation;
    WinGalr& g = galr();
    EXPECT_EQ(g.windowTitle(), "Lumarind-" + TitreWinGalr());
    EXPECT_EQ(g.TxtFieldTitreGal->text(), "My Gallery");
    EXPECT_EQ(g.TxtFieldDossGal->text(), "My_Gallery");
    EXPECT_EQ(g.DefLargeColListFimg, "40,130,50,150,150,*,0");

    // The save-list tooltip names the modifier keys by their Linux names; it
    // is kept in the help-tag memory and comes back with the preference.
    const QString tooltip = Menu_FichierSauvAlb() + "\nAlt+Shift " + Menu_FichierLtxtAbs() + "\nShift "
                            + Menu_FichierLtxtNat() + "\nAlt " + Menu_FichierLtxtShl() + "\nMeta "
                            + Menu_FichierLtxtUrl();
    EXPECT_TRUE(HelpTagMemory<WinGalr>::elements().contains(tooltip));
    // The flag is global and outlives the test, so it is saved here and restored at the end.
    const bool before = Fncts::AffHelpTag;
    Fncts::AffHelpTag = true;
    // Changing the flag alone does not touch the widgets; this call applies it, and so follows
    // each change.
    g.AffMasqHelpTag({}, {});
    EXPECT_EQ(g.PushButtSauvAlb->toolTip(), tooltip);
    EXPECT_EQ(g.PushButtGenerGal->toolTip(), Btn_GenerGal_HT());
    Fncts::AffHelpTag = false;
    g.AffMasqHelpTag({}, {});
    EXPECT_EQ(g.PushButtSauvAlb->toolTip(), "");
    Fncts::AffHelpTag = before;
    // Brings the tooltips back in line with the restored flag, as the window may be used again by
    // later tests.
    g.AffMasqHelpTag({}, {});
}
