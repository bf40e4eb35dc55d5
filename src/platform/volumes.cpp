/*
 * Lists the mounted volumes for the path form, asking the system again on each call, so a mount or
 * unmount shows at the next one. Callers reach the list through one replaceable table pointer.
 */
#include "platform/volumes.h"

#include <utility>

#include <QFileInfo>
#include <QStorageInfo>

namespace Platform {
namespace {

bool isUserMount(const QString& root)
{
    // The closing slash keeps out /media itself and neighbours such as /mnt2.
    return root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))
        || root.startsWith(QLatin1String("/mnt/"));
}

class SystemVolumes final : public VolumeTable {
public:
    QList<Volume> volumes() const override
    {
        QList<Volume> list{{kBootVolumeName, QStringLiteral("/"), true, true}};
        for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
            const QString root = s.rootPath();
            if (!isUserMount(root))
                continue;
            const QFileInfo info(root);
            const QString name = info.fileName();
            // A dot-named or unready mount stays in the list, only marked not visible.
            list.append({name, root, s.isValid() && s.isReady() && !name.startsWith('.'), info.isReadable()});
        }
        return list;
    }
};

const VolumeTable* g_table = nullptr;

} // namespace

const VolumeTable& Volumes()
{
    static const SystemVolumes system;
    return g_table ? *g_table : system;
}

const VolumeTable* installVolumeTable(const VolumeTable* table) { return std::exchange(g_table, table); }

} // namespace Platform
