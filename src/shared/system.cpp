/*
 * Sends the tick clock, the beep and the local time through two atomic pointers. A null pointer
 * stands for the built-in behaviour, so a call loads its pointer once and tests and uses that same
 * copy. Installing swaps the pointer and returns the previous one; nothing is deleted here.
 */
#include "shared/system.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

#include <atomic>

namespace {

class RealServices final : public System::Services {
public:
    // Rounded down to whole ticks: 50 ms is 50000000 ns, and 50000000 * 60 / 1000000000 gives 3.
    qint64 ticks() override { return m_started.nsecsElapsed() * 60 / 1000000000; }
    void beep() override
    {
        if (!qApp)
            return;
        if (QThread::currentThread() == qApp->thread())
            QApplication::beep();
        else
            QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
    }

private:
    QElapsedTimer m_started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

std::atomic<System::Services*> g_installed{nullptr};
std::atomic<System::DateTimeSource*> g_dateTimeSource{nullptr};

System::Services& inForce()
{
    // Built at the first call, even while another service is installed, and its ticks count from
    // then.
    static RealServices real;
    System::Services* s = g_installed.load();
    return s ? *s : real;
}

} // namespace

namespace System {

qint64 Ticks() { return inForce().ticks(); }

void Beep() { inForce().beep(); }

Services* installServices(Services* services) { return g_installed.exchange(services); }

QDateTime localNow()
{
    const DateTimeSource* source = g_dateTimeSource.load();
    return source ? source->localNow() : QDateTime::currentDateTime();
}

DateTimeSource* installDateTimeSource(DateTimeSource* source) { return g_dateTimeSource.exchange(source); }

} // namespace System
