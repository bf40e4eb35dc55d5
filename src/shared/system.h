#pragma once
// The tick clock (1/60 s), the local date and time and the system beep that
// the whole program uses.
// Tests replace each.

#include <QDateTime>
#include <QtGlobal>

#include <functional>

namespace System {

// Ticks of 1/60 second since an arbitrary start; monotonic.
qint64 Ticks();
// Replaces the clock (tests); an empty function restores the real one.
void setTickSource(std::function<qint64()> source);

// The local date and time, as the capture file names read it.
class DateTimeSource {
public:
    virtual ~DateTimeSource() = default;
    virtual QDateTime localNow() const = 0;
};
// The local date and time now, from the installed source or the system.
QDateTime localNow();
// Installs a source (not owned; tests) and returns the one it replaces;
// nullptr goes back to the system clock.
DateTimeSource* installDateTimeSource(DateTimeSource* source);

// The system alert. Safe from any thread: a worker's beep is posted to the
// main thread, where the widgets' beep must sound.
void Beep();
// Replaces the sound of the beep (tests); an empty function restores it.
void setBeepSink(std::function<void()> sink);

} // namespace System
