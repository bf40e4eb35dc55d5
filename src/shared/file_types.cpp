/*
 * Keeps a fixed table of file types and answers from it what dialogs offer and what drops are
 * accepted. Build() has to run first, since the accessors hand out null until then. Filter() turns
 * types into a text of names joined by semicolons; qtFilter() and accepts() take such a text and
 * look the names up again, so a type's name is its key.
 */
#include "shared/file_types.h"

#include "shared/fncts_files.h"
#include "shared/localisation.h"

#include <QFileInfo>
#include <QImageReader>

#include <array>
#include <memory>

namespace FileTypes {
namespace {

struct Row {
    const char* name;
    // Extensions carry their dot and are separated by semicolons; empty when the type has none.
    const char* extensions;
    const char* macType;
    const char* macCreator;
    const char* conformsTo;
    const char* uti;
    // When true, a file also matches by its execute permission, whatever its extension.
    bool executables;
};

// In build order. Applications on Linux are executable files and the
// .desktop files that launch them.
constexpr std::array<Row, 12> Rows{{
    {"app/exe", ".desktop", "", "????", "", "", true},
    {"Pictures", ".pct;.pict;.jpg;.jpeg;.tif;.tiff;.gif;.bmp;.png", "", "????", "public.image", "", false},
    {"png", ".png", "", "", "public.image", "public.png", false},
    {"jpg", ".jpg", "", "", "public.image", "public.jpeg", false},
    {"bmp", ".bmp", "", "", "public.image", "com.microsoft.bmp", false},
    {"tiff", ".tiff", "", "", "public.image", "public.tiff", false},
    {"gif", ".gif", "", "", "public.image", "com.compuserve.gif", false},
    {"folder", "", "fold", "", "", "", false},
    {"XnView-Album", ".filelist", "", "", "public.text", "", false},
    {"XnView-Catalog", ".xml", "", "", "public.text", "", false},
    {"text", ".txt", "", "", "public.text", "", false},
    {"acceptdrop", "", "", "", "", "", false},
}};

// Slots follow the order of Rows, and the accessors below use fixed positions: moving a row means
// changing their indexes too.
std::array<std::unique_ptr<FileType>, Rows.size()> g_types;
std::unique_ptr<FileType> g_readable; // made at its first use, once the plug-ins can be found

// The match is exact, case included. The readable pictures are found only after ReadablePictures()
// has made them.
const FileType* byName(const QString& name)
{
    for (const auto& t : g_types) {
        if (t && t->Name == name)
            return t.get();
    }
    if (g_readable && g_readable->Name == name)
        return g_readable.get();
    return nullptr;
}

// Unknown names are dropped silently; the others keep their order, repeats included.
QList<const FileType*> named(const QString& filterText)
{
    QList<const FileType*> types;
    for (const QString& name : filterText.split(';', Qt::SkipEmptyParts)) {
        if (const FileType* t = byName(name))
            types.append(t);
    }
    return types;
}

} // namespace

// A second call replaces every object, so pointers obtained earlier would dangle.
void Build()
{
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const Row& r = Rows[i];
        auto t = std::make_unique<FileType>();
        t->Name = QString::fromLatin1(r.name);
        t->Extensions = QString::fromLatin1(r.extensions);
        t->MacType = QString::fromLatin1(r.macType);
        t->MacCreator = QString::fromLatin1(r.macCreator);
        t->ConformsTo = QString::fromLatin1(r.conformsTo);
        t->UTI = QString::fromLatin1(r.uti);
        t->executables = r.executables;
        g_types[i] = std::move(t);
    }
}

const FileType* QueApp() { return g_types[0].get(); }
const FileType* Images() { return g_types[1].get(); }
const FileType* QuePng() { return g_types[2].get(); }
const FileType* QueJpg() { return g_types[3].get(); }
const FileType* QueBmp() { return g_types[4].get(); }
const FileType* QueTiff() { return g_types[5].get(); }
const FileType* QueGif() { return g_types[6].get(); }
const FileType* Folder() { return g_types[7].get(); }
const FileType* XnViewAlbum() { return g_types[8].get(); }
const FileType* XnViewCatalog() { return g_types[9].get(); }
const FileType* QueText() { return g_types[10].get(); }
const FileType* AcceptDrop() { return g_types[11].get(); }

const FileType* ReadablePictures()
{
    if (!g_readable) {
        // Starts as a copy of the pictures type, so Build() must have run; only the name and
        // extensions then differ.
        auto t = std::make_unique<FileType>(*Images());
        t->Name = QStringLiteral("Readable pictures");
        QStringList extensions;
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            extensions.append('.' + QString::fromLatin1(format));
        t->Extensions = extensions.join(';');
        g_readable = std::move(t);
    }
    return g_readable.get();
}

QString Filter(std::initializer_list<const FileType*> types)
{
    QStringList names;
    for (const FileType* t : types)
        names.append(t->Name);
    QString text = names.join(';');
    // Empty names leave doubled semicolons. One pass only halves a run, ";;;;" to ";;", hence the
    // loop.
    while (text.contains(QLatin1String(";;")))
        text.replace(QLatin1String(";;"), QLatin1String(";"));
    return text;
}

// A type without extensions leaves an empty entry: folder and png give "" and ".png".
QStringList extensionList(std::initializer_list<const FileType*> types)
{
    QStringList texts;
    for (const FileType* t : types)
        texts.append(t->Extensions);
    return texts.join(';').split(';');
}

// The name a dialog shows for the type: the pictures' in the interface's
// language, a format's or a program's own name as it is.
namespace {
// Compares with the name in Rows, which must stay the same for the translation to appear.
QString shownName(const FileType& type)
{
    return type.Name == QLatin1String("Pictures") ? Localisation::Txt_TypeImages() : type.Name;
}
} // namespace

// "png;jpg" becomes "png, jpg (*.png *.jpg)". Types with no pattern at all, such as the folder
// alone, give an empty text.
QString qtFilter(const QString& filterText)
{
    QStringList names;
    QStringList patterns;
    bool anyFile = false;
    for (const FileType* t : named(filterText)) {
        names.append(shownName(*t));
        anyFile = anyFile || t->executables;
        for (const QString& ext : t->Extensions.split(';', Qt::SkipEmptyParts))
            patterns.append('*' + ext);
    }
    // Executables need no extension, so one such type opens the whole filter: "app/exe;png" ends
    // in "(*)".
    if (anyFile)
        patterns = QStringList{QStringLiteral("*")};
    if (patterns.isEmpty())
        return {};
    return names.join(QLatin1String(", ")) + QLatin1String(" (") + patterns.join(' ') + ')';
}

bool accepts(const QString& filterText, const FolderItem& item)
{
    if (item.isNil())
        return false;
    const QFileInfo info(item.path());
    const QString extension = Fncts::Extension_f(item, true);
    for (const FileType* t : named(filterText)) {
        // Folders usually carry the execute bit too; isFile() keeps them out.
        if (t->executables && info.isFile() && info.isExecutable())
            return true;
        // Splitting an empty list yields one empty entry, which an item without extension would
        // match if it weren't excluded first.
        if (!extension.isEmpty() && t->Extensions.split(';').contains(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace FileTypes

namespace Fncts {

bool RetAcceptFilDrop(bool isFolder, bool isAlias, const QString& extension, bool folderAnswer, bool aliasAnswer,
                      const QStringList& accepted)
{
    // Tested before the folder case, so an alias that is also flagged as a folder gets the alias
    // answer.
    if (isAlias)
        return aliasAnswer;
    if (isFolder)
        return folderAnswer;
    // The ".*" entry accepts files without an extension too, so it must come before the empty
    // test.
    if (accepted.contains(QStringLiteral(".*")))
        return true;
    // Keeps an empty entry from extensionList() from matching a file without an extension.
    if (extension.isEmpty())
        return false;
    return accepted.contains(extension, Qt::CaseInsensitive);
}

} // namespace Fncts
