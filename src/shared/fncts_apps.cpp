/*
 * Finds whether an application runs by matching its identity against the process list.
 */
#include "shared/fncts_apps.h"

#include "platform/processes.h"

namespace Fncts {

bool IsAppRunning(const FolderItem& app)
{
    return !Platform::processesOf(Platform::applicationIdentity(app.path())).isEmpty();
}

} // namespace Fncts
