/*
 * Builds the palette window and keeps its height, disclosure triangle and CanvAppFront in step.
 * The constructor sets the size limits, then creates the controls before the tab order and the
 * veil connections. A resize by the user snaps to the collapsed or expanded height and sets the
 * triangle; a change of the triangle resizes the window. Both paths share Fncts::AinitProg, which
 * must be true for snapping and is lowered while the triangle drives the resize. Key presses go to
 * Event_KeyDown before Qt's own handling.
 */
#include "mainwin/win_main.h"

#include "appcore/app.h"
#include "appcore/menu_bar.h"
#include "shared/update_check.h"
#include "platform/bounded_network.h"
#include "shared/colour_button.h"
#include "shared/widgets/named_timer.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/disclosure_triangle.h"
#include "shared/widgets/segmented_button.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QWindowStateChangeEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// The read-outs: fixed black text, right-aligned, until the veil writes them.
QLabel* readOut(int pointSize)
{
    auto* label = new QLabel(Localisation::Txt_Attente());
    QFont f = label->font();
    f.setPointSize(pointSize);
    label->setFont(f);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette pal = label->palette();
    // WindowText is the role a label draws its text with, so the read-outs stay black whatever the
    // theme's text colour.
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    return label;
}

void setPointSize(QWidget* w, int pointSize)
{
    QFont f = w->font();
    f.setPointSize(pointSize);
    w->setFont(f);
}

} // namespace

void WinMain::madeAsInstance()
{
    // The opening work is kept out of the constructor, so a window can be built without running it
    // when runsOpening is false.
    if (runsOpening)
        Event_Opening();
}

WinMain::WinMain()
    : WindowBase(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName("WinMain");
    setWindowTitle(Localisation::Txt_Attente());
    resize(kWidth, kMaxHeight);
    // Equal minimum and maximum widths fix the width. The two height limits also serve as the
    // collapsed and expanded heights, which the resize code reads back through minimumHeight() and
    // maximumHeight().
    setMinimumSize(kWidth, kMinHeight);
    setMaximumSize(kWidth, kMaxHeight);
    createControls();
    applyTabOrder();
    connectVeilControls();
    MenuBar1::instance().carry(this, nullptr);
}

void WinMain::createControls()
{
    using namespace Localisation;

    // Every control is reached with Tab, the veil toggle last, so that the
    // veil can be shown without the mouse.
    SegButtFront = place(new SegmentedButton(this), "SegButtFront", {0, 0, 24, 24}, kLeftTop, 11);
    SegButtFront->addSegment(QStringLiteral("⧈"), 24);
    SegButtFront->sizeToFit();
    SegButtFront->setToolTip(Btn_AppFront_HT());

    PushButtSelColRect = place(new QPushButton(this), "PushButtSelColRect", {140, 55, 24, 16}, kLeftTop, 10);
    PushButtSelColRect->setToolTip(Btn_SelCoul_HT());

    PushButtImgFd = place(new QPushButton(QStringLiteral("⎈"), this), "PushButtImgFd", {24, 1, 24, 20}, kLeftTop, 6);
    setPointSize(PushButtImgFd, 9);
    PushButtImgFd->setToolTip(Btn_ImgFond_HT());

    SliderTransp = place(new QSlider(Qt::Horizontal, this), "SliderTransp", {5, 39, 120, 23}, kLeftTop, 0);
    SliderTransp->setRange(10, 100); // the design value 1 lies below the range: Qt keeps 10
    SliderTransp->setValue(1);
    SliderTransp->setSingleStep(1);
    SliderTransp->setPageStep(20);
    // With tracking on, the slider reports its value during a drag, not only at its release.
    SliderTransp->setTracking(true);
    SliderTransp->setTickPosition(QSlider::NoTicks);
    SliderTransp->setToolTip(SliderTransp_HT());

    StTextCoordMouse = place(readOut(10), "StTextCoordMouse", {50, 5, 55, 14}, kLeftTop, 1);
    StTextPCentTransp = place(readOut(9), "StTextPCentTransp", {139, 39, 26, 14}, kLeftTop, 2);
    StTextTaillRect = place(readOut(10), "StTextTaillRect", {110, 5, 55, 14}, kLeftTop, 3);
    StTextTaillRect->setToolTip(StTxtTaillRect_HT());

    DisclosTriang = place(new DisclosureTriangle(this), "DisclosTriang", {2, 21, 18, 14}, kLeftTop, 4);
    connect(DisclosTriang, &DisclosureTriangle::valueChanged, this, &WinMain::DisclosTriang_ValueChanged);

    CheckBoxLcLoupe = place(new QCheckBox(ChBoxLcLoupe(), this), "CheckBoxLcLoupe", {5, 65, 152, 20}, kLeftTop, 5);
    setPointSize(CheckBoxLcLoupe, 10);
    CheckBoxLcLoupe->setToolTip(ChBoxLcLoupe_HT());

    StTextDiagRect = place(readOut(10), "StTextDiagRect", {110, 19, 55, 14}, kLeftTop, 7);
    StTextDiagRect->setToolTip(StTxtDiagRect_HT());
    StTextAngRect = place(readOut(10), "StTextAngRect", {50, 19, 55, 14}, kLeftTop, 8);
    StTextAngRect->setToolTip(StTxtAngRect_HT());

    TimerVerMaJ = namedTimer(this, "TimerVerMaJ", 1);
    connect(TimerVerMaJ, &QTimer::timeout, this, &WinMain::TimerVerMaJ_Action);

    CheckBoxQtLoupe = place(new QCheckBox(ChBoxQtLoupe(), this), "CheckBoxQtLoupe", {18, 85, 139, 20}, kLeftTop, 9);
    setPointSize(CheckBoxQtLoupe, 10);
    CheckBoxQtLoupe->setToolTip(ChBoxQtLoupe_HT());

    CanvAppFront = place(new Canvas(this), "CanvAppFront", {0, 104, 170, 112});
    CanvAppFront->setEnabled(false);

    CanvSelColRect = place(new Canvas(this), "CanvSelColRect", {20, 22, 31, 17});
    // The canvas is a child of this window, so the captured `this` outlives the callback.
    CanvSelColRect->onPaint = [this](QPainter& g) { CanvSelColRect_Paint(g); };
    CanvSelColRect->setClickThrough(true);

    TimerQuit = namedTimer(this, "TimerQuit", 10);
    connect(TimerQuit, &QTimer::timeout, this, &WinMain::TimerQuit_Action);
    TimerAct = namedTimer(this, "TimerAct", 10);
    connect(TimerAct, &QTimer::timeout, this, &WinMain::TimerAct_Action);

    makeLabBlockUI();

    URLCnctVerMaJ = new Platform::BoundedNetwork(UpdateCheck::kMaxHeadBytes, UpdateCheck::kMaxNoticeBytes, this);
    URLCnctVerMaJ->setObjectName("URLCnctVerMaJ");
    // Redirects are not followed automatically: a redirect answer comes back as the reply itself,
    // for the calling code to judge.
    URLCnctVerMaJ->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void WinMain::EnableControls(bool f)
{
    SegButtFront->setEnabled(f);
    PushButtImgFd->setEnabled(f);
    DisclosTriang->setEnabled(f);
    SliderTransp->setEnabled(f);
    PushButtSelColRect->setEnabled(f);
    // The colour swatch is hidden rather than disabled, unlike the other controls here.
    CanvSelColRect->setVisible(f);
    CheckBoxLcLoupe->setEnabled(f);
    // This box depends on the other one: enabling the controls leaves it disabled while
    // CheckBoxLcLoupe is unchecked.
    CheckBoxQtLoupe->setEnabled(f && CheckBoxLcLoupe->isChecked());
}

// The button's selected segment is itself the on/off state; index 0 is the one segment
// createControls adds.
bool WinMain::veilSegmentSelected() const { return SegButtFront->isSelected(0); }

bool WinMain::event(QEvent* event)
{
    // Ahead of the focus move, so that Tab reaches the handler too.
    if (event->type() == QEvent::KeyPress && Event_KeyDown(static_cast<QKeyEvent*>(event)->text()))
        return true;
    // A key that Event_KeyDown declines still gets the usual handling, so Tab can move the focus.
    return WindowBase::event(event);
}

void WinMain::DisclosTriang_ValueChanged()
{
    const bool wasInit = Fncts::AinitProg;
    Fncts::AinitProg = false; // the resize below must not snap
    resize(width(), DisclosTriang->value() ? maximumHeight() : minimumHeight());
    App::instance().keepPaletteTriangle();
    // Event_Resized returns early while the flag is down, so the canvas height has to be set here.
    CanvAppFront->resize(CanvAppFront->width(), height());
    // Puts back the earlier value rather than true: if snapping was already off, it must stay off.
    Fncts::AinitProg = wasInit;
}

void WinMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Event_Resized();
}

// Snaps the window to the nearer of its two heights. With limits of 40 and 110 the midpoint would
// be 75, so a height of 76 expands and 75 collapses. Nothing is snapped while AinitProg is false.
void WinMain::Event_Resized()
{
    if (!Fncts::AinitProg)
        return;
    const double midpoint = (maximumHeight() + minimumHeight()) / 2.0;
    const bool expand = height() > midpoint;
    // This may bring a nested resize event. That pass finds the height already at its limit and
    // asks for the same size, which sends no further event, so the recursion ends.
    resize(width(), expand ? maximumHeight() : minimumHeight());
    // Set after the resize, so a handler reacting to the new value finds the window already at the
    // matching height.
    if (DisclosTriang->value() != expand)
        DisclosTriang->setValue(expand);
    CanvAppFront->resize(CanvAppFront->width(), height());
}

void WinMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        // The old state is needed to recognise a restore: a change such as maximizing a normal
        // window runs neither handler.
        if (isMinimized())
            Event_Minimized();
        else if (old & Qt::WindowMinimized)
            Event_Restored();
    }
    QWidget::changeEvent(event);
}

void WinMain::Event_Minimized() { DpMinimized = true; }

void WinMain::Event_Restored()
{
    // Makes the current width the upper limit again after the window returns.
    setMaximumWidth(width());
    DpMinimized = false;
}

// DpMinimized is not touched here: showNormal changes the window state, and changeEvent then runs
// Event_Restored, which clears it.
void WinMain::Restore() { showNormal(); }

// Size and colour are read at each paint, so a new WT_RectColor shows only once the canvas is
// repainted.
void WinMain::CanvSelColRect_Paint(QPainter& g) { ColourButton::paint(g, CanvSelColRect->size(), WT_RectColor); }
