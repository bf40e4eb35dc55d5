#pragma once
// The gallery generation's memory of the names found in a gallery folder's
// sub-folders "anx", "pages", "thumbs", "picts" and "orgs", kept so that a
// file written again with another letter case can take the new case instead
// of leaving its old twin behind. Filled on the generation thread and read by
// the text writer on either thread, so it is guarded.

#include "shared/folder_item.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

class NameMemory {
public:
    // With an empty `name`: remembers the names `folder` holds now (none when
    // it does not exist) and returns "". With a name: the remembered name of
    // `folder` that equals it ignoring letter case but not exactly, or "".
    // Only folders of those names (any letter case) have a list, each its own.
    QString MemEltsDoss(const FolderItem& folder, const QString& name);
    // Remembers `names` for `folder` in place of what it holds: a generation
    // lets only its own files take another letter case, never the user's.
    void remember(const FolderItem& folder, const QStringList& names);

private:
    QMutex m_mutex;
    QHash<QString, QStringList> m_names; // by folder path
};
