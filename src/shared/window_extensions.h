#pragma once
// What the program asks of any window: its opacity, and a window's own
// controls with the key that names each one.

#include <QList>
#include <QString>

class QWidget;

namespace WindowExtensions {

// Sets a window's opacity, from 0.0 (fully transparent, still shown) to 1.0
// (opaque). The value is passed on unchanged; the window system keeps it
// within that range.
void Opacity_f(QWidget* window, float opacity);
// The opacity the window has now.
float Opacity_f(const QWidget* window);

// The user-interface controls of a window, in the order of its widget tree
// (depth first, children in creation order): every widget inside it that has
// an object name, except the framework's own internal parts ("qt_..." names)
// and anything inside another window.
QList<QWidget*> Controls(const QWidget* window);

// A member of a control set carries its index (0 or more) in this property.
inline constexpr char ControlIndexProperty[] = "controlIndex";

// The name of a control within its window: its object name, followed by its
// index in decimal when it is a member of a control set.
QString controlKey(const QWidget* control);

} // namespace WindowExtensions
