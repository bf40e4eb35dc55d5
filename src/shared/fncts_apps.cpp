#include "shared/fncts_apps.h"

#include "platform/processes.h"

namespace Fncts {

bool IsAppRunning(const FolderItem& app)
{
    const QString exe = Platform::applicationExecutable(app.path());
    return !exe.isEmpty() && !Platform::processesOf(exe).isEmpty();
}

} // namespace Fncts
