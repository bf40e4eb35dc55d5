#include "capture/save_target.h"

#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"

namespace SaveTarget {

FolderItem inCaptureFolder(const FolderItem& folder, const QString& name, const QString& extension)
{
    return folder.child(Fncts::Naff(name, false, false) + extension);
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
    return Fncts::Naff(name.left(name.size() - Fncts::Extension_f(file, true).size()), true, true);
}

} // namespace SaveTarget
