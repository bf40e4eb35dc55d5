#include "platform/resources_folder.h"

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
    // Found from the executable itself, so that texts shown before the
    // application object exists come from here too.
    const QDir exeDir(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    const QString installed = exeDir.absoluteFilePath("../share/lumarind");
    if (QFileInfo(installed).isDir())
        return installed;
    return exeDir.absoluteFilePath("resources");
}

QString installResourcesFolder(QString folder) { return std::exchange(overridden, std::move(folder)); }

} // namespace Platform
