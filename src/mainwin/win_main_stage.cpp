// The stage timer: the one point where a capture's steps (and a rotation's)
// come back to the main thread, dispatched on the stage marker.
#include "mainwin/win_main.h"

#include "appcore/app.h"
#include "appcore/settings.h"
#include "shared/fncts_message.h"
#include "shared/fncts_state.h"
#include "shared/fncts_sound.h"
#include "shared/resources.h"
#include "shared/system.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QTimer>

namespace {

struct StageStep {
    const char* marker;
    void (*run)(WinMain& window, qint64 firingStart);
};

// One row per stage marker; letter case is ignored.
const StageStep kStageSteps[] = {
    {"PivotImg-Encours", [](WinMain& w, qint64 start) { w.rotationStep(start, false); }},
    {"PivotImg-Fin", [](WinMain& w, qint64 start) { w.rotationStep(start, true); }},
    {"MilieuCdeShellSCapt", [](WinMain&, qint64) { App::instance().CmdShellCaptEcrB(); }},
    {"BeepCdeShellSCapt", [](WinMain& w, qint64 start) { w.countdownStep(start); }},
    {"FinCdeShellSCapt", [](WinMain&, qint64) { App::instance().CmdShellCaptEcrC(); }},
};

QString markerReport(const QString& marker)
{
    return QStringLiteral("Please contact the authors.\nTimerAct\nApp.ThrPt1 = '") + marker + u'\'';
}

} // namespace

// Compares ThrPt1 with the rows in turn and runs the first match. An unknown marker is only
// reported: nothing here arms the timer again.
void WinMain::TimerAct_Action()
{
    // Read before the lookup, so that the step receives the time at which the firing began.
    const qint64 start = System::Ticks();
    const QString marker = App::instance().ThrPt1.load();
    for (const StageStep& step : kStageSteps)
        if (marker.compare(QLatin1String(step.marker), Qt::CaseInsensitive) == 0) {
            step.run(*this, start);
            return;
        }
    Fncts::MessageBox(markerReport(marker));
}

void WinMain::rotationStep(qint64 firingStart, bool end)
{
    // A rotation keeps the time of its firing in the countdown's state, which both kinds of step
    // share.
    m_countdown.TpDerTicks = firingStart;
    App::instance().viewerRotationStep(end);
}

void WinMain::countdownStep(qint64 firingStart)
{
    App& app = App::instance();
    if (Prefs::options().captureSound)
        Fncts::PlayT(Resources::Tic(), false);
    // The clock is passed as a function beside the firing's start, so fire can read the time for
    // itself after the sound call.
    const StageCountdown::Firing f = m_countdown.fire(app.ThrPn1, firingStart, System::Ticks);
    if (f.counterTooLarge)
        Fncts::MessageBox(markerReport(app.ThrPt1.load()) + QStringLiteral("\nApp.ThrPn1 = ")
                          + QString::number(app.ThrPn1));
    // Replaced only after the report above, which quotes the counter that was found too large.
    app.ThrPn1 = f.counter;
    // The marker changes before the timer is armed, so the next firing runs CmdShellCaptEcrC
    // instead of another countdown step.
    if (f.last)
        app.ThrPt1.store(QStringLiteral("FinCdeShellSCapt"));
    // Each firing sets the delay to the next one. The last does so too, since the end step comes
    // from this same timer.
    TimerAct->setInterval(f.periodMs);
    TimerAct->setSingleShot(true);
    TimerAct->start();
}
