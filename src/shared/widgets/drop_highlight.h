#pragma once
// The drop highlight of a window: a translucent dark rounded rectangle laid
// over the drop target while something acceptable is dragged over it, and
// hidden and parked at its design place otherwise. The canvas stays disabled,
// so mouse and drag events pass through it to the target below.

#include <QRect>

class Canvas;
class EdgeLocks;
class QPainter;

namespace DropHighlight {

// The parked place (also the design place): hidden, locked left and top.
inline constexpr QRect kParked{0, 18, 16, 16};

// A negative width or height (the width tested first) hides the canvas and
// parks it; any other place shows it there, under `locks` (EdgeLocks values)
// so that a resize keeps it over the target. A window whose controls keep
// no edge locks passes no `edges`: the canvas is only moved.
void place(Canvas* canvas, EdgeLocks* edges, QRect where, int locks);

// The drawing: black at 30 % opacity, rounded with arcs 8 wide and 8 high,
// over the whole canvas; the same in the light and the dark appearance.
void paint(QPainter& painter, QSize size);

// Makes `canvas` draw itself as the highlight.
void install(Canvas* canvas);

} // namespace DropHighlight
