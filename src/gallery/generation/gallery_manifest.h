#pragma once
// The gallery folder's record of the files this program wrote there, kept
// as ".lumarind-gallery.json" beside the index pages. An update removes
// only files it lists, never overwrites a file it does not list, and keeps
// a picture whose source and settings are unchanged without decoding it.
// A folder without a readable record holds only the user's files.

#include <QMap>
#include <QSize>
#include <QString>

class QFileInfo;

namespace GalleryManifest {

inline const QString kFileName = QStringLiteral(".lumarind-gallery.json");

// One file written, as its record holds it.
struct Entry {
    QString recipe;      // what a picture was made from (see recipe()); "" for pages and annexes
    qint64 size = -1;    // the file's size and modification time (ms since the epoch) when written
    qint64 modified = 0;
    QSize css;           // a picture's size on the page, in CSS pixels
    QSize source;        // its source's size in pixels
    bool operator==(const Entry&) const = default;
};

struct Manifest {
    bool found = false;            // the folder held a readable record
    QMap<QString, Entry> files;    // by path relative to the gallery folder, "/" between folders
};

// The record of the gallery folder `gallery`; not found when it is missing,
// a link or unreadable.
Manifest read(const QString& gallery);
// Writes the record (atomically), unless the file already holds it; false
// when it could not be written.
bool write(const QString& gallery, const Manifest& manifest);

// A digest of the source's path, size and modification time and of
// `settings`: equal recipes make equal files. The path is not stored as it
// stands, so a published gallery does not tell where its photos lie.
QString recipe(const QFileInfo& source, const QString& settings);
// The entry of the file at `path` as it stands now.
Entry stamp(const QString& path, const QString& recipe = {}, QSize css = {}, QSize source = {});
// Whether the file at `path` is still the regular file `entry` recorded.
bool stillWritten(const QString& path, const Entry& entry);

} // namespace GalleryManifest
