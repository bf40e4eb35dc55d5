// The capture viewer's keys: arrows move the picture or the crop frame, the
// space bar and C hold the move and draw modes, and the window's stop keys.
#include "capture/win_capt.h"

#include "appcore/app.h"
#include "shared/fncts_stop_keys.h"
#include "shared/key_state.h"
#include "shared/system.h"
#include "shared/widgets/canvas.h"

#include <QCursor>
#include <QKeyEvent>
#include <QTimer>

namespace {

// A key event sooner than this after the previous one on the view is the
// automatic repetition of a held key.
constexpr qint64 kRepeatTicks = 18;

bool held(int key) { return Keyboard::AsyncKeyDown(key); }

} // namespace

QPoint WinCapt::mouseOnView() const
{
    const QPoint p = CanvImg->mapFromGlobal(QCursor::pos());
    return {qint16(p.x()), qint16(p.y())};
}

bool WinCapt::CanvImg_KeyDown(const QString& key)
{
    const qint64 now = System::Ticks();
    const bool fresh = now > m_tpDerTicks + kRepeatTicks;
    if (!ImgDest.isNull()) {
        const bool left = held(Qt::Key_Left), right = held(Qt::Key_Right);
        const bool up = held(Qt::Key_Up), down = held(Qt::Key_Down);
        if (left || right || up || down) {
            ActCanvImg = held(Qt::Key_Space) ? 1 : 0;
            const qint16 step = Keyboard::AsyncShiftKey() ? 10 : 1;
            const qint16 dx = qint16((right ? step : 0) - (left ? step : 0));
            const qint16 dy = qint16((down ? step : 0) - (up ? step : 0));
            if (dx != 0 || dy != 0) {
                if (ActCanvImg == 1) {
                    CanvX = qint16(CanvX + dx);
                    CanvY = qint16(CanvY + dy);
                    writeCropSize();
                    CanvImg->update();
                } else if (DrapCadrCrop) {
                    OrgX = qint16(OrgX + dx);
                    RectX = qint16(RectX + dx);
                    OrgY = qint16(OrgY + dy);
                    RectY = qint16(RectY + dy);
                    writeCropSize();
                    CanvImg->update();
                }
            }
        } else if (key == QLatin1String(" ")) {
            if (ActCanvImg != 1 && fresh) {
                ActCanvImg = 1;
                const QPoint m = mouseOnView();
                SelMouseCurs(RetSelImgDest(qint16(m.x()), qint16(m.y())) ? 10 : 12);
            }
            // Armed, or restarted by a repetition: the mode lasts while the key is held.
            TimerKeyDown->start();
        } else if (!DrapCadrCrop && key.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) {
            if (ActCanvImg != 2 && fresh) {
                ActCanvImg = 2;
                SelMouseCurs(9);
            }
            TimerKeyDown->start();
        } else {
            ActCanvImg = 0;
        }
    }
    m_tpDerTicks = now;
    return key != QChar(9);
}

void WinCapt::TimerKeyDown_Action()
{
    if (held(Qt::Key_Space) || held(Qt::Key_C)) {
        TimerKeyDown->start();
        return;
    }
    ActCanvImg = 0;
    const QPoint m = mouseOnView();
    EvMouseMove(qint16(m.x()), qint16(m.y()));
}

bool WinCapt::Event_KeyDown(const QString& key) { return Fncts::stopKeysDown(key, App::instance().GalEnCours); }

void WinCapt::keyPressEvent(QKeyEvent* event)
{
    if (Event_KeyDown(event->text()))
        event->accept();
    else
        event->ignore();
}

void WinCapt::connectKeys()
{
    CanvImg->onKeyDown = [this](const QString& key) { return CanvImg_KeyDown(key); };
    connect(TimerKeyDown, &QTimer::timeout, this, &WinCapt::TimerKeyDown_Action);
}
