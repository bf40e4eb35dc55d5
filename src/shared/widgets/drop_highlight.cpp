#include "shared/widgets/drop_highlight.h"

#include "shared/widgets/canvas.h"
#include "shared/widgets/edge_locks.h"

#include <QPainter>

namespace DropHighlight {

void Place(Canvas* canvas, EdgeLocks* edges, QRect place, int locks)
{
    if (place.width() < 0 || place.height() < 0) {
        canvas->hide();
        canvas->update();
        edges->moveTo(canvas, kParked, EdgeLocks::LockLeft | EdgeLocks::LockTop);
        return;
    }
    edges->moveTo(canvas, place, locks);
    canvas->show();
}

void Paint(QPainter& painter, QSize size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 4, 4);
}

void Install(Canvas* canvas)
{
    canvas->onPaint = [canvas](QPainter& p) { Paint(p, canvas->size()); };
}

} // namespace DropHighlight
