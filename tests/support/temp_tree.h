#pragma once
// Builds files, folders and symbolic links under a temporary folder.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempTree {
public:
    TempTree() { EXPECT_TRUE(m_dir.isValid()); }

    QString path(const QString& rel = {}) const { return rel.isEmpty() ? m_dir.path() : m_dir.filePath(rel); }

    // A folder, with its parents.
    QString folder(const QString& rel) const
    {
        EXPECT_TRUE(QDir().mkpath(path(rel))) << rel.toStdString();
        return path(rel);
    }
    // A file holding `content`, with its parent folders.
    QString file(const QString& rel, const QByteArray& content = "x") const
    {
        QDir().mkpath(QFileInfo(path(rel)).absolutePath());
        QFile f(path(rel));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << rel.toStdString();
        f.write(content);
        return path(rel);
    }
    // A symbolic link at `rel` pointing to `target` (taken as given).
    QString link(const QString& rel, const QString& target) const
    {
        QDir().mkpath(QFileInfo(path(rel)).absolutePath());
        EXPECT_TRUE(QFile::link(target, path(rel))) << rel.toStdString();
        return path(rel);
    }

    // Every entry below the folder (links not followed), relative and sorted.
    QStringList listing(const QString& rel = {}) const
    {
        QStringList out;
        collect(path(rel), {}, out);
        out.sort();
        return out;
    }

private:
    static void collect(const QString& dir, const QString& prefix, QStringList& out)
    {
        const QFileInfoList entries = QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                              | QDir::NoDotAndDotDot);
        for (const QFileInfo& e : entries) {
            const QString rel = prefix + e.fileName();
            if (e.isDir() && !e.isSymLink()) {
                out << rel + '/';
                collect(e.filePath(), rel + '/', out);
            } else {
                out << rel;
            }
        }
    }

    QTemporaryDir m_dir;
};
