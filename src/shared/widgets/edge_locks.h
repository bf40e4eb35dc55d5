#pragma once
// Keeps each control at its design distances from the edges it is locked to
// while its window is resized: locked left and right it stretches, locked
// right only it follows the right edge, unlocked it stays where it was
// designed (and likewise for top and bottom).

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

class EdgeLocks : public QObject {
public:
    enum Lock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

    // `content` is the widget whose size the design geometry refers to (the
    // window's content area); `designSize` its size in the design.
    EdgeLocks(QWidget* content, QSize designSize);

    // Places `control` at `design` (in the design-sized content area) and
    // keeps it there under `locks`, a combination of Lock values.
    void add(QWidget* control, QRect design, int locks);

    // The geometry a control designed at `design` takes in content of `size`.
    static QRect place(QRect design, int locks, QSize designSize, QSize size);

    // Lays out every control for the content's current size.
    void apply();

    // Moves an added control to `now` in the content's current size; from
    // then on its locks keep the distances of that place.
    void moveTo(QWidget* control, QRect now);
    // The same with new locks, which then keep the distances of that place.
    void moveTo(QWidget* control, QRect now, int locks);

    // The locks of an added control; 0 for another.
    int locksOf(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* control;
        QRect design;
        int locks;
    };
    QWidget* m_content;
    QSize m_designSize;
    QList<Entry> m_entries;
};
