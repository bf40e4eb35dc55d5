#pragma once
// Where the program's own resources lie, installed or in the build tree.
#include "shared/folder_item.h"

namespace Platform {

// The folder of the program's own resources: "../share/lumarind" beside an
// installed executable, else the build tree's "resources" copy beside it.
FolderItem resourcesFolder();

// Makes resourcesFolder() answer `folder` (a Nil item: the real one);
// returns the one it replaces.
FolderItem installResourcesFolder(FolderItem folder);

} // namespace Platform
