/*
 * Draws a boolean as a triangle and flips it on a left click or Space. Both input handlers go
 * through setValue, the one place that stores the value, schedules the repaint and emits the
 * signal.
 */
#include "shared/widgets/disclosure_triangle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOptionFocusRect>

DisclosureTriangle::DisclosureTriangle(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void DisclosureTriangle::setValue(bool expanded)
{
    // An unchanged value emits nothing, so two controls wired to each other settle instead of
    // looping.
    if (expanded == m_value)
        return;
    m_value = expanded;
    update();
    emit valueChanged(m_value);
}

void DisclosureTriangle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // In a 20 by 30 widget s is 12: expanded, the triangle reaches 6 to each side of the centre, 4
    // above it and 6 below.
    const qreal s = qMin(width(), height()) * 0.6;
    const QPointF c = rect().center();
    QPolygonF tri;
    if (m_value)
        tri << QPointF(c.x() - s / 2, c.y() - s / 3) << QPointF(c.x() + s / 2, c.y() - s / 3)
            << QPointF(c.x(), c.y() + s / 2);
    else
        tri << QPointF(c.x() - s / 3, c.y() - s / 2) << QPointF(c.x() - s / 3, c.y() + s / 2)
            << QPointF(c.x() + s / 2, c.y());
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawPolygon(tri);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void DisclosureTriangle::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is left out so that a held Space toggles once.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        setValue(!m_value);
    else
        QWidget::keyPressEvent(event);
}

void DisclosureTriangle::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off before the release leaves the value alone.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        setValue(!m_value);
}
