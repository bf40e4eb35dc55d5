// The enabling of the windows' controls and of the menu items from the
// UI-free flag: each window enables its own, in this order.
#include "app/app_root.h"

#include "appcore/menu_bar.h"
#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "mainwin/win_transp.h"
#include "prefs/win_pref.h"
#include "shared/fncts_state.h"

#include <QAction>
#include <QPushButton>

void AppRoot::EnableMenuBoutons()
{
    const bool f = Fncts::DrapMenu;
    WinMain::instance().EnableControls(f);
    WinCapt::instance().EnableControls(f);
    WinGalr::instance().EnableControls(f);
    WinPref::instance().EnableControls(f);
}

// The action found is dereferenced at once, so `name` has to be an item the menu bar holds.
void AppRoot::setItemEnabled(const QString& name, bool enabled)
{
    // An item whose handler has not been bound stays disabled.
    MenuBar->lookup(name)->setEnabled(enabled && hasMenuHandler(name));
}

// Works the items' states out afresh from the flag and the windows as they stand, so a window that
// changes state need not update the menu itself.
void AppRoot::Event_MenuBarSelected()
{
    const bool f = Fncts::DrapMenu;
    // The two save items copy the viewer's own button instead of testing the flag, so the menu and
    // the button agree.
    const bool saveEnabled = WinCapt::instance().PushButtSaveFich->isEnabled();
    // Asked only while the flag is up.
    const auto notCurrent = [&](const char* window) {
        // With no name, step -128 and neither show nor hide, the call serves as a question: its
        // answer is compared with `window`, and a window that is already current has its
        // bring-to-front item disabled.
        return f && MngFenetr(QString(), -128, false, false) != QLatin1String(window);
    };
    const auto veilShapeClearable = [&] {
        // Leaves before the veil is consulted when the flag is down or the veil segment is not
        // selected.
        if (!f || !WinMain::instance().veilSegmentSelected())
            return false;
        const WinTransp& veil = WinTransp::instance();
        return !veil.MouseDwn && veil.DrapDess;
    };

    setItemEnabled("FichWinKey", f);
    setItemEnabled("WinFermerFenetr", f);
    setItemEnabled("ApplePrefs", f);
    setItemEnabled("EditClear", veilShapeClearable());
    setItemEnabled("CoordChoixLoupe", f);
    setItemEnabled("WinCoord1erPlan", notCurrent("WinMain"));
    setItemEnabled("CaptSelect", f);
    setItemEnabled("CaptFenetr", f);
    // The veil capture also needs the veil on the screen.
    setItemEnabled("CaptWinTransp", f && WinTransp::instance().isVisible());
    setItemEnabled("CaptTtEcr", f);
    setItemEnabled("CaptTtEcrDiff", f);
    setItemEnabled("CaptChoiFich", f);
    setItemEnabled("CaptEnreg", saveEnabled);
    setItemEnabled("CaptEnregSs", saveEnabled);
    setItemEnabled("WinCapt1erPlan", notCurrent("WinCapt"));
    for (const char* item : {"GalrChoiFich", "GalrChoiDoss", "GalrChoiAlb", "GalrSauvAlb", "GalrSauvLtxtAbs",
                             "GalrSauvLtxtNat", "GalrSauvLtxtShl", "GalrSauvLtxtUrl"})
        setItemEnabled(item, f);
    setItemEnabled("WinGalr1erPlan", notCurrent("WinGalr"));
    for (const char* item : {"AideAide", "AppleApropos", "AppleDon", "AppleVMaJ"})
        setItemEnabled(item, f);
}
