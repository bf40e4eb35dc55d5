#pragma once
// The four text forms in which the program writes a file's location, and
// back: the program's own AbsPath ("Root:home:anna:a.jpg", fncts_paths.h), the
// native path ("/home/anna/a.jpg"), the shell path (the native path that a
// shell reads back as one word: "/home/anna/a\ b.jpg") and the URL path
// ("file:///home/anna/a%20b.jpg"). Path lists, the clipboard and the capture
// command's text all use these. Stateless: safe on any thread except the
// AbsPath form, which asks the volume table.

#include "shared/folder_item.h"

#include <QString>

namespace Fncts {

// The numbers are the path styles of the gallery's lists.
enum class PathForm : qint8 { AbsPath = 0, Native = 1, Shell = 2, Url = 3 };

// The item's location in `form`. Throws NilObjectException for a Nil item.
QString pathForm(const FolderItem& item, PathForm form);

// `path` escaped for a POSIX shell: a backslash before every character that a
// shell would read as syntax or as a word break (blanks, quotes, "$", "`",
// "!", "&", "*", "(", ...), and a line feed (which no backslash can escape)
// written as a quoted "'<LF>'". Letters, digits, "/", ".", "_", "-", ",", ":",
// "@", "%", "+", "=" and every non-ASCII character stand as they are.
QString shellEscaped(const QString& path);

// The item a text in `form` names, or Nil when the text is no such form
// (a URL that is not a local "file:" URL, a relative native or shell path, an
// AbsPath no volume holds). The item need not exist. With `resolve` an alias
// at the end is followed (for AbsPath: the alias of the last name only).
FolderItem itemFromPathForm(const QString& text, PathForm form, bool resolve);

} // namespace Fncts
