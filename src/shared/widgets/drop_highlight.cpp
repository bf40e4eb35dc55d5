/*
 * Switches a canvas between two states, shown over a target or hidden and parked, and supplies its
 * painting. install hooks the painting up, and place then drives the canvas.
 */
#include "shared/widgets/drop_highlight.h"

#include "shared/widgets/canvas.h"
#include "shared/widgets/edge_locks.h"

#include <QPainter>

namespace DropHighlight {

namespace {

void moveTo(Canvas* canvas, EdgeLocks* edges, QRect where, int locks)
{
    if (edges)
        edges->moveTo(canvas, where, locks);
    else
        canvas->setGeometry(where);
}

} // namespace

void place(Canvas* canvas, EdgeLocks* edges, QRect where, int locks)
{
    // Only a negative size parks; a zero width or height still counts as a place.
    if (where.width() < 0 || where.height() < 0) {
        canvas->hide();
        canvas->update();
        // Left and top locks keep a window resize from shifting or stretching the parked canvas.
        moveTo(canvas, edges, kParked, EdgeLocks::LockLeft | EdgeLocks::LockTop);
        return;
    }
    moveTo(canvas, edges, where, locks);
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
    // The size is read at each paint, so the drawing follows later moves.
    canvas->onPaint = [canvas](QPainter& p) { paint(p, canvas->size()); };
}

} // namespace DropHighlight
