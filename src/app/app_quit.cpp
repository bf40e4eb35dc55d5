// Every quit request goes through the main window's rules before any window
// closes: the window system's order of asking windows is never relied on.
#include "app/app.h"

#include "mainwin/win_main.h"
#include "platform/termination_signals.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void App::watchQuitRequests()
{
    // The system's quit (the end of the session, QCoreApplication::quit)
    // arrives as a Quit event for the application, which would close the
    // windows in any order; termination signals are turned into requests.
    qApp->installEventFilter(this);
    Platform::watchTerminationSignals([this] { requestQuit(); });
}

bool App::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::Quit && !QuitState::appQuitting) {
        requestQuit();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void App::requestQuit()
{
    // Refused while the quit sequence has not run: the main window's quit
    // timer then takes the request over.
    if (!WinMain::instance().Event_CancelClosing(true))
        quitApplication(0);
}

bool App::quitRequested() const { return !DrapOkQuit && WinMain::instance().TimerQuit->isActive(); }

void App::quitApplication(int exitCode)
{
    QuitState::appQuitting = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->close()) {
            // A window that still refuses (a modal one) keeps the program running.
            QuitState::appQuitting = false;
            return;
        }
    exitEventLoop(exitCode);
    QuitState::appQuitting = false; // the loop ends once control returns to it
}
