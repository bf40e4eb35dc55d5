#include "gallery/model/name_memory.h"

#include <QDir>

namespace {

const QStringList kRemembered = {"anx", "pages", "thumbs", "picts", "orgs"};

} // namespace

QString NameMemory::MemEltsDoss(const FolderItem& folder, const QString& name)
{
    if (folder.isNil() || !kRemembered.contains(folder.name().toLower()))
        return {};
    // Kept by the folder's place, not its name alone: a file written into
    // some other "pages" folder never takes the letter case of a name that
    // only the gallery's holds.
    const QString key = folder.path();
    QMutexLocker lock(&m_mutex);
    if (name.isEmpty()) {
        m_names[key] = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
        return {};
    }
    for (const QString& known : m_names.value(key)) {
        if (known.compare(name, Qt::CaseInsensitive) == 0 && known != name)
            return known;
    }
    return {};
}

void NameMemory::remember(const FolderItem& folder, const QStringList& names)
{
    QMutexLocker lock(&m_mutex);
    m_names[folder.path()] = names;
}
