#pragma once
// Where the viewer saves, and under which name it shows a file it opens:
// plain rules that need no window.

#include "shared/folder_item.h"
#include "shared/picture_writer.h"

#include <QString>

namespace SaveTarget {

// A save name cannot hold "/" (the folder separator), a control character
// (C0, DEL or C1: NUL, Tab, line breaks, Esc …) or a bidirectional override
// or isolate (U+202A..U+202E, U+2066..U+2069), which would show the name
// other than it is ("good nameexe.png"); ":" is an ordinary character.
bool refusedName(const QString& name);
// The name with each of those characters replaced by "_".
QString safeName(const QString& name);

// The file in the capture folder: the name field's text, made safe, then
// the format's extension.
FolderItem inCaptureFolder(const FolderItem& folder, const QString& name, const QString& extension);

// What a save dialog's answer stands for. A name ending in the extension of
// a format the viewer writes (".jpg", ".JPEG", ".tif" …) is kept as typed
// and chooses that format; the dialog's own question about replacing it
// counts (`confirmed`). Any other name gets the popup's format and its
// extension appended, and the viewer asks itself. A name with no base (".",
// "..", ".png"), a folder or a name with a refused character names no
// picture: `refused`.
struct Chosen {
    FolderItem file;
    Fncts::PictureFormat format = Fncts::PictureFormat::Png;
    bool confirmed = false;
    bool refused = false;
};
Chosen fromDialog(const FolderItem& chosen, Fncts::PictureFormat rowFormat);

// The save name a file opened in the viewer gives: its name without its last
// extension, normalised, made safe.
QString nameOfOpened(const FolderItem& file);

} // namespace SaveTarget
