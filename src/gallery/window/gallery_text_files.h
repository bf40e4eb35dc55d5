#pragma once
// The gallery's only reader and writer of text files (pages, style sheets,
// templates, albums, path lists): UTF-8, LF line ends and a final LF on disk.
// Both show nothing and touch no widget, so the generation thread uses them
// too; the callers report failures.

#include "shared/folder_item.h"

#include <QString>

namespace GalleryText {

// CR LF pairs and lone CRs made LF.
QString lfLineEnds(const QString& text);

// The file's text, ill-formed UTF-8 dropped and line ends made LF; "" when
// the file is missing, is an alias (never followed) or cannot be read.
QString LireTxt(const FolderItem& file);

} // namespace GalleryText
