#include "shared/file_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Fncts {
namespace {

ReplaceResult fault(ReplaceFault kind, const QString& path, int err)
{
    const QString reason = QString::fromLocal8Bit(std::strerror(err));
    return {kind, QDir::toNativeSeparators(path) + QStringLiteral(" : ") + reason, reason};
}

// A fresh, exclusively created file in `folder`; O_EXCL and O_NOFOLLOW make
// sure nothing planted under that name is written through. -1 on failure.
int createTemporary(const QString& folder, QString& path)
{
    for (int attempt = 0; attempt < 32; ++attempt) {
        path = folder + QStringLiteral("/.lumarind-%1.tmp")
                            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Runs the writer into the open temporary file; false when anything failed,
// with `err` the system's error where there is one.
bool fill(int fd, const ContentWriter& write, int& err)
{
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        err = EIO;
        return false;
    }
    bool written = false;
    try {
        written = write(out);
    } catch (...) {
        written = false;
    }
    const bool flushed = out.flush() && out.error() == QFileDevice::NoError;
    err = errno != 0 ? errno : EIO;
    return written && flushed;
}

} // namespace

ReplaceResult replaceFile(const QString& target, const ContentWriter& write)
{
    const QString absolute = QFileInfo(target).absoluteFilePath();
    const QByteArray encoded = QFile::encodeName(absolute);
    struct stat entry {};
    const bool existed = ::lstat(encoded.constData(), &entry) == 0;
    struct stat followed {};
    if (existed && (S_ISDIR(entry.st_mode) || (S_ISLNK(entry.st_mode) && ::stat(encoded.constData(), &followed) == 0
                                               && S_ISDIR(followed.st_mode))))
        return fault(ReplaceFault::TargetIsFolder, absolute, EISDIR);
    const bool replacingFile = existed && S_ISREG(entry.st_mode);

    QString temporary;
    const int fd = createTemporary(QFileInfo(absolute).absolutePath(), temporary);
    if (fd < 0)
        return fault(ReplaceFault::CannotCreate, absolute, errno);
    const QByteArray tempEncoded = QFile::encodeName(temporary);

    errno = 0;
    int err = 0;
    bool good = fill(fd, write, err);
    // The old content is only given up once the new one is on the disk.
    if (good && replacingFile && (::fchmod(fd, entry.st_mode & 07777) != 0 || ::fsync(fd) != 0)) {
        err = errno;
        good = false;
    }
    if (::close(fd) != 0 && good) {
        err = errno;
        good = false;
    }
    if (!good) {
        ::unlink(tempEncoded.constData());
        return fault(ReplaceFault::WriteFailed, absolute, err);
    }
    if (::rename(tempEncoded.constData(), encoded.constData()) != 0) {
        err = errno;
        ::unlink(tempEncoded.constData());
        return fault(err == EISDIR ? ReplaceFault::TargetIsFolder : ReplaceFault::CannotRename, absolute, err);
    }
    return {};
}

} // namespace Fncts
