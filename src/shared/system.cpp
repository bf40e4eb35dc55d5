#include "shared/system.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
std::function<qint64()> g_tickSource;
std::function<void()> g_beepSink;
System::DateTimeSource* g_dateTimeSource = nullptr;

qint64 realTicks()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.nsecsElapsed() * 60 / 1000000000;
}

} // namespace

namespace System {

qint64 Ticks()
{
    std::function<qint64()> source;
    {
        std::lock_guard lock(g_mutex);
        source = g_tickSource;
    }
    return source ? source() : realTicks();
}

void setTickSource(std::function<qint64()> source)
{
    std::lock_guard lock(g_mutex);
    g_tickSource = std::move(source);
}

QDateTime localNow()
{
    std::lock_guard lock(g_mutex);
    return g_dateTimeSource ? g_dateTimeSource->localNow() : QDateTime::currentDateTime();
}

DateTimeSource* installDateTimeSource(DateTimeSource* source)
{
    std::lock_guard lock(g_mutex);
    return std::exchange(g_dateTimeSource, source);
}

void Beep()
{
    std::function<void()> sink;
    {
        std::lock_guard lock(g_mutex);
        sink = g_beepSink;
    }
    if (sink) {
        sink();
        return;
    }
    if (!qApp)
        return;
    if (QThread::currentThread() == qApp->thread())
        QApplication::beep();
    else
        QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
}

void setBeepSink(std::function<void()> sink)
{
    std::lock_guard lock(g_mutex);
    g_beepSink = std::move(sink);
}

} // namespace System
