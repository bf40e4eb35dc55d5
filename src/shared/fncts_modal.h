#pragma once
// The modal level stack. Every dialog and modal window opens a level as it
// shows, which saves the UI-free flag and lowers it, and closes that level as
// it goes away, which gives the flag back its saved value. Levels nest.

#include <QtGlobal>

namespace Fncts {

// op -1: close level `index`, which must be the top one; returns index - 1,
//        or index unchanged (with an assertion message) when it is not.
// op -2: 1 when `index` is the top level, else 0.
// other: open a level (`index` is ignored; the program passes op 1, -1) and
//        return its index.
qint16 RetMngWinModal(qint8 op, qint16 index);

// No level open, as at the start of the run.
void resetModalStack();

} // namespace Fncts
