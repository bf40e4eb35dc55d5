#pragma once
#include "shared/folder_item.h"

namespace Platform {

// The folder of the program's own resources: "../share/lumarind" beside an
// installed executable, else the build tree's "resources" copy beside it.
FolderItem ResourcesFolder();

// Makes ResourcesFolder() answer `folder` (tests); a Nil item restores it.
void OverrideResourcesFolder(const FolderItem& folder);

} // namespace Platform
