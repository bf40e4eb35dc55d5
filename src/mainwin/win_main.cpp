#include "mainwin/win_main.h"

#include "app/app.h"
#include "app/menu_bar.h"
#include "prefs/win_pref.h"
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
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

template <class T>
T* place(T* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    return control;
}

// The read-outs: fixed black text, right-aligned, until the veil writes them.
QLabel* readOut(QWidget* parent, const char* name, int left, int top, int width, int pointSize)
{
    auto* label = place(new QLabel(Localisation::Txt_Attente(), parent), name, left, top, width, 14);
    QFont f = label->font();
    f.setPointSize(pointSize);
    label->setFont(f);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette pal = label->palette();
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

WinMain& WinMain::instance()
{
    static QPointer<WinMain> window;
    if (!window) {
        window = new WinMain;
        if (RunsOpening)
            window->Event_Opening();
    }
    return *window;
}

WinMain::WinMain()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName("WinMain");
    setWindowTitle(Localisation::Txt_Attente());
    resize(kWidth, kMaxHeight);
    setMinimumSize(kWidth, kMinHeight);
    setMaximumSize(kWidth, kMaxHeight);
    createControls();
    setFocusOrder();
    connectVeilControls();
    MenuBar1::instance().carry(this, nullptr);
}

void WinMain::createControls()
{
    using namespace Localisation;

    SegButtFront = place(new SegmentedButton(this), "SegButtFront", 0, 0, 24, 24);
    SegButtFront->addSegment(QStringLiteral("⧈"), 24);
    SegButtFront->sizeToFit();
    SegButtFront->setToolTip(Btn_AppFront_HT());

    PushButtSelColRect = place(new QPushButton(this), "PushButtSelColRect", 140, 55, 24, 16);
    PushButtSelColRect->setToolTip(Btn_SelCoul_HT());

    PushButtImgFd = place(new QPushButton(QStringLiteral("⎈"), this), "PushButtImgFd", 24, 1, 24, 20);
    setPointSize(PushButtImgFd, 9);
    PushButtImgFd->setToolTip(Btn_ImgFond_HT());

    SliderTransp = place(new QSlider(Qt::Horizontal, this), "SliderTransp", 5, 39, 120, 23);
    SliderTransp->setRange(10, 100); // the design value 1 lies below the range: Qt keeps 10
    SliderTransp->setValue(1);
    SliderTransp->setSingleStep(1);
    SliderTransp->setPageStep(20);
    SliderTransp->setTracking(true);
    SliderTransp->setTickPosition(QSlider::NoTicks);
    SliderTransp->setToolTip(SliderTransp_HT());

    StTextCoordMouse = readOut(this, "StTextCoordMouse", 50, 5, 55, 10);
    StTextPCentTransp = readOut(this, "StTextPCentTransp", 139, 39, 26, 9);
    StTextTaillRect = readOut(this, "StTextTaillRect", 110, 5, 55, 10);
    StTextTaillRect->setToolTip(StTxtTaillRect_HT());

    DisclosTriang = place(new DisclosureTriangle(this), "DisclosTriang", 2, 21, 18, 14);
    connect(DisclosTriang, &DisclosureTriangle::valueChanged, this, &WinMain::DisclosTriang_ValueChanged);

    CheckBoxLcLoupe = place(new QCheckBox(ChBoxLcLoupe(), this), "CheckBoxLcLoupe", 5, 65, 152, 20);
    setPointSize(CheckBoxLcLoupe, 10);
    CheckBoxLcLoupe->setToolTip(ChBoxLcLoupe_HT());

    StTextDiagRect = readOut(this, "StTextDiagRect", 110, 19, 55, 10);
    StTextDiagRect->setToolTip(StTxtDiagRect_HT());
    StTextAngRect = readOut(this, "StTextAngRect", 50, 19, 55, 10);
    StTextAngRect->setToolTip(StTxtAngRect_HT());

    TimerVerMaJ = NamedTimer(this, "TimerVerMaJ", 1);
    connect(TimerVerMaJ, &QTimer::timeout, this, &WinMain::TimerVerMaJ_Action);

    CheckBoxQtLoupe = place(new QCheckBox(ChBoxQtLoupe(), this), "CheckBoxQtLoupe", 18, 85, 139, 20);
    setPointSize(CheckBoxQtLoupe, 10);
    CheckBoxQtLoupe->setToolTip(ChBoxQtLoupe_HT());

    CanvAppFront = place(new Canvas(this), "CanvAppFront", 0, 104, 170, 112);
    CanvAppFront->setEnabled(false);

    CanvSelColRect = place(new Canvas(this), "CanvSelColRect", 20, 22, 31, 17);
    CanvSelColRect->onPaint = [this](QPainter& g) { CanvSelColRect_Paint(g); };

    TimerQuit = NamedTimer(this, "TimerQuit", 10);
    connect(TimerQuit, &QTimer::timeout, this, &WinMain::TimerQuit_Action);
    TimerAct = NamedTimer(this, "TimerAct", 10);
    connect(TimerAct, &QTimer::timeout, this, &WinMain::TimerAct_Action);

    Fncts::CreerLabBlockUI(this);
    LabBlockUI = findChildren<::LabBlockUI*>(Qt::FindDirectChildrenOnly);

    URLCnctVerMaJ = new QNetworkAccessManager(this);
    URLCnctVerMaJ->setObjectName("URLCnctVerMaJ");
    URLCnctVerMaJ->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void WinMain::setFocusOrder()
{
    QWidget* order[] = {SliderTransp, StTextCoordMouse, StTextPCentTransp, StTextTaillRect, CheckBoxLcLoupe,
                        PushButtImgFd, StTextDiagRect, StTextAngRect, CheckBoxQtLoupe, PushButtSelColRect};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool WinMain::VeilSegmentSelected() const { return SegButtFront->isSelected(0); }

bool WinMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Fncts::WindowActivated(this, [this] { Event_Activated(); });
    // Ahead of the focus move, so that Tab reaches the handler too.
    if (event->type() == QEvent::KeyPress && Event_KeyDown(static_cast<QKeyEvent*>(event)->text()))
        return true;
    return QWidget::event(event);
}

void WinMain::DisclosTriang_ValueChanged()
{
    const bool wasInit = Fncts::AinitProg;
    Fncts::AinitProg = false; // the resize below must not snap
    resize(width(), DisclosTriang->value() ? maximumHeight() : minimumHeight());
    WinPref::instance().DpRabaissDisclosTriang = false;
    CanvAppFront->resize(CanvAppFront->width(), height());
    Fncts::AinitProg = wasInit;
}

void WinMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Event_Resized();
}

void WinMain::Event_Resized()
{
    if (!Fncts::AinitProg)
        return;
    const double midpoint = (maximumHeight() + minimumHeight()) / 2.0;
    const bool expand = height() > midpoint;
    resize(width(), expand ? maximumHeight() : minimumHeight());
    if (DisclosTriang->value() != expand)
        DisclosTriang->setValue(expand);
    CanvAppFront->resize(CanvAppFront->width(), height());
}

void WinMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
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
    setMaximumWidth(width());
    DpMinimized = false;
}

void WinMain::Restore() { showNormal(); }

void WinMain::CanvSelColRect_Paint(QPainter& g) { ColourButton::Paint(g, CanvSelColRect->size(), WT_RectColor); }
