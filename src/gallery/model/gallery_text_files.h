#pragma once
// The gallery's only reader and writer of text files (pages, style sheets,
// templates, albums, path lists): UTF-8, LF line ends and a final LF on disk.
// Both show nothing and touch no widget, so the generation thread uses them
// too; the callers report failures.

#include "shared/folder_item.h"

#include <QString>

class NameMemory;

namespace GalleryText {

// CR LF pairs and lone CRs made LF.
QString lfLineEnds(const QString& text);

// `text` as the writer puts it on disk: LF line ends and a final LF.
QString asWritten(const QString& text);

// The file's text, ill-formed UTF-8 dropped and line ends made LF; "" when
// the file is missing, is an alias (never followed) or cannot be read. Only
// a regular file is read, never waited on (a FIFO there is refused); `why`
// (when given) then says, in the user's language, why it was not read.
QString LireTxt(const FolderItem& file, QString* why = nullptr);

// Writes `text` (line ends made LF, one LF added unless it ends with one) as
// the file `name` in `folder`, through an atomic replace: a folder standing
// there is refused and an alias there is replaced, never written through. A
// file that already reads back as that text is left untouched. In a gallery's
// "pages" or "anx" sub-folder a file remembered by `memory` under another
// letter case first takes the name's letter case, unless a file of exactly
// that name exists too. Returns true when the file was not written (or its
// name not repaired), false when it was written or already held the text;
// `why`, when given, then gets the system's reason ("" when it gave none).
bool SauvTxt(const QString& text, const FolderItem& folder, const QString& name, NameMemory& memory,
             QString* why = nullptr);

} // namespace GalleryText
