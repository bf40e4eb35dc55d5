/*
 * Starts or activates the magnifier, waits for it to run, asks it to quit and waits for its end.
 * Open records the process it starts in g_started; Quit uses that to choose its target and leaves
 * the request in g_quit for waitQuitEnd.
 */
#include "mainwin/loupe.h"

#include "platform/process_table.h"
#include "platform/processes.h"
#include "shared/fncts_apps.h"
#include "shared/fncts_beeps.h"
#include "shared/resources.h"
#include "shared/system.h"

#include <algorithm>

namespace Loupe {

namespace {

// The magnifier this program started, by its process id.
struct Started {
    Platform::AppIdentity app;
    qint64 pid = 0;
};
Started g_started;

// The application last asked to quit, the processes asked, and when.
struct PendingQuit {
    Platform::AppIdentity app;
    QList<qint64> pids;
    qint64 tick = 0;
};
PendingQuit g_quit;

bool ownStillRuns(const Platform::AppIdentity& app)
{
    // The process id alone is not enough: the system may reuse it once the magnifier has ended.
    return g_started.app == app && Platform::runsExecutableOf(g_started.pid, app);
}

} // namespace

void resetQuitState()
{
    g_started = Started{};
    g_quit = PendingQuit{};
}

bool Open(const FolderItem& app)
{
    const Platform::AppIdentity identity = Platform::applicationIdentity(app.path());
    if (Fncts::IsAppRunning(app)) {
        // One the user runs is matched by its whole argument vector from now on.
        if (!ownStillRuns(identity))
            g_started = Started{};
        Resources::ActivCetteApp(app.path());
        return true;
    }
    if (identity.executable.isEmpty())
        return false;
    const qint64 pid = Platform::processTable().startDetached(identity.executable, identity.arguments);
    if (pid != 0)
        g_started = {identity, pid};
    return pid != 0;
}

int waitUntilRunning(const std::function<bool()>& running)
{
    int polls = 0;
    // A test that succeeds third returns 3 after 60 + 30 ticks; one that never succeeds returns 12
    // after 240 + 30.
    while (polls < kPolls) {
        ++polls;
        Fncts::Pause(kPollPause, false);
        if (running())
            break;
    }
    Fncts::Pause(kSettlePause, false);
    return polls;
}

void Quit(const FolderItem& app)
{
    const Platform::AppIdentity identity = Platform::applicationIdentity(app.path());
    g_quit = {identity, {}, System::Ticks()};
    if (g_started.app == identity) {
        // Exactly the one started here, never another that happens to match.
        if (Platform::quitProcess(g_started.pid, identity))
            g_quit.pids = {g_started.pid};
        g_started = Started{};
        return;
    }
    // Listed before the request, while the processes can still be found.
    g_quit.pids = Platform::processesOf(identity);
    Resources::QuitCetteApp(app.path());
}

void waitQuitEnd(const FolderItem& app)
{
    if (g_quit.app.executable.isEmpty() || Platform::applicationIdentity(app.path()) != g_quit.app)
        return;
    // Counted from the request, not from this call: asked at tick 1000 and called at 1045, it
    // waits about 15 ticks at most.
    const qint64 end = g_quit.tick + kQuitEndWait;
    const auto running = [](qint64 pid) { return Platform::runsExecutableOf(pid, g_quit.app); };
    while (System::Ticks() < end && std::any_of(g_quit.pids.cbegin(), g_quit.pids.cend(), running))
        Fncts::Pause(1, false);
    g_quit = PendingQuit{};
}

} // namespace Loupe
