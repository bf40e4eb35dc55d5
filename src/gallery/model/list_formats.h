#pragma once
// The element list's exchange forms: the album file (".filelist", the outside
// viewer's XML list), the path-list file (".txt", a header line and one path
// per line) and the clipboard path list (the path lines alone), and how the
// lines of those, and of the outside viewer's catalogue (".xml"), are read
// back. Plain text work that touches no widget.

#include "shared/folder_item.h"

#include <QString>

#include <optional>

namespace ListFormats {

// The path styles of a list line: 0 to 3 are Fncts::PathForm, 4 the album.
inline constexpr qint8 kAlbumKind = 4;

inline const QString kAlbumHeader =
    QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><arbitrary_collection version="1">)");
inline const QString kAlbumClosing = QStringLiteral("</arbitrary_collection>");
inline const QString kPathListHeader = QStringLiteral("DirectoryFilename With Ext");

// "&", "<", ">" and both quotes as XML's predefined entities, and back.
QString xmlEscaped(const QString& text);
QString xmlUnescaped(const QString& text);

// The album line of a file URL: `    <file uri="bridge:fs:URL"/>`.
QString albumLine(const QString& url);

// The line (without its line end) that writes `item` in path style `kind`:
// kind 0 takes `recordedAbsPath` as it stands, 1 to 3 the item's own form, 4
// the album line of its URL. Empty for a kind outside 0 to 4.
QString elementLine(qint8 kind, const FolderItem& item, const QString& recordedAbsPath);

// Whether a line stays one line when read back: no line feed, carriage
// return or tab (the reader splits at the first two and cuts at the tab).
bool fitsOneLine(const QString& line);

// The file content for `lines` (each ending with a line feed): kind 4 the
// album's header line, the lines and its closing line (no final line feed,
// which the text writer adds); kinds 0 to 3 the path list's header and lines.
QString fileText(qint8 kind, const QString& lines);

// How a list's lines are read: chosen by its extension (".filelist",
// ".xml", ".txt", any letter case); nullopt for any other extension.
enum class ReadMode { Album, Catalogue, Text };
std::optional<ReadMode> readModeFor(const QString& extension);

// The location a line names, "" when it names none. Album and catalogue:
// the line trimmed at both ends must be one entry tag (any letter case),
// whose attribute value is the location, XML entities decoded. Text: leading
// blanks dropped, trailing ones kept, cut at the first tab.
QString pathTextOfLine(const QString& line, ReadMode mode);

// The item a location names, aliases followed, first rule that applies:
// "file:///" (any case) a URL; a leading "/" a native path when it has no
// backslash or names an existing file as it stands, else a shell path; a ":"
// an AbsPath (Nil when no volume holds it); anything else Nil.
FolderItem itemOfPathText(const QString& text);

} // namespace ListFormats
