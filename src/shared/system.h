#pragma once
// The tick clock (1/60 s), the local date and time and the system beep that
// the whole program uses, each through a replaceable service.

#include <QDateTime>
#include <QtGlobal>

namespace System {

class Services {
public:
    virtual ~Services() = default;
    // Ticks of 1/60 second since an arbitrary start; monotonic.
    virtual qint64 ticks() = 0;
    // The system alert.
    virtual void beep() = 0;
};

// The clock of the services in force. Safe from any thread.
qint64 Ticks();
// The beep of the services in force. Safe from any thread: the real beep of
// a worker is posted to the main thread, where the widgets' beep must sound.
void Beep();
// Puts `services` in force (nullptr: the real clock and beep) and returns
// the ones it replaces.
Services* installServices(Services* services);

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

} // namespace System
