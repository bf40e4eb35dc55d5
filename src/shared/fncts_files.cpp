/*
 * Classifies items, resolves aliases, deletes trees and hands items to the desktop's file viewer.
 * Deletion works on file system paths without following links, and reports what is left on disk
 * instead of each error. ArretUrg is the state shared with the rest of the program: with
 * honourStop, deletion both obeys it and raises it.
 */
#include "shared/fncts_files.h"

#include "platform/file_viewer.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/nil_object_exception.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Fncts {
namespace {

namespace fs = std::filesystem;

void requireItem(const FolderItem& item, const char* where)
{
    if (item.isNil())
        throw NilObjectException(where);
}

// The entry itself is there (a dangling link counts), never looking through it.
bool present(const fs::path& p)
{
    // The overload taking an error code reports trouble through ec instead of throwing.
    std::error_code ec;
    const fs::file_type t = fs::symlink_status(p, ec).type();
    return t != fs::file_type::not_found && t != fs::file_type::none;
}

bool isRealDirectory(const fs::path& p, std::error_code& ec)
{
    // A link to a folder has the type symlink here, so removeTree deletes the link itself and does
    // not walk into its target.
    return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

// A failure that is more than an entry staying in place (a folder that cannot
// be listed, no item at all) ends its level, and with `honourStop` the stop
// request abandons the rest of the tree.
bool failed(bool honourStop)
{
    // Once the flag is up, each later removeTree call that honours it returns at its first test.
    if (honourStop)
        ArretUrg = true;
    return true;
}

// Empties a folder from the bottom up: its files first, then its subfolders by recursion, then the
// folder itself. True means that something was left, and it is passed up through every level.
bool removeTree(const fs::path& p, bool honourStop)
{
    if (honourStop && ArretUrg)
        return true;
    bool left = false;
    std::error_code ec;
    if (isRealDirectory(p, ec)) {
        // Both lists are complete before anything goes, so removing never
        // disturbs the listing.
        std::vector<fs::path> files;
        std::vector<fs::path> folders;
        for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code kindError;
            (isRealDirectory(it->path(), kindError) ? folders : files).push_back(it->path());
        }
        // A listing that breaks off part way is given up before anything on this level is removed.
        if (ec)
            return failed(honourStop);
        for (const fs::path& f : files) {
            fs::remove(f, ec);
            // Presence decides, not ec, so a file that something else removed meanwhile is no
            // failure.
            left = left || present(f);
        }
        // The recursive call stands before the ||, so it still runs after something was left; the
        // other order would skip the remaining folders.
        for (const fs::path& d : folders)
            left = removeTree(d, honourStop) || left;
    }
    // A folder that still holds something cannot be removed by this call, so it stays and counts
    // as left.
    fs::remove(p, ec);
    return left || present(p);
}

} // namespace

QString Extension_f(const FolderItem& item, bool folderNoExt)
{
    requireItem(item, "Extension_f");
    if (folderNoExt && IsDoss_f(item))
        return {};
    const QString name = item.name();
    const qsizetype dot = name.lastIndexOf('.');
    // The last dot counts: "a.tar.gz" gives ".gz", while "name." has nothing after its dot and
    // gives "".
    if (dot < 0 || dot == name.size() - 1)
        return {};
    const QString extension = name.mid(dot);
    // The two are equal only when the last dot is the first character, as in ".profile".
    if (extension.compare(name, Qt::CaseInsensitive) == 0)
        return {};
    return extension;
}

bool IsDoss_f(const FolderItem& item)
{
    requireItem(item, "IsDoss_f");
    return item.isFolder() && !IsBundle_f(item);
}

bool IsBundle_f(const FolderItem& item)
{
    requireItem(item, "IsBundle_f");
    return item.isFolder() && item.name().endsWith(QLatin1String(".app"), Qt::CaseInsensitive);
}

bool PasNil_Existe_Alias(const FolderItem& item, bool checkAlias)
{
    if (item.isNil() || !item.exists())
        return false;
    // Dangling and looping aliases both come back Nil from GetItemMoT_f, so one test covers them.
    if (checkAlias && item.isAlias())
        return !GetItemMoT_f(item, true).isNil();
    return true;
}

FolderItem GetItemMoT_f(const FolderItem& item, bool resolve)
{
    if (item.isNil())
        return {};
    const FolderItem parent = item.parent();
    // An item with a parent is rebuilt as that parent's child with no existence test here; one
    // without a parent must exist to be returned.
    const FolderItem same = parent.isNil() ? FolderItem(item.path()) : parent.child(item.name());
    if (parent.isNil() && !same.exists())
        return {};
    if (!resolve || !same.isAlias())
        return same;
    const FolderItem target = same.resolved();
    // A link that loops ends on a link: it leads nowhere, as a dangling one.
    if (!target.exists() || target.isAlias())
        return {};
    return target;
}

bool RemoveFileOrFolder(const FolderItem& item, bool honourStop)
{
    if (honourStop && ArretUrg)
        return true;
    if (item.isNil())
        return failed(honourStop);
    // Building paths and lists can still throw, for instance when memory runs out; that counts as
    // a failure too.
    try {
        return removeTree(fs::path(QFile::encodeName(item.path()).toStdString()), honourStop);
    } catch (const std::exception&) {
        return failed(honourStop);
    }
}

void RevealEltFinder(const FolderItem& item)
{
    requireItem(item, "RevealEltFinder");
    const QString path = QFileInfo(item.path()).absoluteFilePath();
    Platform::FileViewer& viewer = Platform::Viewer();
    const FolderItem parent = FolderItem(path).parent();
    if (!parent.isNil()) {
        const QUrl folder = QUrl::fromLocalFile(parent.path());
        // The fallback captures the folder's URL by value, so it stays valid even if it is called
        // after this function has returned.
        viewer.showItem(QUrl::fromLocalFile(path), [folder] { OpenUrl(folder); });
    } else if (IsDoss_f(item)) {
        OpenUrl(QUrl::fromLocalFile(path));
    }
}

QString notOpenedText(const Platform::NotOpened& why)
{
    using Platform::FileKind;
    // With no error number, the kind of entry is the reason. Absent and Regular have no text of
    // their own and go on to the system's words.
    if (why.error == 0) {
        switch (why.kind) {
        case FileKind::Folder: return Localisation::Txt_EstDossier();
        case FileKind::Fifo: return Localisation::Txt_EstTube();
        case FileKind::Socket: return Localisation::Txt_EstSocket();
        case FileKind::Device: return Localisation::Txt_EstPeriph();
        case FileKind::Other: return Localisation::Txt_PasFichOrdin();
        case FileKind::Absent:
        case FileKind::Regular: break;
        }
    }
    // EIO stands in when there is no error number, since strerror(0) would describe a success.
    return QString::fromLocal8Bit(std::strerror(why.error != 0 ? why.error : EIO));
}

void OpenUrl(const QUrl& url)
{
    if (Platform::Viewer().open(url))
        return;
    BeepNbT(1);
    const QString shown = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    MyDialogBox(filledText(Localisation::Txt_OuvrImposs(), shown), Localisation::Txt_XdgOpenAbsent(),
                Localisation::Btn_Ok(), QString(), QString(), 1, nullptr, false);
}

} // namespace Fncts
