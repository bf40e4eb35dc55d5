#pragma once
// Names of capture files: "Capt_", the local date and time
// ("2025-03-07_09'05'41"), at most one letter a to z, then ".png".

#include "shared/folder_item.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace CaptureNames {

// "Capt_" and the stamp of `when`, without letter or extension.
QString baseName(const QDateTime& when);

// `base`, else `base` plus the first letter a..z, whose ".png" file is free
// in `folder`; none when all 27 are taken. Any entry takes a name, a
// dangling link too: the capture must never be written through a link.
std::optional<QString> freeBaseName(const FolderItem& folder, const QString& base);

} // namespace CaptureNames
