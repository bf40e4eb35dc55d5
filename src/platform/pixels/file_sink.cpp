/*
 * Creates a uniquely named file and writes to a descriptor through QIODevice. Writes go to pos()
 * with pwrite, so the descriptor's own offset plays no part and seeking needs no system call.
 * Write errors and a failed fsync both end in fail(), whose record later writes and syncs check
 * first.
 */
#include "platform/pixels/file_sink.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

FileSink::FileSink(int fd) : m_fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

// Keeps the first errno only; 0 becomes EIO, because m_errno at 0 means no failure.
void FileSink::fail(int err)
{
    if (m_errno != 0)
        return;
    m_errno = err != 0 ? err : EIO;
    setErrorString(systemReason(m_errno));
}

bool FileSink::sync()
{
    if (m_errno == 0 && ::fsync(m_fd) != 0)
        fail(errno);
    return m_errno == 0;
}

qint64 FileSink::readData(char*, qint64)
{
    setErrorString(QStringLiteral("the file is being written"));
    return -1;
}

qint64 FileSink::writeData(const char* data, qint64 size)
{
    if (m_errno != 0)
        return -1;
    const qint64 at = pos();
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(m_fd, data + done, std::size_t(size - done), off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A short write gives no error of its own: the one that follows
            // it, here, says why.
            fail(n < 0 ? errno : ENOSPC);
            break;
        }
        done += n;
    }
    // Rewriting a header must not shrink the size: with 5000 bytes written, 8 more at position 0
    // leave it at 5000.
    m_size = std::max(m_size, at + done);
    return m_errno != 0 ? -1 : done;
}

QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

int createTemporary(const QString& folder, QString& path)
{
    for (int attempt = 0; attempt < 32; ++attempt) {
        path = folder + QStringLiteral("/.lumarind-%1-%2.tmp")
                            .arg(::getpid())
                            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        // Only a name clash is worth another random name; after 32 clashes errno is still EEXIST.
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

} // namespace Platform
