#pragma once
// Bringing the program forward and checking which windows are open.
#include <QList>

class QWidget;

namespace Fncts {

// Brings the program ahead of every other application: its active window, or
// else the first shown one of the window list, is raised and activated (the
// window manager may refuse).
void AppliAuPplan();

// The program's window the user is in: the active one, else the first shown
// one of the window list; never `besides`; nullptr when none is shown.
QWidget* shownWindow(QWidget* besides = nullptr);

// Makes a tool or dialog window without a parent stand over the program's
// shown window, as a dialog over its owner: the window manager keeps it
// above that window, always-on-top ones included, and gives it the focus.
// Without it X11 makes such a window transient for a hidden leader window.
// Call before the window is shown.
void standOver(QWidget* window);

// Shows `window` on a command: un-minimised, standing over the program's
// window when it is a tool or dialog, raised and activated.
void ShowInFront(QWidget* window);

// An internal consistency check: one assertion message naming every window of
// the application (hidden ones included) that is not in `mayBeOpen`; nothing
// when there is none. No window is closed or hidden.
void CtrlFenetrOuv(const QList<QWidget*>& mayBeOpen);

} // namespace Fncts
