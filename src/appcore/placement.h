#pragma once
// The repair of a saved window place against the main screen: a window must
// start at least 66 points below the screen's top and lie inside its edges,
// or it is clipped or moved. Plain functions over rectangles: the screen is
// the main screen's rectangle, whose corner need not be 0, 0.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace Prefs {

// A saved place as the file keeps it; -1, -1, 0, 0 when none was saved.
struct SavedRect {
    qint16 left = -1;
    qint16 top = -1;
    qint16 width = 0;
    qint16 height = 0;
};

// Whether a window of `size` whose content starts at `saved` keeps to the
// rule: at least 66 points below the screen's top and inside its edges.
bool positionFits(QPoint saved, QSize size, const QRect& screen);

// The palette's new corner: the saved one when the palette of `size` fits,
// otherwise 20 points from the screen's right edge, 66 below its top.
QPoint placeMainWindow(QPoint saved, QSize size, const QRect& screen);

// The veil clipped to the screen; when still unusable, 240 x 160 at 66 below
// the top, 270 points left of the palette or, when that leaves the screen,
// 30 points right of it.
QRect placeVeil(SavedRect saved, QSize minSize, const QRect& mainWindow, const QRect& screen);

// A capture viewer or gallery window: the saved rectangle when it lies
// whole on the screen and is not below its minimum size, otherwise its
// current size at `fallbackLeft` points from the left, 66 below the top,
// made smaller (never below its minimum) and moved up or left where the
// screen is too small for it.
QRect placeDocWindow(SavedRect saved, QSize current, QSize minSize, int fallbackLeft, const QRect& screen);

} // namespace Prefs
