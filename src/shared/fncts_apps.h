#pragma once
// Whether another application of this user is running.
#include "shared/folder_item.h"

namespace Fncts {

// True while the application `app` runs: a process of this user whose
// executable is exactly the one `app` stands for (an executable file, or a
// .desktop file naming one) and, for a .desktop file, whose arguments begin
// with its Exec line's. A Nil or unresolvable item is not running.
bool IsAppRunning(const FolderItem& app);

} // namespace Fncts
