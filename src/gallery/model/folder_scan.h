#pragma once
// The recursive folder scan of the gallery's folder adds, apart from the
// window so that its order, its skips and its stops can be checked alone.

#include "shared/folder_item.h"

#include <QList>

#include <functional>

namespace FolderScan {

// A folder's entries, read once, in the order the scan takes them: by name,
// letter case ignored, as a file manager lists them.
QList<FolderItem> listChildren(const FolderItem& folder);

struct Visitor {
    // Adds one file (a link already replaced by its target); true when refused.
    std::function<bool(const FolderItem& file)> addFile;
    // The list is full: the scan stops at once, at every level.
    std::function<bool()> full;
    // Where the entries come from (tests count the folders read).
    std::function<QList<FolderItem>(const FolderItem& folder)> children = listChildren;
    // A folder that is not the user's own pictures (a gallery written there):
    // neither it nor anything below it is taken.
    std::function<bool(const FolderItem& folder)> skips = [](const FolderItem&) { return false; };
    // A folder that cannot be read, with the system's reason: it counts as
    // refused.
    std::function<void(const FolderItem& folder, const QString& why)> unreadable = [](const FolderItem&,
                                                                                       const QString&) {};
};

// Hands every visible file below `folder` to the visitor, depth first: a
// sub-folder's files take its place among its siblings. Names beginning
// with "." are hidden and skipped; links stand for their targets, dangling
// ones for nothing. A folder already on the scan's path (a link back up) is
// not entered again, so a link cycle ends. True when a file was refused or
// a folder could not be read.
bool scan(const FolderItem& folder, const Visitor& visitor);

} // namespace FolderScan
