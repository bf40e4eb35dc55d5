#pragma once
// The mounted volumes, boot volume first, as the path form sees them.
//
// On Linux the root file system is the boot volume. Its name is our own
// constant, kBootVolumeName, because "/" has no name of its own. The other
// volumes are the user-visible mounts under /media, /run/media and /mnt; each
// is named by the last segment of its mount point, which is the name its root
// carries in the path of every item on it, so a written path reads back.

#include <QList>
#include <QString>

namespace Platform {

// The boot volume's name in the path form ("Root:home:anna:").
inline const QString kBootVolumeName = QStringLiteral("Root");

struct Volume {
    QString name;     // first segment of the path form
    QString rootPath; // absolute path of the volume's root folder
    bool visible = true;
    bool readable = true;
};

class VolumeTable {
public:
    virtual ~VolumeTable() = default;
    // The volumes as they stand now; the boot volume comes first.
    virtual QList<Volume> volumes() const = 0;
};

// The table in force: the one installed, or the system's.
const VolumeTable& Volumes();
// Installs a table (not owned; nullptr: the system's); returns the one it replaces.
const VolumeTable* installVolumeTable(const VolumeTable* table);

} // namespace Platform
