#include "shared/widgets/disclosure_triangle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

DisclosureTriangle::DisclosureTriangle(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void DisclosureTriangle::setValue(bool expanded)
{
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
}

void DisclosureTriangle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        setValue(!m_value);
}
