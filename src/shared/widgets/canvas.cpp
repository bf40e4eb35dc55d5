/*
 * Turns Qt's widget events into signals and into calls of the owner's functions, which may be left
 * unset. The owner's answer as a drag enters is kept in m_dragAccepted and decides the moves that
 * follow, until the drag leaves or drops. Mouse transparency has two causes, the click-through
 * setting and being disabled, so the attribute is worked out from both whenever either changes.
 */
#include "shared/widgets/canvas.h"

#include "shared/widgets/file_drops.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt reports moves only while a button is held, and mouseMove would not be
    // emitted.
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

void Canvas::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void Canvas::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void Canvas::setClickThrough(bool through)
{
    m_clickThrough = through;
    setAttribute(Qt::WA_TransparentForMouseEvents, m_clickThrough || !isEnabled());
}

void Canvas::changeEvent(QEvent* event)
{
    // Also reached when a parent is enabled or disabled, since that changes isEnabled() here.
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, m_clickThrough || !isEnabled());
    QWidget::changeEvent(event);
}

void Canvas::dragEnterEvent(QDragEnterEvent* event)
{
    // The owner is asked first; the event is taken only if it agrees.
    m_dragAccepted = onDragEnter && onDragEnter(FileDrops::draggedItems(event->mimeData()))
                     && FileDrops::takeWithoutMoving(event);
    if (!m_dragAccepted)
        event->ignore();
}

void Canvas::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_dragAccepted)
        FileDrops::takeWithoutMoving(event);
    else
        event->ignore();
}

void Canvas::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dragAccepted = false;
    if (onDragExit)
        onDragExit();
}

void Canvas::dropEvent(QDropEvent* event)
{
    m_dragAccepted = false;
    if (onDragExit)
        onDragExit(); // what showed the drag goes with it, before the drop is looked at
    if (!FileDrops::takeWithoutMoving(event))
        return;
    // Read now because the event's data does not outlive this handler. With the canvas as its
    // context, the timer drops the call if the canvas is destroyed first.
    const QList<FolderItem> items = FileDrops::draggedItems(event->mimeData());
    if (onDrop)
        QTimer::singleShot(0, this, [this, items] { onDrop(items); });
}
