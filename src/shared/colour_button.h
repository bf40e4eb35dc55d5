#pragma once
// The colour button and its swatch, as the palette (the veil's shape) and
// the viewer (the crop frame) both have them.

#include <QColor>
#include <QRect>

class QPainter;

namespace ColourButton {

// The colour of a fresh installation and of a Shift-press.
inline const QColor kDefault{0x7F, 0x00, 0x7F};

// A press of the button: Alt shows the colour's code; else Shift puts
// kDefault back; else the colour picker, laid over `pickerOnScreen`,
// offers an opaque colour (one with transparency is reported and made
// opaque). True when the colour may have changed and what shows it must be
// redrawn; false after the code or a cancelled picker.
bool pressed(QColor& colour, const QRect& pickerOnScreen, bool sheet);

// The swatch: filled with the colour, edged in light grey.
void paint(QPainter& g, const QSize& size, const QColor& colour);

} // namespace ColourButton
