#pragma once
// Files the program reads are regular files. Anything else at their place (a
// FIFO, a device, a socket, a folder) is refused without being waited on:
// opening a FIFO for reading blocks until a writer comes, which would hang
// the thread that opens it, and a device may never end.

#include <QString>

class QFile;

namespace Platform {

// What stands at a path, a symbolic link followed.
enum class FileKind { Absent, Regular, Folder, Fifo, Socket, Device, Other };

// Why a file was not opened: the system's error number of the failing call,
// or 0 when the file is there but no regular file (`kind` says what it is).
struct NotOpened {
    int error = 0;
    FileKind kind = FileKind::Other;
};

// Opens `path` for reading when it is a regular file, a symbolic link to one
// followed; false, with `file` closed and `why` (when given) filled, for
// anything else or when it cannot be opened. Never blocks on a FIFO.
bool openRegularFile(QFile& file, const QString& path, NotOpened* why = nullptr);

// Takes the descriptor `fd` (opened with O_NONBLOCK, or -1 with errno set)
// into `file` when it reads a regular file, blocking from then on; otherwise
// closes it. False, with `file` closed and `why` filled, for anything else.
bool adoptRegularFile(QFile& file, int fd, NotOpened* why = nullptr);

// What `path` holds; Absent for nothing there or a link that leads nowhere,
// Other when the system cannot say (no permission to look).
FileKind kindOf(const QString& path);

// True when `path` holds a regular file (a link to one followed) or nothing
// at all: a place where a file may be written.
bool regularOrAbsent(const QString& path);

// True when `path` is a regular file whose permissions let nobody write it
// (a link to one followed): its owner's wish that it stay as it is, which
// the program keeps, although it could replace it.
bool isReadOnlyFile(const QString& path);

} // namespace Platform
