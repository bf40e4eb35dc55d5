#pragma once
// The program's twelve file types, for dialog filters and drop tests.
// FileTypes::Build() makes them once at start-up, before the application
// object exists; from then on each accessor gives the same object, read-only.
// Before the build every accessor gives nullptr.

#include "shared/folder_item.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

struct FileType {
    QString Name;       // also the type's text form
    QString Extensions; // each with its dot, joined by ";"
    QString MacType;
    QString MacCreator;
    QString MIMEType;
    bool Imported = true;
    QString ConformsTo;
    QString UTI;
    // Applications on Linux: any executable file fits too, whatever its name.
    bool executables = false;
};

namespace FileTypes {

// Builds the twelve types, replacing any built before.
void Build();

const FileType* QueApp();
const FileType* Images();
const FileType* QuePng();
const FileType* QueJpg();
const FileType* QueBmp();
const FileType* QueTiff();
const FileType* QueGif();
const FileType* Folder();
const FileType* XnViewAlbum();
const FileType* XnViewCatalog();
const FileType* QueText();
const FileType* AcceptDrop();
// The pictures the installed image plug-ins read, by their formats' names
// (".png", ".jpg", ".webp" …; no ".pict", which nothing reads here): what
// the capture viewer opens from its dialog and takes from a drop. Made at the
// first call, after the build and once the application exists.
const FileType* ReadablePictures();

// The filter text of a dialog for several types: their names joined by ";"
// in the order given, a doubled ";" collapsed.
QString Filter(std::initializer_list<const FileType*> types);

// The accepted-extension list of a drop test: the types' extension texts
// joined by ";" and split again (an empty text adds an empty entry).
QStringList extensionList(std::initializer_list<const FileType*> types);

// A filter text (type names joined by ";") as a Qt dialog name filter, one
// entry for all its types: "Images (*.pct *.pict *.jpg ...)", the pictures'
// type named in the interface's language. A type that
// takes executables gives "*", since a pattern cannot tell them; accepts()
// then judges the chosen file. Unknown names are left out.
QString qtFilter(const QString& filterText);

// Whether `item` is a file of one of the types named in the filter text:
// its extension is listed (any letter case), or the type takes executables
// and the item is an executable file.
bool accepts(const QString& filterText, const FolderItem& item);

} // namespace FileTypes

namespace Fncts {

// The drop test, first rule that applies: an alias gets `aliasAnswer`, a
// folder `folderAnswer`; a ".*" entry accepts anything else; an empty
// extension is refused; otherwise the extension must equal an entry (whole,
// any letter case).
bool RetAcceptFilDrop(bool isFolder, bool isAlias, const QString& extension, bool folderAnswer, bool aliasAnswer,
                      const QStringList& accepted);

} // namespace Fncts
