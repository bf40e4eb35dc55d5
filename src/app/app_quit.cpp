// Every quit request goes through the main window's rules before any window
// closes: the window system's order of asking windows is never relied on.
#include "app/app_root.h"

#include "info/win_infos.h"
#include "mainwin/win_main.h"
#include "platform/termination_signals.h"
#include "shared/dialog_runner.h"
#include "shared/fncts_state.h"
#include "shared/win_modal_color.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// The windows that hold nothing of the user's work, closed for a
// termination: the about and donation window, the colour picker and the
// dialogs of the dialog seam (their caller takes a cancel). A window that
// opens later is closed at the next round.
void closeWindowsWithoutWork()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto* about = dynamic_cast<WinInfos*>(w))
            about->FermeFentr();
        else if (auto* picker = dynamic_cast<WinModalColor*>(w))
            picker->FermeFentr();
        else if (auto* dialog = qobject_cast<QDialog*>(w); dialog && w->property(Dialogs::kSeamDialogProperty).toBool())
            dialog->reject();
    }
}

} // namespace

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
    connect(m_terminationWait, &QTimer::timeout, this, &AppRoot::pursueTermination);
}

void AppRoot::terminationRequested()
{
    if (m_terminationWait->isActive() || quitUnderWay || DrapOkQuit) {
        // Asked again, or while the quit is under way: the user, or the
        // system, wants the program gone now, whatever dialog is up.
        m_terminationWait->stop();
        if (m_prefsRead && !m_prefsWritten)
            writePreferences(false);
        exitProcess(0);
        return;
    }
    m_terminationWait->start();
    pursueTermination();
}

void AppRoot::pursueTermination()
{
    // An assertion's message lowers no flag: it is closed all the same.
    closeWindowsWithoutWork();
    if (Fncts::DrapMenu && Fncts::AinitProg) {
        // The quit rules run as for any other quit request.
        m_terminationWait->stop();
        requestQuit();
    }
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
