// The gallery window's layout: its controls, their places, locks and tab
// order, and the design values its opening gives them.
#include "gallery/window/win_galr.h"

#include "appcore/app.h"
#include "appcore/menu_bar.h"
#include "gallery/model/gallery_names.h"
#include "gallery/window/list_box_fimg.h"
#include "shared/widgets/named_timer.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/long_job.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/edge_locks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Combined with | in the place calls below; two opposite locks together, such as L | R, make a
// control stretch with the window.
constexpr int L = EdgeLocks::LockLeft;
constexpr int T = EdgeLocks::LockTop;
constexpr int R = EdgeLocks::LockRight;
constexpr int B = EdgeLocks::LockBottom;

QLabel* label(const QString& text, Qt::Alignment alignment)
{
    auto* l = new QLabel(text);
    l->setAlignment(alignment | Qt::AlignVCenter);
    return l;
}

// A settings field that takes up to `digits` digits.
QLineEdit* numberField(int digits)
{
    auto* f = new QLineEdit;
    // The pattern also matches no digits at all, so the field can be emptied: numberField(4) takes
    // anything from nothing to 9999 and stops a fifth digit. It filters the user's input only; a
    // setText from the program is not held back by it. The field is the validator's parent and
    // deletes it.
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), f));
    return f;
}

QComboBox* popup(const QStringList& rows)
{
    auto* p = new QComboBox;
    p->addItems(rows);
    p->setCurrentIndex(0);
    return p;
}

QPushButton* button(const QString& caption, const QString& tooltip)
{
    auto* b = new QPushButton(caption);
    b->setToolTip(tooltip);
    return b;
}

// The state is set before anything is connected to the box, so no handler runs for it.
QCheckBox* checkBox(const QString& caption, bool value)
{
    auto* c = new QCheckBox(caption);
    c->setChecked(value);
    return c;
}

} // namespace

// The control pointers hold no usable value until createControls has run, and Event_Opening works
// through them, so it has to stay after it.
WinGalr::WinGalr()
{
    setObjectName("WinGalr");
    setWindowTitle(Localisation::Txt_Attente());
    setMaximumSize(32000, 32000);
    setCentralWidget(new QWidget(this));
    // The menu bar is made here, ahead of the resize below, which has to count its height.
    MenuBar1::instance().carry(this, menuBar());
    // The smallest width equals the design width, so the content never gets narrower than drawn;
    // its height may drop from 500 to 409.
    centralWidget()->setMinimumSize(kMinimumSize);
    // The rectangles in createControls are drawn for this area, so the size and the rectangles
    // have to change together.
    lockEdges(kDesignSize);
    createControls();
    bindListButtons();
    bindListDrops();
    bindListExchange();
    bindSettingsFields();
    bindGeneration();
    // The design size is the content's: the menu bar comes on top of it.
    layout()->activate();
    // The difference is whatever surrounds the content. With a menu bar 22 pixels high it is 0 by
    // 22, and the window becomes 748 by 522 around a content of 748 by 500.
    resize(kDesignSize + (size() - centralWidget()->size()));
    Event_Opening();
}

// Each place call gives a control its object name, its rectangle (left, top, width, height), its
// locks and its rank in the tab order, or kNoFocus. The rank is independent of the order of
// creation: PushButtAddAlb is made after PushButtAddDoss but ranks 5 against 6. A new control
// needs a rank of its own.
void WinGalr::createControls()
{
    using namespace Localisation;
    const Qt::Alignment right = Qt::AlignRight;

    makeLabBlockUI();

    // The member hides the class of the same name, hence the leading :: on the type. The list is
    // locked on all four sides while the controls below it keep to the bottom edge, so it absorbs
    // a change of height: at the minimum, 91 pixels less, it shrinks from 153 to 62.
    ListBoxFimg = place(new ::ListBoxFimg, "ListBoxFimg", {20, 14, 708, 153}, L | T | R | B, 1);
    connect(ListBoxFimg, &::ListBoxFimg::cellPressed, this, [this](int row, int) { ListBoxFimg_CellPressed(row); });
    PushButtAddDoss = place(button("ƒ", Menu_FichierAddDoss()), "PushButtAddDoss", {615, 172, 26, 20}, R | B, 6);
    PushButtAddFich = place(button("+", Menu_FichierAddFich()), "PushButtAddFich", {644, 172, 26, 20}, R | B, 7);
    PushButtDelElt = place(button("-", Btn_Del_HT()), "PushButtDelElt", {673, 172, 26, 20}, R | B, 8);
    PushButtDelList = place(button("Ø", Btn_DelList_HT()), "PushButtDelList", {702, 172, 26, 20}, R | B, 9);
    LabelGrill = place(label(StText_Grill(), right), "LabelGrill", {20, 300, 190, 20}, L | B, 13);
    // Fields are 22 high and labels 20, so a field starts one pixel higher to share its label's
    // middle: 299 + 11 and 300 + 10 both give 310. This field stands to the right of TxtFieldGrR
    // and follows it in the tab order, though it is made first.
    TxtFieldGrC = place(numberField(4), "TxtFieldGrC", {312, 299, 80, 22}, L | B, 23);
    TxtFieldGrR = place(numberField(4), "TxtFieldGrR", {215, 299, 80, 22}, L | B, 22);
    // Both density popups take these rows, so in either one row k stands for k + 1 times 72 dpi;
    // row 2 is 216.
    const QStringList densities{"@1x 72 dpi", "@2x 144 dpi", "@3x 216 dpi"};
    PopMenuDpiThb = place(popup(densities), "PopMenuDpiThb", {404, 332, 110, 20}, L | B, 28);
    LabelX1 = place(label("×", Qt::AlignHCenter), "LabelX1", {296, 300, 15, 20}, L | B, 16);
    LabelX2 = place(label("×", Qt::AlignHCenter), "LabelX2", {296, 332, 15, 20}, L | B, 17);
    LabelThumb = place(label(StText_Thumb(), right), "LabelThumb", {20, 332, 190, 20}, L | B, 14);
    TxtFieldThbW = place(numberField(5), "TxtFieldThbW", {215, 331, 80, 22}, L | B, 24);
    TxtFieldThbH = place(numberField(5), "TxtFieldThbH", {312, 331, 80, 22}, L | B, 25);
    LabelX3 = place(label("×", Qt::AlignHCenter), "LabelX3", {296, 364, 15, 20}, L | B, 18);
    LabelPict = place(label(StText_Pict(), right), "LabelPict", {20, 364, 190, 20}, L | B, 15);
    TxtFieldPctW = place(numberField(5), "TxtFieldPctW", {215, 363, 80, 22}, L | B, 26);
    TxtFieldPctH = place(numberField(5), "TxtFieldPctH", {312, 363, 80, 22}, L | B, 27);
    CheckBoxOuvNav = place(checkBox(ChBoxOuvNav(), true), "CheckBoxOuvNav", {20, 428, 275, 20}, L | B, 37);
    PushButtGenerGal = place(button(Btn_GenerGal(), Btn_GenerGal_HT()), "PushButtGenerGal", {574, 460, 154, 20},
                           R | B, 41);
    LabelTitreGal = place(label(StText_TitreGal(), right), "LabelTitreGal", {20, 236, 190, 20}, L | B, 11);
    TxtFieldTitreGal = place(new QLineEdit(Txt_Attente()), "TxtFieldTitreGal", {215, 235, 299, 22}, L | B, 20);
    PopMenuTheme = place(popup({":Gallery Template GridG:", ":Gallery Template ListV:", ":Gallery Template ListH:"}),
                       "PopMenuTheme", {215, 204, 299, 20}, L | B, 19);
    // Runs in the middle of the creation: the controls made further down have no valid pointer
    // yet, so nothing executed directly in this call may touch them.
    bindTemplatePopup();
    LabelTheme = place(label(StText_Theme(), right), "LabelTheme", {20, 204, 190, 20}, L | B, 10);
    PushButtAddAlb = place(button("☰", Menu_FichierAddAlb()), "PushButtAddAlb", {586, 172, 26, 20}, R | B, 5);
    PushButtPressPapList = place(button("⧉", Btn_PressPapList_HT()), "PushButtPressPapList", {20, 172, 26, 20},
                               L | B, kNoFocus);
    PushButtAddPressPap = place(button("⎆", Btn_AddPressPap_HT()), "PushButtAddPressPap", {557, 172, 26, 20},
                              R | B, kNoFocus);
    CheckBoxImgOrg = place(checkBox(ChBoxImgOrg(), false), "CheckBoxImgOrg", {20, 396, 275, 20}, L | B, 32);
    CheckBoxImgOrg->setToolTip(ChBoxImgOrg_HT());
    PopMenuDpiPct = place(popup(densities), "PopMenuDpiPct", {404, 364, 110, 20}, L | B, 30);
    // The rows come as one text with a line feed between them. The split keeps empty parts, so a
    // line feed at the end of that text would add a blank row.
    PopMenuDate = place(popup(PopupMenuDate().split('\n')), "PopMenuDate", {312, 396, 202, 20}, L | B, 33);
    TimerThr = namedTimer(this, "TimerThr", 10);
    ThreadGal = new LongJob(this);
    ThreadGal->setObjectName("ThreadGal");
    PushButtSauvAlb = place(button("⧈", Txt_Attente()), "PushButtSauvAlb", {49, 172, 26, 20}, L | B, kNoFocus);
    CheckBoxUpdtGal = place(checkBox(ChBoxUpdtGal(), true), "CheckBoxUpdtGal", {574, 428, 154, 20}, R | B, 38);
    CheckBoxUpdtGal->setToolTip(ChBoxUpdtGal_HT());
    // The bar ends at 562, 12 pixels before PushButtGenerGal on the same line.
    ProgBarTt = place(new QProgressBar, "ProgBarTt", {20, 460, 542, 20}, L | R | B, 42);
    ProgBarTt->setRange(0, 100);
    ProgBarTt->setValue(50);
    ProgBarTt->setTextVisible(false);
    ProgBarTt->hide();
    TimerProgBarTt = namedTimer(this, "TimerProgBarTt", 500);
    LabelDossGal = place(label(StText_DossGal(), right), "LabelDossGal", {20, 266, 190, 20}, L | B, 12);
    // This first text is set before the connection below exists, so it does not pass through the
    // handler; Event_Opening replaces it.
    TxtFieldDossGal = place(new QLineEdit(Txt_Attente()), "TxtFieldDossGal", {215, 265, 299, 22}, L | B, 21);
    // Kept purged on every change, the program's own ones included.
    connect(TxtFieldDossGal, &QLineEdit::textChanged, this, &WinGalr::TxtFieldDossGal_TextChanged);
    // One set of rows serves the three name-format popups, so a row index means the same format in
    // each.
    const QStringList nameFormats = PopupMenuFormNom().split('\n');
    PopMenuFmNomThb = place(popup(nameFormats), "PopMenuFmNomThb", {526, 332, 202, 20}, L | B, 29);
    PopMenuFmNomThb->setToolTip(PopupMenuFmNomThb_HT());
    // Made after the list, so that it lies above it when AffCanvDrag lays it over the list.
    CanvDrag = place(new Canvas, "CanvDrag", {0, 18, 16, 16}, L | T, kNoFocus);
    CanvDrag->setEnabled(false);
    CanvDrag->hide();
    PopMenuFmNomPct = place(popup(nameFormats), "PopMenuFmNomPct", {526, 364, 202, 20}, L | B, 31);
    PopMenuFmNomPct->setToolTip(PopupMenuFmNomPct_HT());
    PopMenuFmNomFich = place(popup(nameFormats), "PopMenuFmNomFich", {526, 396, 202, 20}, L | B, 34);
    PopMenuFmNomFich->setToolTip(PopupMenuFmNomFich_HT());
    CheckBoxCdrVariabl = place(checkBox(ChBoxCdrVariabl(), false), "CheckBoxCdrVariabl", {404, 300, 324, 20}, L | B,
                             43);
    CheckBoxCdrVariabl->setToolTip(ChBoxCdrVariabl_HT());

    // Stays after the last place call, so that every control's rank is known by then.
    applyTabOrder();
    // The list's headings come next, so that a column is sorted from the keyboard.
    QWidget::setTabOrder(ListBoxFimg, ListBoxFimg->header());
}

void WinGalr::Event_Opening()
{
    using namespace Localisation;
    setWindowTitle(QStringLiteral("Lumarind-") + TitreWinGalr());
    // One line for a plain press, then one for each key held during it.
    PushButtSauvAlb->setToolTip(QStringList{Menu_FichierSauvAlb(), "Alt+Shift " + Menu_FichierLtxtAbs(),
                                            "Shift " + Menu_FichierLtxtNat(), "Alt " + Menu_FichierLtxtShl(),
                                            "Meta " + Menu_FichierLtxtUrl()}
                                    .join('\n'));
    TxtFieldTitreGal->setText(Fncts::NrmStgEnc(GalleryNames::kMyGallery));
    // FolderName normalises the title, folds accents and spaces, drops what is not web-safe and
    // cuts the result at 50 characters: "Été à Nice" would give "Ete_a_Nice". nameGallery fills
    // the same two fields when a first add names the gallery.
    TxtFieldDossGal->setText(GalleryNames::FolderName(GalleryNames::kMyGallery));
    // Has to be read before loadSettings can apply stored widths, or the design widths would be
    // lost.
    DefLargeColListFimg = ListBoxFimg->ColumnWidths();
    // The number column in ascending order shows the elements as they were added. Direction,
    // sorting column and marked heading are set separately and have to agree. Nothing is sorted
    // here, since the list is still empty; finishAdd sorts it once the count changes.
    ListBoxFimg->setColumnSortDirection(::ListBoxFimg::kNumberColumn, Qt::AscendingOrder);
    ListBoxFimg->SortingColumn = ::ListBoxFimg::kNumberColumn;
    ListBoxFimg->setHeadingIndex(::ListBoxFimg::kNumberColumn);
    ListBoxFimg->setFocus();
    // Without a preferences folder (a start-up that failed) there is none.
    DossModGal = Fncts::DossierPref.isNil() ? FolderItem()
                                            : Fncts::DossierPref.resolved().child("ModelGallery").resolved();
    AffMasqHelpTag({}, {});
}
