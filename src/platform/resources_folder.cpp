#include "platform/resources_folder.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace Platform {

namespace {
QString overridden;
}

QString resourcesFolder() { return resourcesFoldersLookedIn().constLast(); }

QStringList resourcesFoldersLookedIn()
{
    if (!overridden.isEmpty())
        return {overridden};
    // Found from the executable itself, so that texts shown before the
    // application object exists come from here too.
    return resourcesFoldersLookedIn(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

QStringList resourcesFoldersLookedIn(const QString& exeFolder)
{
    const QDir exeDir(exeFolder);
    const QString installed = QDir::cleanPath(exeDir.absoluteFilePath("../share/lumarind"));
    if (QFileInfo(installed).isDir())
        return {installed};
    return {installed, exeDir.absoluteFilePath("resources")};
}

QString installResourcesFolder(QString folder) { return std::exchange(overridden, std::move(folder)); }

} // namespace Platform
