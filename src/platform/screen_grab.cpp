/*
 * Keeps the process's one grabber in force and falls back to a cancelling one while none is
 * installed.
 */
#include "platform/screen_grab.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

namespace Platform {
namespace {

// Grabs nothing: every request ends as cancelled.
class NullScreenGrab final : public ScreenGrab {
public:
    void start(const GrabRequest&, std::function<void(int exitCode)> finished) override
    {
        // Queued, so `finished` runs from the event loop, after start() has returned.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [finished = std::move(finished)] { finished(1); }, Qt::QueuedConnection);
    }
};

// Not owned: whoever installs a grabber keeps it alive while in force.
ScreenGrab* g_grab = nullptr;

} // namespace

ScreenGrab& screenGrab()
{
    static NullScreenGrab none;
    return g_grab ? *g_grab : none;
}

ScreenGrab* installScreenGrab(ScreenGrab* grab) { return std::exchange(g_grab, grab); }

} // namespace Platform
