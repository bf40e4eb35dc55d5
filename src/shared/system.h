#pragma once
// The tick clock (1/60 s) and the system beep that the whole program uses.
// Tests replace both.

#include <QtGlobal>

#include <functional>

namespace System {

// Ticks of 1/60 second since an arbitrary start; monotonic.
qint64 Ticks();
// Replaces the clock (tests); an empty function restores the real one.
void setTickSource(std::function<qint64()> source);

// The system alert. Safe from any thread: a worker's beep is posted to the
// main thread, where the widgets' beep must sound.
void Beep();
// Replaces the sound of the beep (tests); an empty function restores it.
void setBeepSink(std::function<void()> sink);

} // namespace System
