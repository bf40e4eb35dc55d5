#include "platform/resources_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace Platform {

namespace {
QString overridden;
}

QString resourcesFolder()
{
    if (!overridden.isEmpty())
        return overridden;
    const QDir exeDir(QCoreApplication::applicationDirPath());
    const QString installed = exeDir.absoluteFilePath("../share/lumarind");
    if (QFileInfo(installed).isDir())
        return installed;
    return exeDir.absoluteFilePath("resources");
}

QString installResourcesFolder(QString folder) { return std::exchange(overridden, std::move(folder)); }

} // namespace Platform
