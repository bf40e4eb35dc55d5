#include "platform/resources_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace Platform {

FolderItem ResourcesFolder()
{
    const QDir exeDir(QCoreApplication::applicationDirPath());
    const FolderItem installed(exeDir.absoluteFilePath("../share/lumarind"));
    if (installed.isFolder())
        return installed;
    return FolderItem(exeDir.absoluteFilePath("resources"));
}

} // namespace Platform
