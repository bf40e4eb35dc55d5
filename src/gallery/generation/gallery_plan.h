#pragma once
// The file and page plan of a generated gallery: where each file goes, how
// the pictures are spread over the index pages, what each page links to and
// how template placeholders are filled. Pure text work, safe on any thread.

#include <QHash>
#include <QString>

namespace GalleryPlan {

// The gallery folder's sub-folders.
inline const QString kAnx = QStringLiteral("anx");
inline const QString kPages = QStringLiteral("pages");
inline const QString kThumbs = QStringLiteral("thumbs");
inline const QString kPicts = QStringLiteral("picts");
inline const QString kOrgs = QStringLiteral("orgs");

// `text` safe in element content and in a quoted attribute.
QString htmlEscape(const QString& text);
// One path segment of a relative address: every UTF-8 byte outside
// A-Z a-z 0-9 - . _ ~ percent-encoded.
QString urlSegment(const QString& name);

// Rows and columns of an index page for a template type: the lists have a
// fixed shape, a grid the window's settings.
struct Grid {
    int rows = 1;
    int columns = 1;
    int perPage() const { return rows * columns; }
};
Grid gridFor(const QString& type, int rows, int columns);
// The number of index pages for `pictures` (at least 1, so that an empty
// gallery still has its first page).
int indexCount(int pictures, const Grid& grid);
// The index page (from 1) that shows picture `index` (from 0).
int indexOf(int index, const Grid& grid);
// "index.html" for page 1, then "index_2.html", …
QString indexPageName(int page);

// A name in one of the four name formats: 0 as is, 1 lower case, 2 the
// running number, 3 the running number on three digits.
QString formattedName(qint32 format, const QString& name, int number);
// The generated files' base names for `wanted` (in gallery order), each at
// most `maxBytes` UTF-8 bytes: an empty name (or one whose first character
// does not fit) becomes the picture's number, a
// longer one is cut at a character boundary, and one that an earlier name
// already took (letter case ignored) gets "_2", "_3", … within the limit.
QStringList fileBases(const QStringList& wanted, int maxBytes);

// The extension a generated picture takes: JPEG sources stay JPEG, every
// other picture becomes PNG (it may hold transparency).
QString pictureExtension(const QString& sourceName);

// Placeholder values by lower-case placeholder name.
using Values = QHash<QString, QString>;
// `text` with each "{Bvk-Soft:name}" found in `values` (name in any letter
// case) replaced in one pass; other tags are left as they stand.
QString fill(const QString& text, const Values& values);
// The values that remove the index split markers from a written page.
void addMarkerRemovals(Values& values);

} // namespace GalleryPlan
