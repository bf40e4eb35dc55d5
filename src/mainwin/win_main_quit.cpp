// The palette's activation, its keyboard and the program's quit sequence:
// every way of quitting ends in the palette's close rules.
#include "mainwin/win_main.h"

#include "app/app.h"
#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "info/win_key.h"
#include "mainwin/win_transp.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_message.h"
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
        veil.ShowInFront();
        app.ChgSegButtFront(true);
    }
}

bool WinMain::Event_KeyDown(const QString& key)
{
    return Fncts::StopKeysDown(key, App::instance().GalEnCours);
}

void WinMain::closeEvent(QCloseEvent* event)
{
    event->setAccepted(!Event_CancelClosing(App::instance().AppQuitting()));
}

bool WinMain::Event_CancelClosing(bool appQuitting)
{
    App& app = App::instance();
    const bool goesOn = std::exchange(m_closeToQuit, false);
    if (app.DrapOkQuit) {
        if (!appQuitting)
            Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\nThe application should be quitting!"));
        Fncts::WAcrashWinClose(this);
        return false;
    }
    if (appQuitting) {
        // The quit request becomes this window's own close, 10 ms later.
        ArmQuitTimer();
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
    if (WinCapt::instance().DdeSauvImgAvQuit())
        return true;
    if (app.WKeyAff) {
        WinKey::instance().close(); // it stores its place and clears WKeyAff
        app.WKeyAff = true;         // so it opens again at the next launch
    }
    if (Fncts::AinitProg)
        app.PrefsSauver();
    Fncts::AinitProg = false;
    QuitMagnifierAtExit();
    app.DrapOkQuit = true;
    Fncts::DrapMenu = false;
    WinCapt::instance().close();
    WinGalr::instance().close();
    ArmQuitTimer();
    return true;
}

void WinMain::CloseToQuit()
{
    m_closeToQuit = true;
    close();
    m_closeToQuit = false;
}

void WinMain::ArmQuitTimer()
{
    TimerQuit->setSingleShot(true);
    TimerQuit->start();
}

void WinMain::TimerQuit_Action()
{
    App& app = App::instance();
    if (app.DrapOkQuit)
        app.QuitApplication(0);
    else
        CloseToQuit();
}
