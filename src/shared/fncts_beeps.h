#pragma once
// Beeps, busy pauses and the held Command key.
#include <QtGlobal>

namespace Fncts {

// The system beep `count` times, 10 ticks apart; nothing for count <= 0.
void BeepNbT(qint16 count);
// Busy-waits `ticks` ticks, yielding to other threads; handles no UI event.
// `doEvents` must be false: true is reported as an internal inconsistency.
void Pause(quint16 ticks, bool doEvents);
// The Command key of the original platform is Ctrl here: true while it is
// physically held, whatever the event being handled says.
bool KbAsyncShCutKey();

} // namespace Fncts
