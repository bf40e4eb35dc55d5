// Every quit request goes through the main window's rules before any window
// closes: the window system's order of asking windows is never relied on.
#include "app/app_root.h"

#include "mainwin/win_main.h"
#include "platform/termination_signals.h"
#include "shared/fncts_state.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void AppRoot::watchQuitRequests()
{
    // The system's quit (the end of the session, QCoreApplication::quit)
    // arrives as a Quit event for the application, which would close the
    // windows in any order; termination signals are turned into requests.
    qApp->installEventFilter(this);
    Platform::watchTerminationSignals([this] { terminationRequested(); });
    m_terminationWait = new QTimer(this);
    m_terminationWait->setObjectName(QStringLiteral("TerminationWait")); // tests watch it
    m_terminationWait->setInterval(100);
    connect(m_terminationWait, &QTimer::timeout, this, [this] {
        if (!Fncts::DrapMenu || !Fncts::AinitProg)
            return;
        m_terminationWait->stop();
        requestQuit();
    });
}

void AppRoot::terminationRequested()
{
    if (m_terminationWait->isActive() || quitAsking) {
        // Asked again: the user, or the system, wants the program gone now.
        m_terminationWait->stop();
        if (m_prefsRead && !DrapOkQuit)
            PrefsSauver();
        exitProcess(0);
        return;
    }
    // Kept until the interface is free; the quit rules then run as for any
    // other quit request.
    m_terminationWait->start();
}

bool AppRoot::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::Quit && !QuitState::appQuitting) {
        requestQuit();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void AppRoot::requestQuit()
{
    // Refused while the quit sequence has not run: the main window's quit
    // timer then takes the request over.
    if (!WinMain::instance().Event_CancelClosing(true))
        quitApplication(0);
}

bool AppRoot::quitRequested() const { return !DrapOkQuit && WinMain::instance().TimerQuit->isActive(); }

void AppRoot::quitApplication(int exitCode)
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
