#include "shared/fncts_prefs_folder.h"

#include "platform/xdg_folders.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_files.h"
#include "shared/fncts_message.h"
#include "shared/fncts_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace Fncts {
namespace {

const QString kPrefsFolderName = QStringLiteral("fr.Brenvik.Lumarind Datas");
const QString kOlderFolderName = QStringLiteral("Lumarind");
const QString kOlderFileName = QStringLiteral("Lumarind Prefs.txt");

struct MoveFailed {};

QString g_failure; // why the last search found no usable folder

QString said(const QString& path, int err)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" : ") + QString::fromLocal8Bit(std::strerror(err));
}

// "path : reason" for a folder that is not there to be used: what stands in
// its place or in the place of a folder on its way, or the first missing
// folder on its way that cannot be made.
QString folderFailure(const QString& path)
{
    QString missing;
    QString existing = QDir::cleanPath(path);
    struct stat st;
    while (::stat(QFile::encodeName(existing).constData(), &st) != 0) {
        if ((errno != ENOENT && errno != ENOTDIR) || existing == QDir::rootPath())
            return said(existing, errno);
        missing = existing;
        existing = QFileInfo(existing).path();
    }
    if (!S_ISDIR(st.st_mode))
        return said(existing, ENOTDIR);
    if (missing.isEmpty())
        return said(existing, EACCES);
    // Tried again to learn why it could not be made.
    if (::mkdir(QFile::encodeName(missing).constData(), 0700) != 0)
        return said(missing, errno);
    ::rmdir(QFile::encodeName(missing).constData());
    return QDir::toNativeSeparators(path);
}

// The user's data folder. The XDG base directory rules ask for it to be made,
// owner-only, when it is missing, which happens on fresh accounts.
FolderItem dataHome()
{
    const QString path = Platform::dataHome();
    if (!QFileInfo::exists(path) && QDir().mkpath(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return FolderItem(path);
}

FolderItem configHome() { return FolderItem(Platform::configHome()); }

// The child of that exact name, an alias followed when it leads somewhere.
FolderItem childFollowed(const FolderItem& parent, const QString& name)
{
    const FolderItem child = parent.child(name);
    const FolderItem target = GetItemMoT_f(child, true);
    return child.isAlias() && !target.isNil() ? target : child;
}

// Renames never replace: an item already at the destination is a failure,
// as is a move to another file system.
void renameTo(const FolderItem& item, const FolderItem& destination)
{
    if (destination.exists()
        || std::rename(QFile::encodeName(item.path()).constData(), QFile::encodeName(destination.path()).constData())
               != 0)
        throw MoveFailed{};
}

// The older data moves only when it is a real folder or file of that name: a
// link there may lead anywhere (the user's Documents, say), and what it leads
// to is not ours to move.
FolderItem olderItem(const FolderItem& preferences, const QString& name)
{
    const FolderItem child = preferences.child(name);
    return child.isAlias() ? FolderItem() : child;
}

void createPrefsFolder() { QDir().mkdir(DossierPref.path()); }

// With no preferences folder yet: the older data moves in, or a new folder.
void settleFromOlderPlace(const FolderItem& support)
{
    const FolderItem preferences = configHome();
    if (!PasNil_Existe_Alias(preferences, true)) {
        createPrefsFolder();
        return;
    }
    const FolderItem olderFolder = olderItem(preferences, kOlderFolderName);
    if (olderFolder.exists()) {
        renameTo(olderFolder, support.child(olderFolder.name()));
        const FolderItem moved = support.child(kOlderFolderName);
        if (moved.exists())
            renameTo(moved, DossierPref);
        if (!DossierPref.exists())
            createPrefsFolder();
        return;
    }
    createPrefsFolder();
    const FolderItem olderFile = olderItem(preferences, kOlderFileName);
    if (olderFile.exists() && DossierPref.exists())
        renameTo(olderFile, DossierPref.child(olderFile.name()));
}

} // namespace

bool DefDossAppDataPref()
{
    try {
        const FolderItem support = dataHome();
        DossierPref = {};
        if (PasNil_Existe_Alias(support, true)) {
            DossierPref = childFollowed(support, kPrefsFolderName);
            if (!DossierPref.exists())
                settleFromOlderPlace(support);
        }
        // Only a folder will do: a plain file of that name would let start-up
        // go on with a place where nothing can ever be written.
        if (!PasNil_Existe_Alias(DossierPref, true) || !DossierPref.isFolder()) {
            g_failure = folderFailure(DossierPref.isNil() ? support.path() : DossierPref.path());
            DossierPref = {};
            return false;
        }
        g_failure.clear();
        return true;
    } catch (const MoveFailed&) {
        g_failure.clear();
        BeepNbT(3);
        MessageBox(QStringLiteral("Error ! Please contact the authors.\n"
                                  "DefDossAppDataPref, problem while creating Preferences folder!"));
        return false;
    }
}

QString prefsFolderFailure() { return g_failure; }

} // namespace Fncts
