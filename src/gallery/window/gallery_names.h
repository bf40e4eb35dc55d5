#pragma once
// The gallery's own names: the default title and the web-safe folder name
// that the window and the generation both derive from a title.

#include <QString>

namespace GalleryNames {

inline const QString kMyGallery = QStringLiteral("My Gallery");

// The purged form a gallery folder name takes: at most 50 characters. A
// name made only of dots gives "", as a name with nothing web-safe does:
// the caller falls back to the title, then to "My Gallery".
QString FolderName(const QString& text);

} // namespace GalleryNames
