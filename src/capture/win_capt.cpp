/*
 * Builds the capture viewer's window, sets its starting state and answers whether it may close.
 * The constructor sizes the content first, creates the controls, binds the handlers of each
 * concern and runs Event_Opening last, because the control pointers hold nothing usable before
 * createControls. The control rectangles are written for the design size, and the edge locks carry
 * them over to other window sizes. On closing, Event_CancelClosing hands App a callback to
 * DdeSauvImgAvQuit, where true means stay open; that answer rests on the shared Fncts::DrapMenu
 * and on DrapSauverImg.
 */
#include "capture/win_capt.h"

#include "appcore/app.h"
#include "appcore/menu_bar.h"
#include "capture/capture_run.h"
#include "appcore/prefs_format.h"
#include "shared/widgets/named_timer.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/long_job.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/edge_locks.h"
#include "shared/widgets/up_down_arrows.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {

// The tool rows hang from the bottom edge, the save group from the right one as well; only the
// view is locked on all four sides and so takes up the window's growth.
constexpr int kLeftBottom = EdgeLocks::LockLeft | EdgeLocks::LockBottom;
constexpr int kRightBottom = EdgeLocks::LockRight | EdgeLocks::LockBottom;
constexpr int kAllEdges = EdgeLocks::LockLeft | EdgeLocks::LockTop | EdgeLocks::LockRight | EdgeLocks::LockBottom;

// Colours are fixed to black on white whatever the system theme. The field comes back without a
// parent, so the caller has to give it one.
QLineEdit* textField(bool editable, Qt::Alignment align)
{
    auto* field = new QLineEdit(QStringLiteral("Test Align"));
    QPalette pal = field->palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    field->setPalette(pal);
    field->setReadOnly(!editable);
    field->setAlignment(align | Qt::AlignVCenter);
    return field;
}

// Captions contain symbols outside ASCII, hence the UTF-8 decoding. With autoDefault off, Return
// on a focused button does not click it.
QPushButton* button(const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption));
    b->setAutoDefault(false);
    return b;
}

} // namespace

WinCapt::WinCapt()
{
    setObjectName("WinCapt");
    setWindowTitle(Localisation::Txt_Attente());
    MenuBar1::instance().carry(this, menuBar());
    auto* content = new QWidget(this);
    setCentralWidget(content);
    content->setMinimumSize(kMinSize);
    content->setMaximumSize(kMaxSize);
    // The rectangles in createControls are measured against this size: the view's 20 + 670 leaves
    // a margin of 20 in the width of 710.
    lockEdges(kDesignSize);
    resizeContent(kDesignSize);
    createControls();
    setTooltips();
    applyTabOrder();
    connectView();
    connectScale();
    connectCrop();
    connectKeys();
    connectName();
    connectFiles();
    connectColour();
    connectTurns();
    connectDrop();
    // Bound here because createControls makes the job. A result of another type would arrive as a
    // default-built ProgramEnd, as QVariant::value does not fail.
    connect(captureHelperJob, &LongJob::finished, this, [](const QVariant& end) {
        CaptureRun::takeIn(end.value<LongJob::ProgramEnd>());
    });
    Event_Opening();
}

void WinCapt::resizeContent(QSize size)
{
    // A native menu bar takes no room in the window. Otherwise its height depends on the width,
    // since entries can wrap: a bar of 22 makes 710 x 500 a window of 710 x 522. qMax keeps a
    // negative answer from shrinking the window.
    const int bar = menuBar()->isNativeMenuBar() ? 0 : menuBar()->heightForWidth(size.width());
    resize(size.width(), size.height() + qMax(0, bar));
    // Hidden, the window would lay out its content only when shown.
    centralWidget()->resize(size);
}

void WinCapt::InitCoulCapt()
{
    // The field is only borrowed to carry the colour code. It is read before DebutCapt because it
    // is also the dimension read-out, which the viewer rewrites; the empty FolderItem then gives
    // the empty view.
    WC_RectColor = Prefs::carriedColour(TxtFieldDim->text());
    CanvSelColRect->update();
    DebutCapt(FolderItem(), false, false);
}

// Tab indexes follow the layout: the view, then each row from the left.
void WinCapt::createControls()
{
    QWidget* c = centralWidget();
    UpDownArowDpi = place(new UpDownArrows(c), "UpDownArowDpi", {286, 427, 13, 23}, kLeftBottom);
    UpDownArowDim = place(new UpDownArrows(c), "UpDownArowDim", {471, 427, 13, 23}, kLeftBottom);
    TxtFieldEch = place(textField(true, Qt::AlignRight), "TxtFieldEch", {20, 427, 48, 22}, kLeftBottom, 1);
    UpDownArowEch = place(new UpDownArrows(c), "UpDownArowEch", {71, 427, 13, 23}, kLeftBottom);
    PushButtCentrImg = place(button("⚀"), "PushButtCentrImg", {115, 428, 26, 20}, kLeftBottom, 3);
    PushButtCrop = place(button("✄"), "PushButtCrop", {133, 460, 33, 20}, kLeftBottom, 14);
    TxtFieldCrop = place(textField(false, Qt::AlignRight), "TxtFieldCrop", {20, 459, 110, 22}, kLeftBottom, 13);
    PushButtSaveFich = place(new QPushButton(Localisation::Menu_CaptEnreg(), c), "PushButtSaveFich",
                             {580, 460, 110, 20}, kRightBottom, 19);
    // Set by hand, as this button has a translated caption and does not come from button().
    PushButtSaveFich->setAutoDefault(false);
    PopMenuTypImg = place(new QComboBox(c), "PopMenuTypImg", {507, 460, 70, 20}, kRightBottom, 18);
    // Both order and wording matter: the preferences keep the row's index, while a save chooses
    // its format by the row's text.
    PopMenuTypImg->addItems({"Png", "Jpeg", "Bmp", "Tiff", "Gif"});
    PopMenuTypImg->setCurrentIndex(0);
    TxtFieldNomSauv = place(textField(true, Qt::AlignLeft), "TxtFieldNomSauv", {304, 459, 200, 22}, kRightBottom, 17);
    TxtFieldNomSauv->setText(QStringLiteral("Test pour alignement"));
    PushButtEffCadrCrop = place(button("∅"), "PushButtEffCadrCrop", {169, 460, 26, 20}, kLeftBottom, 15);
    PushButtEchDef = place(button("1"), "PushButtEchDef", {87, 428, 25, 20}, kLeftBottom, 2);
    PushButtDpiDef = place(button("⊗"), "PushButtDpiDef", {302, 428, 26, 20}, kLeftBottom, 5);
    PushButtDimDef = place(button("1"), "PushButtDimDef", {487, 428, 26, 20}, kLeftBottom, 7);
    TxtFieldDpi = place(textField(false, Qt::AlignRight), "TxtFieldDpi", {157, 427, 126, 22}, kLeftBottom, 4);
    TxtFieldDim = place(textField(false, Qt::AlignRight), "TxtFieldDim", {342, 427, 126, 22}, kLeftBottom, 6);
    PushButtSymAxeH = place(button("—"), "PushButtSymAxeH", {556, 428, 26, 20}, kLeftBottom, 9);
    PushButtSymAxeV = place(button("I"), "PushButtSymAxeV", {527, 428, 26, 20}, kLeftBottom, 8);
    PushButtRotC = place(button("⤸"), "PushButtRotC", {614, 428, 26, 20}, kLeftBottom, 11);
    PushButtRotD = place(button("⤼"), "PushButtRotD", {643, 428, 26, 20}, kLeftBottom, 12);
    PushButtRotG = place(button("⤽"), "PushButtRotG", {585, 428, 26, 20}, kLeftBottom, 10);
    PushButtSelColRect = place(button(""), "PushButtSelColRect", {209, 460, 36, 20}, kLeftBottom, 16);
    // Created after its button so that it lies above it; this rectangle is provisional,
    // Event_Opening computes the final one from the button.
    CanvSelColRect = place(new Canvas(c), "CanvSelColRect", {252, 462, 33, 18}, kLeftBottom);

    // Spans 411 to 431, so while shown it covers the top of the upper row's fields, which were
    // created before it; the view, created later and ending at 414, lies over its first 3 points.
    ProgBarCalcul = place(new QProgressBar(c), "ProgBarCalcul", {193, 411, 324, 20}, kLeftBottom);
    ProgBarCalcul->setRange(0, 100);
    ProgBarCalcul->setValue(50);
    ProgBarCalcul->setTextVisible(false);
    ProgBarCalcul->hide();

    CanvImg = place(new Canvas(c), "CanvImg", {20, 20, 670, 394}, kAllEdges, 0);
    // The view's keys arrive only while it has the focus, which it must therefore accept from both
    // a click and Tab.
    CanvImg->setFocusPolicy(Qt::StrongFocus);

    ThreadPivotImg = new LongJob(this, &Fncts::FnctsPivImgNbre);
    ThreadPivotImg->setObjectName("ThreadPivotImg");
    ThreadPivotImg->setThreadPriority(QThread::HighPriority);
    captureHelperJob = new LongJob(this);
    captureHelperJob->setObjectName("captureHelperJob");

    makeLabBlockUI();

    // Being single shot, it fires once for each start; a mode that is to last longer needs it
    // started again.
    TimerKeyDown = namedTimer(this, "TimerKeyDown", 200, true);

    CanvDrag = place(new Canvas(c), "CanvDrag", {0, 18, 16, 16}, 0);
    CanvDrag->setEnabled(false);
    CanvDrag->hide();
}

void WinCapt::setTooltips()
{
    using namespace Localisation;
    PushButtCentrImg->setToolTip(Btn_CentrImg_HT());
    PushButtCrop->setToolTip(Btn_Crop_HT());
    PushButtSaveFich->setToolTip(Btn_SaveFich_HT());
    PushButtEffCadrCrop->setToolTip(Btn_EffCadrCrop_HT());
    PushButtEchDef->setToolTip(Btn_EchDef_HT());
    PushButtDpiDef->setToolTip(Btn_DpiDef_HT());
    PushButtDimDef->setToolTip(Btn_DimDef_HT());
    for (QPushButton* b : {PushButtSymAxeH, PushButtSymAxeV})
        b->setToolTip(Btn_SymAxeVH_HT());
    for (QPushButton* b : {PushButtRotC, PushButtRotD, PushButtRotG})
        b->setToolTip(Btn_RotatImg_HT());
    PushButtSelColRect->setToolTip(Btn_SelCoul_HT());
}

void WinCapt::Event_Opening()
{
    setWindowTitle(QStringLiteral("Lumarind-") + Localisation::TitreWinCapt());
    CanvImg->setAcceptDrops(true);
    // The field and its fallback are emptied together, else an empty field would still save under
    // the earlier name.
    TxtFieldNomSauv->clear();
    MemDefNomSauv.clear();
    DrapSauverImg = false;
    ActCanvImg = 0;
    DrapHitImgDest = false;
    NoHitRect = 0;
    // Must stay ascending, as stepEch goes to the neighbouring entry: from 1 a step up gives 1.5,
    // a step down 0.75. The last entry is also the upper limit of the scale. The array has 19
    // places, and a shorter list would leave zeros at its end.
    TabEch = {0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8, 10, 15, 20, 30};
    // The swatch sits inside its button, leaving the button's edge visible.
    const QRect b = PushButtSelColRect->geometry();
    // The button at 209, 460 of 36 x 20 gives a swatch at 213, 464 of 28 x 14.
    // PushButtSelColRect_Pressed places its picker with the same insets, so change both together.
    edgeLocks()->moveTo(CanvSelColRect, QRect(b.left() + 4, b.top() + 4, b.width() - 8, b.height() - 6));
    AffMasqHelpTag({}, {});
}

bool WinCapt::Event_CancelClosing(bool appQuitting)
{
    return App::instance().cancelDocWindowClose(QStringLiteral("WinCapt"), appQuitting,
                                                [this] { return DdeSauvImgAvQuit(); });
}

bool WinCapt::DdeSauvImgAvQuit()
{
    // While the program is busy no question is put: the beep and true simply refuse the quit.
    if (!Fncts::DrapMenu) {
        Fncts::BeepNbT(1);
        return true;
    }
    if (!DrapSauverImg)
        return false;
    Fncts::BeepNbT(1);
    const qint16 answer = Fncts::MyDialogBox(Localisation::Txt_ImgNonSauv(), QString(), Localisation::Btn_NePasQuit(),
                                             Localisation::Btn_Quit(), QString(), 0, nullptr, true, {}, 2);
    // Only a click on Quit drops the picture: a question closed any other way
    // keeps it and the program.
    const bool stay = answer != 2;
    // Quit also clears the unsaved mark, so a second call during the same quit returns false
    // without asking again; any other answer leaves the mark set.
    DrapSauverImg = stay;
    if (stay)
        App::instance().MngFenetr(QStringLiteral("WinCapt"), 0, true, false);
    return stay;
}
