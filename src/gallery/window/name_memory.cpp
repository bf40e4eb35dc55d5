/*
 * Records the entry names of certain gallery sub-folders when called with an empty name, and
 * otherwise finds a recorded name that differs from the given one only in letter case.
 */
#include "gallery/window/name_memory.h"

#include <QDir>

namespace {

const QStringList kRemembered = {"anx", "pages", "thumbs", "picts", "orgs"};

} // namespace

QString NameMemory::MemEltsDoss(const FolderItem& folder, const QString& name)
{
    // The path plays no part, so folders of the same name share one listing.
    const QString key = folder.name().toLower();
    if (folder.isNil() || !kRemembered.contains(key))
        return {};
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
