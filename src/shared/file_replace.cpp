#include "shared/file_replace.h"

#include "shared/log.h"

#include "platform/pixels/file_sink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Fncts {
namespace {

using Platform::systemReason;

const char* faultName(ReplaceFault kind)
{
    switch (kind) {
    case ReplaceFault::TargetIsFolder: return "a folder stands at the target";
    case ReplaceFault::CannotCreate: return "no temporary file could be made";
    case ReplaceFault::WriteFailed: return "the content could not be written";
    case ReplaceFault::CannotRename: return "the new file could not take the target's place";
    case ReplaceFault::None: break;
    }
    return "";
}

// `reason` "" when the system gave none (the writer gave up on its own).
ReplaceResult fault(ReplaceFault kind, const QString& path, const QString& reason)
{
    // No system error: the writer gave up on its own, and the system's words
    // for some other failure would mislead.
    const QString words = reason.isEmpty() ? QStringLiteral("the writer could not make the content") : reason;
    ReplaceResult result{kind, QDir::toNativeSeparators(path) + QStringLiteral(" : ") + words, reason};
    qCWarning(Log::files).noquote() << "write failed:" << faultName(kind) << "-" << result.detail;
    return result;
}

ReplaceResult fault(ReplaceFault kind, const QString& path, int err) { return fault(kind, path, systemReason(err)); }

bool processRuns(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes `name` from `folder` when it is a temporary of this user's that
// nobody writes any more: its writer's process has ended and no one holds
// its lock (a writer in another process namespace still does).
void removeIfAbandoned(const QByteArray& folder, const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^\\.lumarind-([1-9][0-9]{0,9})-[0-9a-f]{16}\\.tmp$"));
    const QRegularExpressionMatch m = form.match(name);
    if (!m.hasMatch() || processRuns(pid_t(m.captured(1).toLongLong())))
        return;
    const QByteArray path = folder + '/' + QFile::encodeName(name);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.constData());
    ::close(fd);
}

// At the first write into a folder in this run: only one instance runs, so
// what an earlier run left is there by then.
void removeDebrisOnce(const QString& folder)
{
    static std::mutex lock;
    static QSet<QString> swept;
    {
        const std::lock_guard guard(lock);
        if (swept.contains(folder))
            return;
        swept.insert(folder);
    }
    const QByteArray encoded = QFile::encodeName(folder);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(encoded.constData()), ::closedir);
    if (!dir)
        return;
    while (const dirent* e = ::readdir(dir.get())) {
        if (std::strncmp(e->d_name, ".lumarind-", 10) == 0)
            removeIfAbandoned(encoded, QFile::decodeName(e->d_name));
    }
}

// Runs the writer into the open temporary file; false when anything failed,
// with `reason` the system's words when the file refused the bytes (a full
// disk, a file size limit), else "". A writer that goes on after a failed
// write, or says it succeeded, still fails here.
bool fill(int fd, const ContentWriter& write, QString& reason)
{
    Platform::FileSink out(fd);
    bool written = false;
    try {
        written = write(out);
    } catch (...) {
        written = false;
    }
    if (out.failure() != 0)
        reason = out.errorString();
    return written && out.failure() == 0;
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

    const QString folder = QFileInfo(absolute).absolutePath();
    removeDebrisOnce(folder);
    QString temporary;
    const int fd = Platform::createTemporary(folder, temporary);
    if (fd < 0)
        return fault(ReplaceFault::CannotCreate, absolute, errno);
    const QByteArray tempEncoded = QFile::encodeName(temporary);

    QString reason;
    bool good = fill(fd, write, reason);
    // The old content is only given up once the new one is on the disk.
    if (good && replacingFile && (::fchmod(fd, entry.st_mode & 07777) != 0 || ::fsync(fd) != 0)) {
        reason = systemReason(errno);
        good = false;
    }
    if (::close(fd) != 0 && good) {
        reason = systemReason(errno);
        good = false;
    }
    if (!good) {
        ::unlink(tempEncoded.constData());
        return fault(ReplaceFault::WriteFailed, absolute, reason);
    }
    if (::rename(tempEncoded.constData(), encoded.constData()) != 0) {
        const int err = errno;
        ::unlink(tempEncoded.constData());
        return fault(err == EISDIR ? ReplaceFault::TargetIsFolder : ReplaceFault::CannotRename, absolute, err);
    }
    return {};
}

} // namespace Fncts
