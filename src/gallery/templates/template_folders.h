#pragma once
// The user templates as folders of the templates folder "ModelGallery": the
// names the template popup lists, the name a copy takes, and whether a
// template folder may be deleted.

#include "shared/folder_item.h"

#include <QString>
#include <QStringList>

namespace TemplateFolders {

// How many user templates the popup holds.
inline constexpr int kMaxListed = 51;

// The display names (":" shown as "/") of the template folders in
// `templatesFolder`, sorted: real folders and links to them, not packages,
// no name beginning with ".". Beyond kMaxListed the first ones are kept, and
// always the one named `wanted` (any letter case), so that a template just
// copied is there to be loaded. Empty when the folder is missing.
QStringList userTemplateNames(const FolderItem& templatesFolder, const QString& wanted);

// The name a copy of template `name` starts from: without the colons of a
// built-in name, and without a trailing " 1" to " 99" (then trimmed).
QString copyBaseName(const QString& name);
// The first of `base`, "base 1" … "base 99" that names nothing in
// `templatesFolder`; "" when all are taken.
QString freeCopyName(const FolderItem& templatesFolder, const QString& base);

// Whether a delete may remove the template folder `folderName` (in folder-
// name form): a real folder, not an alias, directly inside
// `templatesFolder`, under a name that is neither empty, ".", "..", nor
// holds a "/".
bool isRemovable(const FolderItem& templatesFolder, const QString& folderName);

} // namespace TemplateFolders
