#include "shared/widgets/canvas.h"

#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::paintEvent(QPaintEvent*)
{
    if (!onPaint)
        return;
    QPainter p(this);
    onPaint(p);
}

void Canvas::mousePressEvent(QMouseEvent* event) { emit mouseDown(event->position().toPoint()); }

void Canvas::mouseReleaseEvent(QMouseEvent* event) { emit mouseUp(event->position().toPoint()); }

void Canvas::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    QWidget::changeEvent(event);
}
