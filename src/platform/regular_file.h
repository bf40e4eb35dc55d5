#pragma once
// Files the program keeps for itself are regular files. Anything else at
// their place (a FIFO, a device, a socket, a folder) is refused without being
// waited on: opening a FIFO for reading blocks until a writer comes, which
// would hang the program where it opens the file.

#include <QString>

class QFile;

namespace Platform {

// Opens `path` for reading when it is a regular file, a symbolic link to one
// followed; false, with `file` closed, for anything else or when it cannot
// be opened.
bool openRegularFile(QFile& file, const QString& path);

// Takes the descriptor `fd` (opened with O_NONBLOCK) into `file` when it
// reads a regular file, blocking from then on; otherwise closes it. False,
// with `file` closed, for anything else.
bool adoptRegularFile(QFile& file, int fd);

// True when `path` holds a regular file (a link to one followed) or nothing
// at all: a place where a file may be written.
bool regularOrAbsent(const QString& path);

} // namespace Platform
