/*
 * Walks a folder tree depth first and hands its visible files to the visitor. scan starts with an
 * empty path; scanFolder adds the folder's canonical form to it, calls itself for sub-folders and
 * takes the entry off again on leaving. Refusals are gathered up through the levels into the one
 * result.
 */
#include "gallery/model/folder_scan.h"

#include "shared/fncts_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <dirent.h>

namespace FolderScan {

namespace {

// Why the folder cannot be read (the system's words), "" when it can: the
// listing itself would only come back empty.
QString readError(const FolderItem& folder)
{
    DIR* dir = ::opendir(QFile::encodeName(folder.path()).constData());
    if (!dir)
        return qt_error_string(errno);
    ::closedir(dir);
    return {};
}

bool hidden(const FolderItem& item) { return item.name().startsWith(QLatin1Char('.')); }

bool scanFolder(const FolderItem& folder, const Visitor& visitor, QStringList& path)
{
    const QString here = QFileInfo(folder.path()).canonicalFilePath();
    // Only the folders on the way down are compared, so one that two separate branches link to is
    // scanned twice.
    if (path.contains(here) || visitor.skips(folder))
        return false;
    if (const QString why = readError(folder); !why.isEmpty()) {
        visitor.unreadable(folder, why);
        return true;
    }
    path.append(here);
    bool refused = false;
    for (const FolderItem& entry : visitor.children(folder)) {
        // The name is tested before the link is resolved and again after, so a hidden link and a
        // link to a hidden target are both left out.
        const FolderItem child = hidden(entry) ? FolderItem() : Fncts::GetItemMoT_f(entry, true);
        if (!child.isNil() && !hidden(child)) {
            // The call stands left of the || so that it still runs after an earlier refusal.
            if (Fncts::IsDoss_f(child))
                refused = scanFolder(child, visitor, path) || refused;
            else
                refused = visitor.addFile(child) || refused;
        }
        if (visitor.full())
            break;
    }
    path.removeLast();
    return refused;
}

} // namespace

QList<FolderItem> listChildren(const FolderItem& folder)
{
    QList<FolderItem> children;
    const QStringList names = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                            QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        children.append(folder.child(name));
    return children;
}

bool scan(const FolderItem& folder, const Visitor& visitor)
{
    QStringList path;
    return scanFolder(folder, visitor, path);
}

} // namespace FolderScan
