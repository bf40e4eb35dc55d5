#include "app/app.h"

#include "app/menu_bar.h"
#include "capture/win_capt.h"
#include "mainwin/win_main.h"
#include "mainwin/win_transp.h"
#include "shared/fncts_state.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/disclosure_triangle.h"
#include "shared/widgets/segmented_button.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>

void App::EnableMenuBoutons()
{
    const bool f = Fncts::DrapMenu;

    WinMain& m = WinMain::instance();
    m.SegButtFront->setEnabled(f);
    m.PushButtImgFd->setEnabled(f);
    m.DisclosTriang->setEnabled(f);
    m.SliderTransp->setEnabled(f);
    m.PushButtSelColRect->setEnabled(f);
    m.CanvSelColRect->setVisible(f);
    m.CheckBoxLcLoupe->setEnabled(f);
    m.CheckBoxQtLoupe->setEnabled(f && m.CheckBoxLcLoupe->isChecked());
}

void App::SetItemEnabled(const QString& name, bool enabled)
{
    // An item whose handler has not been bound stays disabled.
    MenuBar->lookup(name)->setEnabled(enabled && HasMenuHandler(name));
}

void App::Event_MenuBarSelected()
{
    const bool f = Fncts::DrapMenu;
    const bool saveEnabled = WinCapt::instance().PushButtSaveFich->isEnabled();
    // Asked only while the flag is up.
    const auto notCurrent = [&](const char* window) {
        return f && MngFenetr(QString(), -128, false, false) != QLatin1String(window);
    };
    const auto veilShapeClearable = [&] {
        if (!f || !WinMain::instance().VeilSegmentSelected())
            return false;
        const WinTransp& veil = WinTransp::instance();
        return !veil.MouseDwn && veil.DrapDess;
    };

    SetItemEnabled("FichWinKey", f);
    SetItemEnabled("WinFermerFenetr", f);
    SetItemEnabled("ApplePrefs", f);
    SetItemEnabled("EditClear", veilShapeClearable());
    SetItemEnabled("CoordChoixLoupe", f);
    SetItemEnabled("WinCoord1erPlan", notCurrent("WinMain"));
    SetItemEnabled("CaptSelect", f);
    SetItemEnabled("CaptFenetr", f);
    SetItemEnabled("CaptWinTransp", f && WinTransp::instance().isVisible());
    SetItemEnabled("CaptTtEcr", f);
    SetItemEnabled("CaptTtEcrDiff", f);
    SetItemEnabled("CaptChoiFich", f);
    SetItemEnabled("CaptEnreg", saveEnabled);
    SetItemEnabled("CaptEnregSs", saveEnabled);
    SetItemEnabled("WinCapt1erPlan", notCurrent("WinCapt"));
    for (const char* item : {"GalrChoiFich", "GalrChoiDoss", "GalrChoiAlb", "GalrSauvAlb", "GalrSauvLtxtAbs",
                             "GalrSauvLtxtNat", "GalrSauvLtxtShl", "GalrSauvLtxtUrl"})
        SetItemEnabled(item, f);
    SetItemEnabled("WinGalr1erPlan", notCurrent("WinGalr"));
    for (const char* item : {"AideAide", "AppleApropos", "AppleDon", "AppleVMaJ"})
        SetItemEnabled(item, f);
}
