#pragma once
// Where the viewer saves, and under which name it shows a file it opens:
// plain rules that need no window.

#include "shared/folder_item.h"

#include <QString>

namespace SaveTarget {

// A save name holding NUL, "/" (the folder separator), Tab, line feed or
// carriage return cannot name one file; ":" is an ordinary character.
bool refusedName(const QString& name);
// The name with each of those characters replaced by "_".
QString safeName(const QString& name);

// The file in the capture folder: the name field's text, made safe, then
// the format's extension.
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
// extension, normalised, made safe.
QString nameOfOpened(const FolderItem& file);

} // namespace SaveTarget
