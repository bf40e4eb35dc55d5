#include "shared/widgets/canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void Canvas::paintEvent(QPaintEvent*)
{
    if (!onPaint)
        return;
    QPainter p(this);
    onPaint(p);
}

void Canvas::mousePressEvent(QMouseEvent* event) { emit mouseDown(event->position().toPoint()); }

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton)
        emit mouseDrag(event->position().toPoint());
    else
        emit mouseMove(event->position().toPoint());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) { emit mouseUp(event->position().toPoint()); }

void Canvas::leaveEvent(QEvent* event)
{
    emit mouseExit();
    QWidget::leaveEvent(event);
}

void Canvas::keyPressEvent(QKeyEvent* event)
{
    if (onKeyDown && onKeyDown(event->text()))
        event->accept();
    else
        event->ignore();
}

void Canvas::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    QWidget::changeEvent(event);
}
