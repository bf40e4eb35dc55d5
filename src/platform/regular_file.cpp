/*
 * Opens files for reading only when the descriptor itself proves to be a regular file, and tells
 * what stands at a path. openRegularFile() hands its descriptor to adoptRegularFile(), which
 * judges it with fstat, so the verdict concerns the file really opened and not what the path names
 * a moment later. The queries by path open nothing, and their answer holds only for the moment of
 * the call.
 */
#include "platform/regular_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

FileKind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    return FileKind::Other;
}

bool refuse(NotOpened* why, int error, FileKind kind)
{
    if (why)
        *why = {error, kind};
    return false;
}

} // namespace

bool openRegularFile(QFile& file, const QString& path, NotOpened* why)
{
    // Non-blocking for the opening only: a FIFO would otherwise wait there.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno; // before kindOf() looks again
        return refuse(why, error, kindOf(path));
    }
    return adoptRegularFile(file, fd, why);
}

bool adoptRegularFile(QFile& file, int fd, NotOpened* why)
{
    // errno must still be that of the caller's failed open, so no other call may come between the
    // two.
    if (fd < 0)
        return refuse(why, errno, FileKind::Other);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return refuse(why, error, FileKind::Other);
    }
    // Error 0 marks an open that worked on the wrong kind: a folder opens for reading and ends
    // here as {0, Folder}.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(why, 0, kindOfMode(st.st_mode));
    }
    // F_SETFL replaces the flags as a whole, so they are read first and only O_NONBLOCK is taken
    // out.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int error = errno;
        ::close(fd);
        return refuse(why, error, FileKind::Regular);
    }
    return true;
}

FileKind kindOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return kindOfMode(st.st_mode);
    // A link that leads nowhere yet is written through, as to a new file.
    return errno == ENOENT ? FileKind::Absent : FileKind::Other;
}

bool regularOrAbsent(const QString& path)
{
    const FileKind kind = kindOf(path);
    return kind == FileKind::Regular || kind == FileKind::Absent;
}

bool isReadOnlyFile(const QString& path)
{
    struct stat st;
    // 0222 is the write bits of owner, group and others: 0444 gives true, 0644 leaves 0200 and
    // gives false.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

} // namespace Platform
