#pragma once
// Where the program's own resources lie, installed or in the build tree.

#include <QString>
#include <QStringList>

namespace Platform {

// The path of the folder of the program's own resources: "../share/lumarind"
// beside an installed executable, else the build tree's "resources" copy
// beside it.
QString resourcesFolder();

// Every folder resourcesFolder() looked in, in its order; the last is the one
// it answers.
QStringList resourcesFoldersLookedIn();

// The same for an executable in `exeFolder`, whatever is installed.
QStringList resourcesFoldersLookedIn(const QString& exeFolder);

// Makes resourcesFolder() answer `folder` (an empty path: the real one);
// returns the one it replaces.
QString installResourcesFolder(QString folder);

} // namespace Platform
