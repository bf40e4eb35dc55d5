// What one window needs of another, carried out where every window is known.
#include "app/app_root.h"

#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "info/win_infos.h"
#include "info/win_key.h"
#include "mainwin/win_main.h"
#include "mainwin/win_transp.h"
#include "prefs/win_pref.h"
#include "shared/fncts_message.h"
#include "shared/fncts_state.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

QTimer* AppRoot::stageTimer() { return WinMain::instance().TimerAct; }

QRect AppRoot::veilOnMainScreen()
{
    // Screen coordinates span all the monitors, so the main screen's corner is subtracted: with
    // that corner at (1920, 0), a veil at (2000, 100) becomes (80, 100). The size is unchanged.
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    return WinTransp::instance().geometry().translated(-origin);
}

void AppRoot::hideVeil() { WinMain::instance().hideVeil(); }

// frameGeometry() counts the title bar and borders, which geometry() leaves out, so a window
// placed clear of this rectangle is clear of the decorations too.
QRect AppRoot::paletteFrame() { return WinMain::instance().frameGeometry(); }

DisclosureTriangle* AppRoot::paletteTriangle() { return WinMain::instance().DisclosTriang; }

void AppRoot::keepPaletteTriangle() { WinPref::instance().DpRabaissDisclosTriang = false; }

QPoint AppRoot::viewerPosition() { return WinCapt::instance().pos(); }

void AppRoot::refreshHelpTags()
{
    WinMain::instance().AffMasqHelpTag({}, {});
    WinCapt::instance().AffMasqHelpTag({}, {});
    WinGalr::instance().AffMasqHelpTag({}, {});
}

bool AppRoot::keepUnsavedCapture() { return WinCapt::instance().DdeSauvImgAvQuit(); }

void AppRoot::closeDocWindows()
{
    // close() is a request that a window's close event may refuse, so a window can still be open
    // afterwards.
    WinCapt::instance().close();
    WinGalr::instance().close();
}

void AppRoot::showKeyViewer() { WinKey::instance().show(); }

void AppRoot::closeKeyViewer() { WinKey::instance().close(); }

void AppRoot::showAboutWindow(bool donationMode) { WinInfos::Show(donationMode); }

void AppRoot::loadLastTemplate()
{
    WinGalr& g = WinGalr::instance();
    // The popup is filled while the initialised flag is down; selecting the
    // last template's row then runs its handler, which loads it.
    const qint16 row = g.CreerPopMtheme(g.DerTheme);
    Fncts::AinitProg = true;
    g.PopMenuTheme->setCurrentIndex(row);
    // The button's state shows whether the selection handler did its enabling. If it is still
    // disabled, the enabling is run here before the message, so the window is usable once the user
    // has dismissed it.
    if (!g.PushButtPressPapList->isEnabled()) {
        EnableMenuBoutons();
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\n \n"
                                         "EnableMenuBoutons should habeen execute in PopMenuTheme.SelectionChanged."));
    }
}

void AppRoot::checkForUpdates(int timeoutMs) { WinMain::instance().URLCnctVerMaJ_Send(timeoutMs); }

void AppRoot::viewerRotationStep(bool end)
{
    // The count of the rotation is not passed in: it is read from the shared FnctsPivImgNbre,
    // which must be up to date before a progress step is requested.
    WinCapt& viewer = WinCapt::instance();
    if (end)
        viewer.PivotImgB();
    else
        viewer.ProgBarCalcul->setValue(Fncts::FnctsPivImgNbre);
}
