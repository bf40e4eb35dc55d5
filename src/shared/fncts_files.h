#pragma once
// File and folder functions every window uses. A symbolic link is the
// program's alias; a package is a folder whose name ends in ".app" (as such
// folders behave on the disks the program shares with other systems).
// Extension_f, IsDoss_f, IsBundle_f and RemoveFileOrFolder without the stop
// request are safe on a worker thread: they keep no state.

#include "platform/regular_file.h"
#include "shared/folder_item.h"

#include <QString>

class QUrl;

namespace Fncts {

// "." plus the item's extension in the letter case of its name, or "" when
// the name has none, ends in ".", is only a dot and the extension
// (".profile"), or, with `folderNoExt`, the item is a real folder.
// Throws NilObjectException for a Nil item.
QString Extension_f(const FolderItem& item, bool folderNoExt);

// A real folder: a folder (an alias to one counts) that is not a package.
// Throws NilObjectException for a Nil item.
bool IsDoss_f(const FolderItem& item);

// A package: a folder whose name ends in ".app", any letter case.
// Throws NilObjectException for a Nil item.
bool IsBundle_f(const FolderItem& item);

// Not Nil and existing, and, with `checkAlias`, an alias leads to an item
// that exists.
bool PasNil_Existe_Alias(const FolderItem& item, bool checkAlias);

// A fresh item for the same location; with `resolve` an alias gives its
// final target, or Nil when the alias dangles or loops. Nil for Nil.
FolderItem GetItemMoT_f(const FolderItem& item, bool resolve);

// Deletes a file, or a folder with everything in it, and answers true when
// something was left (or the item is Nil). An alias, also `item` itself, is
// removed as an entry: its target is never touched. With `honourStop` the
// stop request ends the work and a failure raises it. Never throws.
bool RemoveFileOrFolder(const FolderItem& item, bool honourStop);

// Shows the item selected in a file-manager window (falling back to opening
// its folder); the root folder, having no folder around it, is opened.
// Throws NilObjectException for a Nil item.
void RevealEltFinder(const FolderItem& item);

// Why a file was not opened, in the user's language: what stands there when
// it is no regular file (a folder, a FIFO, ...), else the system's words.
QString notOpenedText(const Platform::NotOpened& why);

// Opens `url` with the desktop's default application; where nothing opens it
// (xdg-open missing) the user is told so, with what to install.
void OpenUrl(const QUrl& url);

} // namespace Fncts
