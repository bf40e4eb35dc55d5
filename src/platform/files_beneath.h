#pragma once
// Files inside a folder the user chose (a gallery folder), reached from that
// folder down without following a link in any component: each folder on
// the way is opened with O_NOFOLLOW | O_DIRECTORY from the one above, and the
// last name is looked at, opened or removed there. A link anywhere below the
// chosen folder leads out of it, so what lies behind one is never touched.
// The chosen folder's own path is taken as it stands.

#include <QString>

#include <functional>

class QFile;

namespace Platform {

// What stands at `rel` ("/" between folders) inside `root`.
struct Beneath {
    enum Kind {
        Missing,     // nothing there, or a folder on the way is missing
        ThroughLink, // a link stands there or on the way
        Regular,     // a regular file
        Other,       // a folder, a FIFO, a device, a socket
        Unreadable,  // a folder on the way could not be opened (`error` says why)
    };
    Kind kind = Missing;
    qint64 size = 0;       // for a regular file
    qint64 modifiedMs = 0; // its modification time, ms since the epoch, as Qt gives it
    int error = 0;
};
Beneath statBeneath(const QString& root, const QString& rel);

// Opens the regular file at `rel` inside `root` for reading, without
// blocking on a FIFO there; false, with `file` closed, for anything else.
bool openBeneath(QFile& file, const QString& root, const QString& rel);

enum class Removal {
    Removed,
    Missing,     // nothing was there
    ThroughLink, // a link stands there or on the way: left
    Kept,        // not a regular file, or `mayRemove` refused it: left
    Failed,      // the system refused the removal (`error` says why)
};
// Removes the regular file at `rel` inside `root` when `mayRemove` agrees
// with what stands there; anything else is left as it is.
Removal removeBeneath(const QString& root, const QString& rel, const std::function<bool(const Beneath&)>& mayRemove,
                      int* error = nullptr);

} // namespace Platform
