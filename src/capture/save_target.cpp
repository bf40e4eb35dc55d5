#include "capture/save_target.h"

#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"

#include <array>

namespace SaveTarget {

namespace {

constexpr std::array<char16_t, 5> kRefused{0, u'/', 9, 10, 13};

} // namespace

bool refusedName(const QString& name)
{
    for (const char16_t c : kRefused)
        if (name.contains(QChar(c)))
            return true;
    return false;
}

QString safeName(const QString& name)
{
    QString safe = name;
    for (const char16_t c : kRefused)
        safe.replace(QChar(c), QLatin1Char('_'));
    return safe;
}

FolderItem inCaptureFolder(const FolderItem& folder, const QString& name, const QString& extension)
{
    return folder.child(safeName(name) + extension);
}

Chosen fromDialog(const FolderItem& chosen, const QString& extension)
{
    if (Fncts::Extension_f(chosen, true).compare(extension, Qt::CaseInsensitive) == 0)
        return {chosen, true};
    return {chosen.parent().child(chosen.name() + extension), false};
}

QString nameOfOpened(const FolderItem& file)
{
    const QString name = file.name();
    return safeName(Fncts::NrmStgEnc(name.left(name.size() - Fncts::Extension_f(file, true).size())));
}

} // namespace SaveTarget
