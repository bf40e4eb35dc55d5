#pragma once
// The small vertical shifts that line controls of different kinds up.

class QWidget;

namespace Fncts {

// Moves every control of the window up or down by the points its kind asks
// for, once per window instance (a second call moves them again):
//   QLineEdit -1; QTextEdit, QPlainTextEdit, QLabel 0; QSlider +2;
//   QProgressBar 0; UpDownArrows -1; any other kind stays where it is.
// Only the vertical position changes.
void DecPosCtrl(QWidget* window);

} // namespace Fncts
