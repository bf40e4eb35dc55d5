#include "shared/fncts_apps.h"

#include "platform/processes.h"

namespace Fncts {

bool IsAppRunning(const FolderItem& app)
{
    const QString exe = Platform::ApplicationExecutable(app.path());
    return !exe.isEmpty() && !Platform::ProcessesOf(exe).isEmpty();
}

} // namespace Fncts
