#pragma once
// A picture file the user named, opened for decoding. Only a regular file is
// opened, and without waiting on it: a FIFO given as a picture would block
// the reading thread until a writer came, which may be never. Safe on a
// worker thread: it shows nothing.

#include <QFile>
#include <QImageReader>
#include <QString>

class FolderItem;

class PictureFile {
public:
    explicit PictureFile(const QString& path);
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    // Why the file is not open, in the user's language; "" when it is.
    const QString& why() const { return m_why; }
    // Reads the opened file; a reader of nothing (it reads no picture) when
    // the file is not open.
    QImageReader& reader() { return m_reader; }
    // The opened file's descriptor, for a reader of its own that leaves its
    // offset alone; -1 when it is not open.
    int descriptor() const { return m_file.handle(); }

    // One beep and the message that the picture in `file` could not be read,
    // with `why` under it.
    static void tellUnreadable(const FolderItem& file, const QString& why);

private:
    QFile m_file;
    QString m_why;
    QImageReader m_reader;
};
