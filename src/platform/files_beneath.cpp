/*
 * Walks from the root to a file's folder one descriptor at a time, so a folder already passed
 * can't be swapped for a link and lead later steps elsewhere. openParent checks the names and
 * makes that walk; the public functions then look at, open or unlink the last name relative to the
 * descriptor it leaves. When the walk stops early, the Beneath it filled in decides the answer for
 * a look or a removal, while opening just returns false.
 */
#include "platform/files_beneath.h"

#include "platform/regular_file.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Owns one folder descriptor, so every early return closes it; -1 means none.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    void take(int other)
    {
        if (fd >= 0)
            ::close(fd);
        fd = other;
    }
};

// What a name in the folder `dir` is, looked at without following it.
Beneath statAt(int dir, const QByteArray& name)
{
    Beneath b;
    struct stat st;
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        b.error = errno;
        b.kind = b.error == ENOENT ? Beneath::Missing : Beneath::Unreadable;
        return b;
    }
    if (S_ISLNK(st.st_mode)) {
        b.kind = Beneath::ThroughLink;
    } else if (S_ISREG(st.st_mode)) {
        b.kind = Beneath::Regular;
        b.size = st.st_size;
        // Whole milliseconds, the rest cut off: 12 s and 345678901 ns give 12345.
        b.modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    } else {
        b.kind = Beneath::Other;
    }
    return b;
}

// Opens the folder that holds the last name of `rel`, from `root` down, into
// `dir`, and gives that name; on the way a failure says what stood there.
bool openParent(const QString& root, const QString& rel, Descriptor& dir, QByteArray& last, Beneath& failure)
{
    // Names are checked before anything is opened: "a//b", "/a" and an empty `rel` all yield an
    // empty name and are refused.
    const QStringList names = rel.split(QLatin1Char('/'));
    for (const QString& name : names) {
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
            failure.kind = Beneath::Other; // never a name of a file inside
            return false;
        }
    }
    dir.take(::open(QFile::encodeName(root).constData(), kFolderFlags));
    if (dir.fd < 0) {
        failure.error = errno;
        failure.kind = errno == ELOOP ? Beneath::ThroughLink : errno == ENOENT ? Beneath::Missing : Beneath::Unreadable;
        return false;
    }
    // Stops short of the last name: for "a/b/c.png" it opens a, then b, and leaves c.png to the
    // caller.
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        const QByteArray name = QFile::encodeName(names[i]);
        const int next = ::openat(dir.fd, name.constData(), kFolderFlags);
        if (next < 0) {
            const int why = errno;
            // The open error alone doesn't tell a link from a plain file, as both can give
            // ENOTDIR, so the name is looked at again.
            failure = statAt(dir.fd, name);
            if (failure.kind == Beneath::ThroughLink || failure.kind == Beneath::Missing)
                return false;
            // A file where a folder should be holds nothing of ours.
            failure.kind = why == ENOTDIR ? Beneath::Missing : Beneath::Unreadable;
            // The error from statAt is 0 when the look succeeds, so the reason kept is openat's.
            failure.error = why;
            return false;
        }
        // Closes the parent only now that the child is open, since openat needed it.
        dir.take(next);
    }
    last = QFile::encodeName(names.last());
    return true;
}

} // namespace

Beneath statBeneath(const QString& root, const QString& rel)
{
    Descriptor dir;
    QByteArray last;
    Beneath failure;
    return openParent(root, rel, dir, last, failure) ? statAt(dir.fd, last) : failure;
}

bool openBeneath(QFile& file, const QString& root, const QString& rel)
{
    Descriptor dir;
    QByteArray last;
    Beneath failure;
    // Non-blocking for the opening: a FIFO there would otherwise wait for a writer.
    return openParent(root, rel, dir, last, failure)
           && adoptRegularFile(file, ::openat(dir.fd, last.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
}

Removal removeBeneath(const QString& root, const QString& rel, const std::function<bool(const Beneath&)>& mayRemove,
                      int* error)
{
    Descriptor dir;
    QByteArray last;
    Beneath b;
    if (openParent(root, rel, dir, last, b))
        b = statAt(dir.fd, last);
    // Only a regular file gets past this switch, which also means the walk succeeded and `dir` and
    // `last` are set.
    switch (b.kind) {
    case Beneath::Missing:
        return Removal::Missing;
    case Beneath::ThroughLink:
        return Removal::ThroughLink;
    case Beneath::Regular:
        break;
    case Beneath::Unreadable:
        if (error)
            *error = b.error;
        return Removal::Failed;
    case Beneath::Other:
        return Removal::Kept;
    }
    if (!mayRemove(b))
        return Removal::Kept;
    if (::unlinkat(dir.fd, last.constData(), 0) == 0)
        return Removal::Removed;
    const int why = errno;
    if (error)
        *error = why;
    // The file may vanish between the look and the unlink, which counts as missing.
    return why == ENOENT ? Removal::Missing : Removal::Failed;
}

} // namespace Platform
