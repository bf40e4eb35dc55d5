#pragma once
// The gallery folder's record of the files this program wrote there, kept
// as ".lumarind-gallery.json" beside the index pages. An update removes or
// replaces only files it lists that are still as a run wrote them, never
// touches a file it does not list, and keeps a picture whose source and
// settings are unchanged without decoding it. A folder without a readable
// record holds only the user's files. Every file is reached from the
// gallery folder down without following a link (Platform::statBeneath).

#include "platform/files_beneath.h"

#include <QMap>
#include <QSize>
#include <QString>

class QFileInfo;

namespace GalleryManifest {

inline const QString kFileName = QStringLiteral(".lumarind-gallery.json");
// A record is a few megabytes at most (999 pictures with their thumbnails,
// originals and pages); a longer one is not read at all, so that it can
// neither stall the run nor fill the memory.
constexpr qint64 kMaxBytes = qint64(8) << 20;

// One file written, as its record holds it.
struct Entry {
    QString recipe;      // what a picture was made from (see recipe()); "" for pages and annexes
    qint64 size = -1;    // the file's size and modification time (ms since the epoch) when written
    qint64 modified = 0;
    QSize css;           // a picture's size on the page, in CSS pixels
    QSize source;        // its source's size in pixels
    // Listed by a run before it wrote the file, and that run may not have
    // ended: the regular file there is this program's whatever its stamp.
    bool pending = false;
    bool operator==(const Entry&) const = default;
};

struct Manifest {
    bool found = false;            // the folder held a readable record
    QMap<QString, Entry> files;    // by path relative to the gallery folder, "/" between folders
};

// Whether a record seems to stand in `gallery`: a regular file within the
// bound, looked at without opening it, so that the interface never waits on
// it. Only read() tells whether it is readable.
bool isPresent(const QString& gallery);
// The record of the gallery folder `gallery`; not found when it is missing,
// a link, not a regular file, past the bound, not this program's JSON, or
// names a file twice. An entry whose path leaves the folder or whose
// numbers are out of range is left out.
Manifest read(const QString& gallery);
// Writes the record (atomically), unless the file already holds it; false
// when it could not be written, or when something other than a regular file
// stands at its place (the user's, left as it is).
bool write(const QString& gallery, const Manifest& manifest);

// A digest of the source's path, size and modification time and of
// `settings`: equal recipes make equal files. The path is not stored as it
// stands, so a published gallery does not tell where its photos lie.
QString recipe(const QFileInfo& source, const QString& settings);
// The entry of the file at `rel` inside `gallery` as it stands now.
Entry stamp(const QString& gallery, const QString& rel, const QString& recipe = {}, QSize css = {}, QSize source = {});

// What stands at a listed file's place.
enum class State {
    Missing,     // nothing
    Ours,        // the regular file the entry recorded (or a pending one)
    Changed,     // the user's now: rewritten since, or no longer a regular file
    ThroughLink, // it is a link or lies behind one
};
State stateOf(const QString& gallery, const QString& rel, const Entry& entry);
// Whether the file at `rel` is still the regular file `entry` recorded, with
// its very size and time (a pending entry's file counts only by its stamp).
bool stillWritten(const QString& gallery, const QString& rel, const Entry& entry);
// Removes the listed file at `rel` when it is still ours (stateOf); anything
// else is left. `error` gets the system's reason of a refused removal.
Platform::Removal remove(const QString& gallery, const QString& rel, const Entry& entry, int* error = nullptr);

} // namespace GalleryManifest
