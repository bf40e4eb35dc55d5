/*
 * Spaces beeps with a busy wait on the system tick count, and reads Ctrl from the keyboard's
 * present state.
 */
#include "shared/fncts_beeps.h"

#include "shared/fncts_message.h"
#include "shared/system.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

namespace Fncts {

void BeepNbT(qint16 count)
{
    // The first beep needs no wait before it: a count of 3 gives beep, pause, beep, pause, beep.
    if (count > 0)
        System::Beep();
    // Not a 16-bit counter: it would wrap at the largest count and never end.
    for (int i = 2; i <= count; ++i) {
        Pause(10, false);
        System::Beep();
        QThread::yieldCurrentThread();
    }
}

void Pause(quint16 ticks, bool doEvents)
{
    // The end is fixed once, so time lost in yielding does not lengthen the wait.
    const qint64 end = System::Ticks() + qint64(ticks);
    while (System::Ticks() < end) {
        if (doEvents) {
            MessageBox("Error ! Please contact the authors, Fncts - Pause should no longer use App.DoEvents !");
            QCoreApplication::processEvents();
        }
        QThread::yieldCurrentThread();
    }
}

bool KbAsyncShCutKey()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

} // namespace Fncts
