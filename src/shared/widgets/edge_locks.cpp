/*
 * Lays controls out from rectangles stored in design coordinates. A resize of the content reaches
 * eventFilter, which calls apply, and that computes each geometry through place and axis. moveTo
 * runs the other way: designAxis turns a present place into a design rectangle, so the next apply
 * starts from there.
 */
#include "shared/widgets/edge_locks.h"

#include <QEvent>
#include <QWidget>

namespace {

// One axis: the control's start and length for a content length `now`.
void axis(int start, int length, bool lockStart, bool lockEnd, int design, int now, int& outStart,
          int& outLength)
{
    // Start 10, length 80, design 100, now 130: growth is 30, so both locks give 10 and 110, the
    // end lock alone 40 and 80.
    const int growth = now - design;
    outStart = start;
    outLength = length;
    if (lockStart && lockEnd)
        outLength = length + growth;
    else if (lockEnd)
        outStart = start + growth;
}

// The inverse of axis(): the design start and length of a control that lies
// at `start`, `length` in content `now` long.
void designAxis(int start, int length, bool lockStart, bool lockEnd, int design, int now, int& outStart,
                int& outLength)
{
    // With the end lock alone, start 40 in content 130 long, designed at 100, goes back to 10.
    const int growth = now - design;
    outStart = start;
    outLength = length;
    if (lockStart && lockEnd)
        outLength = length - growth;
    else if (lockEnd)
        outStart = start - growth;
}

} // namespace

EdgeLocks::EdgeLocks(QWidget* content, QSize designSize)
    : QObject(content), m_content(content), m_designSize(designSize)
{
    content->installEventFilter(this);
}

void EdgeLocks::add(QWidget* control, QRect design, int locks)
{
    m_entries.append({control, design, locks});
    control->setGeometry(place(design, locks, m_designSize, m_content->size()));
}

QRect EdgeLocks::place(QRect design, int locks, QSize designSize, QSize size)
{
    int x, w, y, h;
    axis(design.x(), design.width(), locks & LockLeft, locks & LockRight, designSize.width(), size.width(), x, w);
    axis(design.y(), design.height(), locks & LockTop, locks & LockBottom, designSize.height(), size.height(), y,
         h);
    // Content shrunk far enough would give a stretched control a negative size; 80 wide with a
    // growth of -90 becomes 0, not -10.
    return QRect(x, y, qMax(0, w), qMax(0, h));
}

void EdgeLocks::apply()
{
    for (const Entry& e : m_entries)
        e.control->setGeometry(place(e.design, e.locks, m_designSize, m_content->size()));
}

// A control that was never added is left where it is.
void EdgeLocks::moveTo(QWidget* control, QRect now)
{
    for (Entry& e : m_entries) {
        if (e.control != control)
            continue;
        const QSize size = m_content->size();
        int x, w, y, h;
        designAxis(now.x(), now.width(), e.locks & LockLeft, e.locks & LockRight, m_designSize.width(),
                   size.width(), x, w);
        designAxis(now.y(), now.height(), e.locks & LockTop, e.locks & LockBottom, m_designSize.height(),
                   size.height(), y, h);
        // The stored size may be negative and is kept so: 16 wide at growth 100 is stored as -84,
        // which place turns back into 16.
        e.design = QRect(x, y, w, h);
        control->setGeometry(now);
        return;
    }
}

void EdgeLocks::moveTo(QWidget* control, QRect now, int locks)
{
    for (Entry& e : m_entries)
        if (e.control == control)
            e.locks = locks;
    // The new locks must be stored first, because this call derives the design rectangle from
    // them.
    moveTo(control, now);
}

int EdgeLocks::locksOf(const QWidget* control) const
{
    for (const Entry& e : m_entries)
        if (e.control == control)
            return e.locks;
    return 0;
}

bool EdgeLocks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        apply();
    return false;
}
