/*
 * Paints two stacked arrows and reports which half was pressed. A left press stores the half,
 * schedules a repaint and emits the matching signal at once; the release only clears the stored
 * half. paintEvent reads it to draw that half darker.
 */
#include "shared/widgets/up_down_arrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

namespace {

// A triangle pointing up (or down) in the middle of `r`.
QPolygonF arrow(const QRectF& r, bool up)
{
    // A half 16 wide gets an arrow 7 wide and 3.5 high; one 9 wide gets 5 by 2.5.
    const double w = qMin(r.width() - 4.0, 7.0);
    const double h = w / 2.0;
    const QPointF c = r.center();
    const double tip = up ? c.y() - h / 2 : c.y() + h / 2;
    const double base = up ? c.y() + h / 2 : c.y() - h / 2;
    return QPolygonF({QPointF(c.x(), tip), QPointF(c.x() - w / 2, base), QPointF(c.x() + w / 2, base)});
}

} // namespace

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void UpDownArrows::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    // The half-pixel inset centres the one-pixel outline on pixels and keeps it inside the widget.
    const QRectF whole = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF upper(whole.left(), whole.top(), whole.width(), whole.height() / 2);
    const QRectF lower(whole.left(), upper.bottom(), whole.width(), whole.height() / 2);

    p.setPen(pal.color(QPalette::Mid));
    p.setBrush(pal.color(QPalette::Button));
    p.drawRoundedRect(whole, 3, 3);
    // Filled after the body but before the divider and arrows, which would otherwise be painted
    // over.
    if (m_pressed != Half::None) {
        p.setPen(Qt::NoPen);
        p.setBrush(pal.color(QPalette::Midlight).darker(115));
        p.drawRect((m_pressed == Half::Up ? upper : lower).adjusted(1, 1, -1, -1));
    }
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(QPointF(whole.left() + 2, upper.bottom()), QPointF(whole.right() - 2, upper.bottom()));

    p.setPen(Qt::NoPen);
    p.setBrush(pal.color(QPalette::ButtonText));
    p.drawPolygon(arrow(upper, true));
    p.drawPolygon(arrow(lower, false));
}

void UpDownArrows::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // At height 21 the split lies at 10.5, so y 10 is up and y 11 is down.
    m_pressed = event->position().y() < height() / 2.0 ? Half::Up : Half::Down;
    update();
    if (m_pressed == Half::Up)
        emit upPressed();
    else
        emit downPressed();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = Half::None;
    update();
    QWidget::mouseReleaseEvent(event);
}
