#include "shared/fncts_prefs_folder.h"

#include "platform/xdg_folders.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_files.h"
#include "shared/fncts_message.h"
#include "shared/fncts_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace Fncts {
namespace {

const QString kPrefsFolderName = QStringLiteral("fr.Brenvik.Lumarind Datas");
const QString kOlderFolderName = QStringLiteral("Lumarind");
const QString kOlderFileName = QStringLiteral("Lumarind Prefs.txt");

struct MoveFailed {};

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
            DossierPref = {};
            return false;
        }
        return true;
    } catch (const MoveFailed&) {
        BeepNbT(3);
        MessageBox(QStringLiteral("Error ! Please contact the authors.\n"
                                  "DefDossAppDataPref, problem while creating Preferences folder!"));
        return false;
    }
}

} // namespace Fncts
