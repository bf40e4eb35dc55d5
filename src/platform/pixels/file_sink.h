#pragma once
// Writing a file whole or not at all, for the program and the capture helper
// alike: a temporary file beside the target, every byte of it checked, and
// the system's own reason for the first write that failed.
//
// Qt's file device cannot serve here: a short write (a full disk, a file
// size limit) leaves it saying only "Unknown error", a later seek clears its
// error, and a failed flush at its close is not reported at all, so a
// writer that goes on (TIFF seeks back to its header) ends with a truncated
// file that looks whole.

#include <QIODevice>
#include <QString>

namespace Platform {

// An open file descriptor as a write-only device, unbuffered, that may seek
// (TIFF does). Its first failure stays: every write after it fails too, and
// failure() keeps the errno of the call that failed (errorString() its
// words). The descriptor stays the caller's.
class FileSink : public QIODevice {
public:
    explicit FileSink(int fd);
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    // The bytes on the disk (fsync); false, with failure() set, when the
    // system could not put them there.
    bool sync();
    // 0 while every write went through.
    int failure() const { return m_errno; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(int err);

    int m_fd;
    qint64 m_size = 0;
    int m_errno = 0;
};

// The system's words for `err` ("No space left on device").
QString systemReason(int err);

// A fresh file in `folder` named ".lumarind-<pid>-<16 hex digits>.tmp",
// created exclusively (O_EXCL, O_NOFOLLOW: nothing planted under that name is
// written through) and locked while its writer lives, so that what a killed
// writer left can be told from a file being written. Its descriptor, with
// `path` set, or -1 with errno set.
int createTemporary(const QString& folder, QString& path);

} // namespace Platform
