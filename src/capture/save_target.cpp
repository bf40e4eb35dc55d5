/*
 * Settles the file and format of a save, and the name an opened file is shown under. One character
 * rule, refusedChar, serves both ways of handling a name: text from the name field or an opened
 * file is repaired by safeName, while a dialog's answer is refused and never altered.
 */
#include "capture/save_target.h"

#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"

#include <algorithm>
#include <array>

namespace SaveTarget {

namespace {

bool refusedChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'/' || c.category() == QChar::Other_Control || (u >= 0x202A && u <= 0x202E)
           || (u >= 0x2066 && u <= 0x2069);
}

struct TypedExtension {
    const char* extension;
    Fncts::PictureFormat format;
};
constexpr std::array<TypedExtension, 7> kTyped{{{".png", Fncts::PictureFormat::Png},
                                                {".jpg", Fncts::PictureFormat::Jpeg},
                                                {".jpeg", Fncts::PictureFormat::Jpeg},
                                                {".bmp", Fncts::PictureFormat::Bmp},
                                                {".tif", Fncts::PictureFormat::Tiff},
                                                {".tiff", Fncts::PictureFormat::Tiff},
                                                {".gif", Fncts::PictureFormat::Gif}}};

} // namespace

bool refusedName(const QString& name) { return std::any_of(name.begin(), name.end(), refusedChar); }

QString safeName(const QString& name)
{
    QString safe = name;
    for (QChar& c : safe)
        if (refusedChar(c))
            c = QLatin1Char('_');
    return safe;
}

FolderItem inCaptureFolder(const FolderItem& folder, const QString& name, const QString& extension)
{
    return folder.child(safeName(name) + extension);
}

Chosen fromDialog(const FolderItem& chosen, Fncts::PictureFormat rowFormat)
{
    const QString name = chosen.name();
    // Extension_f gives nothing for ".png" alone, so the base is cut here.
    const qsizetype dot = name.lastIndexOf(u'.');
    // "a.b.png" splits into "a.b" and ".png". For ".." the base is "." and for ".png" it is empty,
    // so the test below refuses both.
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    const QString base = dot >= 0 ? name.left(dot) : name;
    // The dialog gives "dir/." back as the folder itself.
    if (chosen.isFolder() || base.isEmpty() || base == QLatin1String(".") || refusedName(name))
        return {chosen, rowFormat, false, true};
    for (const TypedExtension& t : kTyped)
        if (extension.compare(QLatin1String(t.extension), Qt::CaseInsensitive) == 0)
            return {chosen, t.format, true, false};
    // The dialog asked about the name without this extension, so its answer says nothing about the
    // file really written, and `confirmed` stays false.
    return {chosen.parent().child(name + Fncts::pictureExtension(rowFormat)), rowFormat, false, false};
}

QString nameOfOpened(const FolderItem& file)
{
    const QString name = file.name();
    // The extension is cut by its length, so a name without one stays whole. safeName runs last to
    // check what NrmStgEnc returns.
    return safeName(Fncts::NrmStgEnc(name.left(name.size() - Fncts::Extension_f(file, true).size())));
}

} // namespace SaveTarget
