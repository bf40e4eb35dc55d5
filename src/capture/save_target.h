#pragma once
// Where the viewer saves, and under which name it shows a file it opens:
// plain rules that need no window.

#include "shared/folder_item.h"

#include <QString>

namespace SaveTarget {

// The file in the capture folder: the name field's text with every "/" as
// ":" (its file-system form), then the format's extension.
FolderItem inCaptureFolder(const FolderItem& folder, const QString& name, const QString& extension);

// The file a save dialog's answer stands for. `confirmed`: the chosen name
// already ends in the extension (any letter case), so the dialog's own
// question about replacing it counts; otherwise the extension is appended
// and the viewer asks itself.
struct Chosen {
    FolderItem file;
    bool confirmed = false;
};
Chosen fromDialog(const FolderItem& chosen, const QString& extension);

// The save name a file opened in the viewer gives: its name without its last
// extension, in its display form (":" shown as "/"), normalised.
QString nameOfOpened(const FolderItem& file);

} // namespace SaveTarget
