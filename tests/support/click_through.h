#pragma once
// A click where a person would click: at the centre of `shown`, on
// whichever widget takes the mouse there (a swatch that lets clicks through
// gives them to the control below). Returns that widget; none is clicked
// when none is there.

#include <QTest>
#include <QWidget>

inline QWidget* clickAtCentreOf(QWidget* shown)
{
    QWidget* parent = shown->parentWidget();
    const QPoint centre = shown->geometry().center();
    QWidget* hit = parent->childAt(centre);
    if (hit)
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(parent, centre));
    return hit;
}
