#pragma once
// Files dragged onto a control from outside: what the drag carries, and how
// a drop is taken.

#include "shared/folder_item.h"

#include <QList>

class QDropEvent;
class QMimeData;

namespace FileDrops {

// The items of a drag from outside, in drag order: a local file or folder
// each, Nil for one that carries no file (a web address, a text).
QList<FolderItem> draggedItems(const QMimeData* data);

// Takes a drag or a drop from outside as a copy (or a link), never as a
// move, after which the source would delete what it gave; false, the event
// ignored, when it offers neither.
bool takeWithoutMoving(QDropEvent* event);

} // namespace FileDrops
