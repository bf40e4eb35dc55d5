/*
 * Turns a drag's contents into folder items and settles which action a drop is accepted with.
 */
#include "shared/widgets/file_drops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace FileDrops {

QList<FolderItem> draggedItems(const QMimeData* data)
{
    QList<FolderItem> items;
    for (const QUrl& url : data->urls())
        items.append(url.isLocalFile() ? FolderItem(url.toLocalFile()) : FolderItem());
    // A drag of a text alone is one item without a file.
    if (items.isEmpty() && !data->formats().isEmpty())
        items.append(FolderItem());
    return items;
}

bool takeWithoutMoving(QDropEvent* event)
{
    // Copy is tried before link, so a source offering move and link is taken as a link.
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
        if (event->possibleActions().testFlag(action)) {
            // The action is set explicitly because the proposed one may be a move.
            event->setDropAction(action);
            event->accept();
            return true;
        }
    }
    event->ignore();
    return false;
}

} // namespace FileDrops
