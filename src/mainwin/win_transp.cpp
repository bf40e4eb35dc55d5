#include "mainwin/win_transp.h"

#include "appcore/app.h"
#include "mainwin/win_main.h"
#include "shared/widgets/named_timer.h"
#include "shared/fncts_assert.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_files.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_state.h"
#include "shared/key_state.h"
#include "shared/localisation.h"
#include "shared/picture_file.h"
#include "shared/resources.h"
#include "shared/system.h"
#include "shared/window_extensions.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

qint16 coord(qreal v) { return qint16(qRound(v)); }

} // namespace

WinTransp::WinTransp() : WindowBase(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("WinTransp");
    setWindowTitle(QString());
    resize(300, 200);
    setMinimumSize(kMinSize);
    setMaximumSize(kMaxSize);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    TimerDrapWinT = namedTimer(this, "TimerDrapWinT", 1, true);
    connect(TimerDrapWinT, &QTimer::timeout, this, &WinTransp::TimerDrapWinT_Action);
    makeLabBlockUI();
    TimerKeyDown = namedTimer(this, "TimerKeyDown", 200, true);
    connect(TimerKeyDown, &QTimer::timeout, this, &WinTransp::TimerKeyDown_Action);

    Event_Opening();
}

void WinTransp::Event_Opening()
{
    MouseDwn = false;
    DrapDess = false;
    MemX = -1;
    MemY = -1;
    ActWinImg = false;
    eraseShape();
}

// --- window events ---

bool WinTransp::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        Event_Deactivated();
        break;
    case QEvent::Show:
    case QEvent::WindowStateChange:
        lockWhenFullScreenArrived();
        break;
    default:
        break;
    }
    return WindowBase::event(event);
}

void WinTransp::Event_Activated()
{
    if (!Fncts::AinitProg)
        return;
    App& app = App::instance();
    app.MngFenetr(QStringLiteral("WinMain"), 0, false, false);
    // The segment and the magnifier box change below without their handlers
    // acting; the timer's tick, after this event, raises the flag again.
    Fncts::AinitProg = false;
    app.ChgSegButtFront(true);
    WinMain::instance().VerifCheckLoupe(false);
    TimerDrapWinT->start();
}

void WinTransp::Event_Deactivated()
{
    if (!Fncts::AinitProg || App::instance().DrapDlgBox)
        return;
    Fncts::AinitProg = false;
    TimerDrapWinT->start();
}

void WinTransp::TimerDrapWinT_Action() { Fncts::AinitProg = true; }

void WinTransp::showInFront()
{
    show();
    raise();
    activateWindow();
}

void WinTransp::closeEvent(QCloseEvent* event)
{
    // The veil has no close button: a close from the window manager (Alt+F4)
    // is the user hiding the veil, as a plain press of the veil button does.
    if (event->spontaneous()) {
        event->ignore();
        if (Fncts::AinitProg)
            WinMain::instance().hideVeil();
        return;
    }
    WindowBase::closeEvent(event);
}

bool WinTransp::Event_CancelClosing(bool)
{
    // Any close but the user's is the application quitting: it goes through
    // the palette's quit timer until the quit sequence lets the veil go.
    if (App::instance().DrapOkQuit)
        return false;
    QTimer* quit = WinMain::instance().TimerQuit;
    quit->setSingleShot(true);
    quit->start();
    return true;
}

// --- opacity, backdrop and full screen ---

void WinTransp::TranspWin(qint16 PrCentTransp)
{
    if (PrCentTransp < 0 || PrCentTransp > 100) {
        Fncts::BeepNbT(3);
        Fncts::assertLine(QStringLiteral("TranspWin, PrCentTransp should be ≥ 0 and ≤ 100 !"));
        PrCentTransp = 50;
    }
    App& app = App::instance();
    if (app.AppIsFront && isVisible())
        app.ChgSegButtFront(true);
    WinMain::instance().StTextPCentTransp->setText(QString::number(PrCentTransp) + QStringLiteral("%"));
    WindowExtensions::Opacity_f(this, float(PrCentTransp) / 100.0f);
}

void WinTransp::AjouImgDeFond(const FolderItem& pictureFile, bool remember)
{
    if (!Fncts::PasNil_Existe_Alias(pictureFile, true) || pictureFile.isFolder())
        return;
    PictureFile file(pictureFile.path());
    const QImage picture = file.reader().read();
    if (picture.isNull()) {
        // Only what stands in the way of the reading is told: a picture
        // that does not decode keeps its single beep.
        if (file.isOpen())
            Fncts::BeepNbT(1);
        else
            PictureFile::tellUnreadable(pictureFile, file.why());
        return;
    }
    m_backdrop = picture;
    update();
    if (remember)
        WinMain::instance().ImgFondElt = Fncts::GetItemMoT_f(pictureFile, false);
}

void WinTransp::EffImgDeFond()
{
    m_backdrop = QImage();
    update();
    FolderItem& remembered = WinMain::instance().ImgFondElt;
    if (Fncts::PasNil_Existe_Alias(remembered, true) && !remembered.isFolder())
        remembered = remembered.parent();
}

bool WinTransp::FullScreen() const { return windowState().testFlag(Qt::WindowFullScreen); }

void WinTransp::setFullScreen(bool fullScreen)
{
    setWindowState(fullScreen ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
}

void WinTransp::lockSizeToMode()
{
    m_lockPending = FullScreen();
    if (m_lockPending) {
        lockWhenFullScreenArrived();
        return;
    }
    setMaximumWidth(kMaxSize.width());
    setMinimumWidth(kMinSize.width());
    setMaximumHeight(kMaxSize.height());
    setMinimumHeight(kMinSize.height());
}

// The full-screen size is known once the window system has resized the
// shown window to its screen; locking earlier would keep the old size.
void WinTransp::lockWhenFullScreenArrived()
{
    if (!m_lockPending || !FullScreen() || !isVisible() || !screen() || size() != screen()->geometry().size())
        return;
    m_lockPending = false;
    setMaximumWidth(width());
    setMinimumWidth(width());
    setMaximumHeight(height());
    setMinimumHeight(height());
}

void WinTransp::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    lockWhenFullScreenArrived();
}

// --- drawing and measuring ---

void WinTransp::EffDessForm(qint16 x, qint16 y, bool centre, bool square, bool oval, bool moveOnly, bool eraseOnly)
{
    request = VeilRequest{x, y, centre, square, oval, moveOnly, eraseOnly};
    repaint();
}

void WinTransp::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    // The backdrop is the window's own background, at its top-left corner.
    if (!m_backdrop.isNull())
        g.drawImage(0, 0, m_backdrop);
    Event_Paint(g);
}

void WinTransp::Event_Paint(QPainter& g)
{
    WinMain& m = WinMain::instance();
    const VeilPaint p = paintVeil(m_shape, MemX, MemY, request, Localisation::Txt_Attente());
    if (p.erased)
        DrapDess = false;
    drawVeilShape(g, p, m.WT_RectColor);
    m.StTextTaillRect->setText(p.size);
    m.StTextDiagRect->setText(p.diagonal);
    m.StTextAngRect->setText(p.angle);
}

void WinTransp::EcrireCoord(qint16 x, qint16 y)
{
    WinMain::instance().StTextCoordMouse->setText(veilNumber(x) + QStringLiteral(", ") + veilNumber(y));
}

void WinTransp::SelMouseCurs(qint8 code)
{
    if (code == NoMouseCurs)
        return;
    NoMouseCurs = code;
    setCursor(code == 9 ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void WinTransp::drawTo(qint16 x, qint16 y)
{
    // Option (Alt) draws from the centre, Shift a square, Command (Ctrl) an oval.
    EffDessForm(x, y, Keyboard::AsyncOptionKey(), Keyboard::AsyncShiftKey(), Fncts::KbAsyncShCutKey(), false, false);
}

// --- mouse ---

void WinTransp::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    Event_MouseDown(coord(event->position().x()), coord(event->position().y()));
}

void WinTransp::mouseMoveEvent(QMouseEvent* event)
{
    const qint16 x = coord(event->position().x());
    const qint16 y = coord(event->position().y());
    if (event->buttons().testFlag(Qt::LeftButton))
        Event_MouseDrag(x, y);
    else
        Event_MouseMove(x, y);
}

void WinTransp::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    Event_MouseUp(coord(event->position().x()), coord(event->position().y()));
}

void WinTransp::leaveEvent(QEvent* event)
{
    Event_MouseExit();
    QWidget::leaveEvent(event);
}

void WinTransp::Event_MouseMove(qint16 x, qint16 y)
{
    SelMouseCurs(ActWinImg ? 9 : 0);
    EcrireCoord(x, y);
}

void WinTransp::Event_MouseExit() { SelMouseCurs(0); }

void WinTransp::Event_MouseDown(qint16 x, qint16 y)
{
    MouseDwn = true;
    // No space poll while pressing: veil move mode, if on, lasts until the release.
    TimerKeyDown->stop();
    if (DrapDess && ActWinImg) {
        Fncts::PlayT(Resources::Tic(), false);
        EcrireCoord(x, y);
        moveTo(x, y);
        return;
    }
    MemX = x;
    MemY = y;
    EcrireCoord(x, y);
    drawTo(x, y);
    DrapDess = true;
}

void WinTransp::Event_MouseDrag(qint16 x, qint16 y)
{
    EcrireCoord(x, y);
    if (ActWinImg)
        moveTo(x, y);
    else
        drawTo(x, y);
}

void WinTransp::Event_MouseUp(qint16 x, qint16 y)
{
    EcrireCoord(x, y);
    if (Keyboard::AsyncKeyDown(Qt::Key_Space))
        moveTo(x, y);
    else
        drawTo(x, y);
    MouseDwn = false;
    ActWinImg = false;
}

// --- keys ---

void WinTransp::keyPressEvent(QKeyEvent* event)
{
    // A modifier pressed alone is no typed key: it neither ends veil move
    // mode nor counts as the key before a space.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        break;
    default:
        Event_KeyDown(*event);
        break;
    }
    event->accept(); // every key is consumed
}

void WinTransp::Event_KeyDown(const QKeyEvent& key)
{
    const QString text = key.text();
    if (WinMain::instance().veilSegmentSelected() && DrapDess && !MouseDwn) {
        const bool left = Keyboard::AsyncKeyDown(Qt::Key_Left);
        const bool right = Keyboard::AsyncKeyDown(Qt::Key_Right);
        const bool up = Keyboard::AsyncKeyDown(Qt::Key_Up);
        const bool down = Keyboard::AsyncKeyDown(Qt::Key_Down);
        const bool erase = key.key() == Qt::Key_Escape || key.key() == Qt::Key_Backspace || text == QChar(27)
            || text == QChar(8);
        if (erase) {
            ActWinImg = false;
            eraseShape();
        } else if (left || right || up || down) {
            ActWinImg = Keyboard::AsyncKeyDown(Qt::Key_Space);
            const int step = Keyboard::AsyncShiftKey() ? 10 : 1;
            const qint16 x = qint16(request.P_Xnbre - (left ? step : 0) + (right ? step : 0));
            const qint16 y = qint16(request.P_Ynbre - (up ? step : 0) + (down ? step : 0));
            // Opposite arrows cancel: nothing moves, nothing is repainted.
            if (x != request.P_Xnbre || y != request.P_Ynbre) {
                EcrireCoord(x, y);
                EffDessForm(x, y, false, false, false, ActWinImg, false);
            }
        } else if (text == QLatin1String(" ")) {
            // A space that follows the previous key by 18 ticks or less (an
            // auto-repeat, or typing) does not start veil move mode.
            if (!ActWinImg && TpDerTicks + 18 < System::Ticks()) {
                ActWinImg = true;
                SelMouseCurs(9);
            }
            TimerKeyDown->start(); // armed, or its period restarted
        } else {
            ActWinImg = false;
        }
    }
    TpDerTicks = System::Ticks();
}

void WinTransp::TimerKeyDown_Action()
{
    if (Keyboard::AsyncKeyDown(Qt::Key_Space)) {
        TimerKeyDown->start();
        return;
    }
    ActWinImg = false;
    SelMouseCurs(0);
}
