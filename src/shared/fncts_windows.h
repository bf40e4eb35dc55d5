#pragma once
// Bringing the program forward and checking which windows are open.
#include <QList>

class QWidget;

namespace Fncts {

// Brings the program ahead of every other application: its active window, or
// else the first shown one of the window list, is raised and activated (the
// window manager may refuse).
void AppliAuPplan();

// An internal consistency check: one assertion message naming every window of
// the application (hidden ones included) that is not in `mayBeOpen`; nothing
// when there is none. No window is closed or hidden.
void CtrlFenetrOuv(const QList<QWidget*>& mayBeOpen);

} // namespace Fncts
