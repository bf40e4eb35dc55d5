#pragma once
// The gallery's own names: the default title and the web-safe folder name
// that the window and the generation both derive from a title.

#include <QString>

namespace GalleryNames {

inline const QString kMyGallery = QStringLiteral("My Gallery");

// The web-safe form of a text (gallery element and folder names): with
// `translit` accented letters and ligatures are folded and blanks become
// "_"; then only the characters allowed in web names remain.
QString webSafe(const QString& text, bool translit);

// The purged form a gallery folder name takes: at most 50 characters. A
// name made only of dots gives "", as a name with nothing web-safe does:
// the caller falls back to the title, then to "My Gallery".
QString FolderName(const QString& text);

// The place of a density ("@1x" "@2x" "@3x") or a name format among the
// template values, in any letter case; -1 for none.
qint8 dpiIndex(const QString& text);
qint8 nameFormatIndex(const QString& text);

} // namespace GalleryNames
