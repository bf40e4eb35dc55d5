#include "shared/widgets/drop_highlight.h"

#include "shared/widgets/canvas.h"
#include "shared/widgets/edge_locks.h"

#include <QPainter>

namespace DropHighlight {

void place(Canvas* canvas, EdgeLocks* edges, QRect place, int locks)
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

void paint(QPainter& painter, QSize size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 4, 4);
}

void install(Canvas* canvas)
{
    canvas->onPaint = [canvas](QPainter& p) { paint(p, canvas->size()); };
}

} // namespace DropHighlight
