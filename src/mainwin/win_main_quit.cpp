// The palette's activation, its keyboard and the program's quit sequence:
// every way of quitting ends in the palette's close rules.
#include "mainwin/win_main.h"

#include "appcore/app.h"
#include "mainwin/win_transp.h"
#include "shared/fncts_assert.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_state.h"
#include "shared/fncts_stop_keys.h"
#include "shared/fncts_windows.h"
#include "shared/key_state.h"

#include <QCloseEvent>
#include <QTimer>

#include <utility>

void WinMain::Event_Activated()
{
    App& app = App::instance();
    if (Fncts::AinitProg) {
        if (!app.AppIsFront)
            Fncts::AppliAuPplan();
        app.MngFenetr(QStringLiteral("WinMain"), 0, false, false);
        return;
    }
    // The veil has just lost the activation to this click: it keeps it.
    WinTransp& veil = WinTransp::instance();
    if (veil.TimerDrapWinT->isActive() && veil.isVisible()) {
        veil.showInFront();
        app.ChgSegButtFront(true);
    }
}

bool WinMain::Event_KeyDown(const QString& key)
{
    return Fncts::stopKeysDown(key, App::instance().GalEnCours);
}

bool WinMain::Event_CancelClosing(bool appQuitting)
{
    App& app = App::instance();
    const bool goesOn = std::exchange(m_closeToQuit, false);
    if (app.DrapOkQuit) {
        if (!appQuitting)
            Fncts::assertLine(QStringLiteral("The application should be quitting!"));
        return false;
    }
    if (appQuitting) {
        // The quit request becomes this window's own close, 10 ms later.
        armQuitTimer();
        return true;
    }
    if (!goesOn && Fncts::DrapMenu && Keyboard::AsyncShiftKey()) {
        app.MngFenetr(QStringLiteral("WinMain"), 0, false, true);
        return true;
    }
    if (!Fncts::DrapMenu) {
        Fncts::BeepNbT(1);
        return true;
    }
    app.quitUnderWay = true;
    if (app.keepUnsavedCapture()) {
        app.quitUnderWay = false;
        return true;
    }
    if (app.WKeyAff) {
        app.closeKeyViewer(); // it stores its place and clears WKeyAff
        app.WKeyAff = true;         // so it opens again at the next launch
    }
    if (Fncts::AinitProg)
        app.PrefsSauver();
    Fncts::AinitProg = false;
    quitMagnifierAtExit();
    app.DrapOkQuit = true;
    app.quitUnderWay = false; // DrapOkQuit says it from here
    Fncts::DrapMenu = false;
    app.closeDocWindows();
    armQuitTimer();
    return true;
}

void WinMain::closeToQuit()
{
    m_closeToQuit = true;
    close();
    m_closeToQuit = false;
}

void WinMain::armQuitTimer()
{
    TimerQuit->setSingleShot(true);
    TimerQuit->start();
}

void WinMain::TimerQuit_Action()
{
    App& app = App::instance();
    if (app.DrapOkQuit)
        app.quitApplication(0);
    else
        closeToQuit();
}
