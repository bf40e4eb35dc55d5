#pragma once
// A location on disk, as the program's windows pass it around. An empty path
// is "no item". Every query goes to the file system afresh (no caching), and
// a symbolic link is the program's alias.

#include <QString>

class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(const QString& path);

    bool isNil() const { return m_path.isEmpty(); }
    const QString& path() const { return m_path; }
    QString name() const;
    FolderItem parent() const;
    FolderItem child(const QString& name) const;

    // The entry itself exists (a dangling alias exists as an entry).
    bool exists() const;
    // A folder, following an alias.
    bool isFolder() const;
    // A symbolic link.
    bool isAlias() const;
    // Where an alias leads, through a chain of aliases (a missing item when it
    // dangles, still an alias when the chain loops); the item itself otherwise.
    FolderItem resolved() const;

    bool operator==(const FolderItem& o) const { return m_path == o.m_path; }

private:
    QString m_path;
};
