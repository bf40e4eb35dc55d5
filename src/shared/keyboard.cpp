/*
 * Answers whether a key is held from a set that an application-wide event filter keeps up to date,
 * while modifiers are asked of the window system. The filter is made once, by whichever of Track()
 * and AsyncKeyDown() is called first.
 */
#include "shared/keyboard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSet>

namespace Keyboard {

namespace {

class KeyTracker : public QObject {
public:
    QSet<int> held;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (!k->isAutoRepeat()) {
                if (event->type() == QEvent::KeyPress)
                    held.insert(k->key());
                else
                    held.remove(k->key());
            }
            break;
        }
        case QEvent::ApplicationDeactivate:
            held.clear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

KeyTracker* tracker()
{
    // The initialiser runs at the first call only, so one filter is installed. The application
    // object must exist by then.
    static KeyTracker* t = [] {
        auto* k = new KeyTracker;
        k->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(k);
        return k;
    }();
    return t;
}

} // namespace

// Without this early call, the first AsyncKeyDown() would start with an empty set and answer
// false.
void Track() { tracker(); }

bool AsyncKeyDown(int qtKey) { return tracker()->held.contains(qtKey); }

bool AsyncShiftKey() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

bool AsyncOptionKey() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier); }

} // namespace Keyboard
