#include "mainwin/loupe.h"

#include "platform/process_table.h"
#include "platform/processes.h"
#include "shared/fncts_apps.h"
#include "shared/fncts_beeps.h"
#include "shared/resources.h"
#include "shared/system.h"

namespace Loupe {

namespace {

// The application last asked to quit, and when.
struct PendingQuit {
    Platform::AppIdentity app;
    qint64 tick = 0;
};
PendingQuit g_quit;

} // namespace

void resetQuitState() { g_quit = PendingQuit{}; }

bool Open(const FolderItem& app)
{
    if (Fncts::IsAppRunning(app)) {
        Resources::ActivCetteApp(app.path());
        return true;
    }
    const QString exe = Platform::applicationExecutable(app.path());
    if (exe.isEmpty())
        return false;
    return Platform::processTable().startDetached(exe, Platform::applicationArguments(app.path()));
}

int waitUntilRunning(const std::function<bool()>& running)
{
    int polls = 0;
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
    g_quit.app = Platform::applicationIdentity(app.path());
    g_quit.tick = System::Ticks();
    Resources::QuitCetteApp(app.path());
}

void waitQuitEnd(const FolderItem& app)
{
    if (g_quit.app.executable.isEmpty() || Platform::applicationIdentity(app.path()) != g_quit.app)
        return;
    const qint64 end = g_quit.tick + kQuitEndWait;
    while (System::Ticks() < end && !Platform::processesOf(g_quit.app).isEmpty())
        Fncts::Pause(1, false);
    g_quit.app = {};
}

} // namespace Loupe
