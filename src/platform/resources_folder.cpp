#include "platform/resources_folder.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>

namespace Platform {

namespace {
FolderItem overridden;
}

FolderItem resourcesFolder()
{
    if (!overridden.isNil())
        return overridden;
    const QDir exeDir(QCoreApplication::applicationDirPath());
    const FolderItem installed(exeDir.absoluteFilePath("../share/lumarind"));
    if (installed.isFolder())
        return installed;
    return FolderItem(exeDir.absoluteFilePath("resources"));
}

FolderItem installResourcesFolder(FolderItem folder) { return std::exchange(overridden, folder); }

} // namespace Platform
