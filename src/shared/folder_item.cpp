/*
 * Wraps a path and answers questions about it. exists and isAlias look at the entry itself with
 * lstat, isFolder follows links with stat, so a link to a folder is both alias and folder.
 */
#include "shared/folder_item.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

FolderItem::FolderItem(const QString& path)
    : m_path(path.isEmpty() ? QString() : QDir::cleanPath(path)) {}

QString FolderItem::name() const
{
    // The root has nothing after its last slash, so the section below would be empty.
    if (m_path == "/")
        return m_path;
    return m_path.section('/', -1);
}

FolderItem FolderItem::parent() const
{
    if (isNil() || m_path == "/")
        return {};
    const QString p = QFileInfo(m_path).absolutePath();
    return FolderItem(p);
}

FolderItem FolderItem::child(const QString& name) const
{
    if (isNil())
        return {};
    return FolderItem(m_path + '/' + name);
}

bool FolderItem::exists() const
{
    struct stat st;
    return !isNil() && ::lstat(QFile::encodeName(m_path).constData(), &st) == 0;
}

bool FolderItem::isFolder() const
{
    struct stat st;
    return !isNil() && ::stat(QFile::encodeName(m_path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FolderItem::isAlias() const
{
    struct stat st;
    return !isNil() && ::lstat(QFile::encodeName(m_path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

FolderItem FolderItem::resolved() const
{
    // The bound is the kernel's own limit on links followed in one lookup.
    FolderItem at = *this;
    // symLinkTarget gives an absolute path even for a relative link, so each step can be looked up
    // by itself.
    for (int i = 0; i < 40 && at.isAlias(); ++i)
        at = FolderItem(QFileInfo(at.m_path).symLinkTarget());
    return at;
}
