// A program whose main thread stops turning its event loop: it answers
// termination signals as the program does, says "stuck" and then sleeps
// on the main thread for good, as a read that never ends would.
#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Platform::watchTerminationSignals([] { QCoreApplication::exit(0); });
    QTimer::singleShot(0, [] {
        std::puts("stuck");
        std::fflush(stdout);
        for (;;)
            ::sleep(120); // a signal only cuts one sleep short
    });
    return QCoreApplication::exec();
}
