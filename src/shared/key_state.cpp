/*
 * Keeps the set of keys now held, fed by an event filter on the application object, and answers
 * AsyncKeyDown() from it. The modifier queries bypass the set and ask the window system. Until the
 * startup function has made the tracker, AsyncKeyDown() answers false and resetHeldKeys() does
 * nothing.
 */
#include "shared/key_state.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSet>

namespace {

class KeyTracker : public QObject {
public:
    QSet<int> held;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Without this test a held key would read as released between the two events of a
            // repeat.
            if (!key->isAutoRepeat()) {
                if (type == QEvent::KeyPress)
                    held.insert(key->key());
                else
                    held.remove(key->key());
            }
        } else if (type == QEvent::ApplicationDeactivate) {
            held.clear();
        }
        // The tracker only listens: false lets the event go on to its receiver.
        return false;
    }
};

KeyTracker* g_tracker = nullptr;

void startTracking()
{
    g_tracker = new KeyTracker;
    g_tracker->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(g_tracker);
}

} // namespace

// Runs as the application object is made (at once when it already exists).
Q_COREAPP_STARTUP_FUNCTION(startTracking)

namespace Keyboard {

bool AsyncKeyDown(int key) { return g_tracker && g_tracker->held.contains(key); }

void resetHeldKeys()
{
    if (g_tracker)
        g_tracker->held.clear();
}

bool AsyncShiftKey() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

bool AsyncOptionKey() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier); }

bool AsyncControlKey() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::MetaModifier); }

} // namespace Keyboard
