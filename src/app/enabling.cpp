#include "app/app.h"

#include "app/menu_bar.h"
#include "capture/win_capt.h"
#include "gallery/window/list_box_fimg.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "mainwin/win_transp.h"
#include "prefs/win_pref.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/disclosure_triangle.h"
#include "shared/widgets/segmented_button.h"
#include "shared/widgets/up_down_arrows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// The preferences window: no option changes while a job or a dialog runs.
void enablePrefControls(bool f)
{
    WinPref& p = WinPref::instance();
    for (QWidget* w : std::initializer_list<QWidget*>{p.PushButt_ChoiDossCapt, p.CheckBoxAffApEnreg,
                                                     p.PopMenuDelaiAvCapt, p.CheckBoxCaptSon,
                                                     p.CheckBoxCaptPasOmbre, p.CheckBoxCaptCurseur,
                                                     p.CheckBoxAffHlpTg, p.CheckBoxAutoUpdt})
        w->setEnabled(f);
}

// The viewer's tools follow the flag `f`; the crop tools also need a crop
// frame, the save button a picture to save, and the swatch is hidden, not
// only dimmed, while the program is busy.
void enableWinCapt(bool f)
{
    WinCapt& c = WinCapt::instance();
    const bool saveAllowed = f && !c.ImgDest.isNull();
    const bool cropAllowed = f && c.DrapCadrCrop;

    QWidget* const tools[] = {c.CanvImg,        c.TxtFieldEch,     c.UpDownArowEch,   c.PushButtEchDef,
                              c.TxtFieldDpi,    c.UpDownArowDpi,   c.PushButtDpiDef,  c.TxtFieldDim,
                              c.UpDownArowDim,  c.PushButtDimDef,  c.PushButtCentrImg, c.PushButtSymAxeV,
                              c.PushButtSymAxeH, c.PushButtRotG,   c.PushButtRotC,    c.PushButtRotD};
    for (QWidget* w : tools)
        w->setEnabled(f);
    c.TxtFieldCrop->setEnabled(cropAllowed);
    c.PushButtCrop->setEnabled(cropAllowed);
    c.PushButtEffCadrCrop->setEnabled(cropAllowed);
    c.PushButtSelColRect->setEnabled(f);
    c.CanvSelColRect->setVisible(f);
    c.TxtFieldNomSauv->setEnabled(f);
    c.PopMenuTypImg->setEnabled(f);
    c.PushButtSaveFich->setEnabled(saveAllowed);
}

// The gallery window's working controls. The grid fields serve grid
// templates only (and a template that failed to load, "#"); while a
// generation runs the Generate button reads "stop" and keeps its state, so
// a run can be stopped.
void enableWinGalr(bool f)
{
    WinGalr& g = WinGalr::instance();
    for (QWidget* w : std::initializer_list<QWidget*>{g.ListBoxFimg, g.PushButtPressPapList, g.PushButtSauvAlb,
                                                      g.PushButtAddPressPap, g.PushButtAddAlb, g.PushButtAddDoss,
                                                      g.PushButtAddFich, g.PushButtDelElt, g.PushButtDelList,
                                                      g.PopMenuTheme, g.TxtFieldTitreGal})
        w->setEnabled(f);
    const bool grid = g.TxtGtypGal.compare(QLatin1String("GridG"), Qt::CaseInsensitive) == 0
                      || g.TxtGtypGal.compare(QLatin1String("#"), Qt::CaseInsensitive) == 0;
    g.TxtFieldGrR->setEnabled(f && grid);
    g.TxtFieldGrC->setEnabled(f && grid);
    for (QWidget* w : std::initializer_list<QWidget*>{g.TxtFieldThbW, g.TxtFieldThbH, g.TxtFieldPctW, g.TxtFieldPctH,
                                                      g.CheckBoxCdrVariabl, g.PopMenuDpiThb, g.PopMenuDpiPct,
                                                      g.PopMenuFmNomThb, g.PopMenuFmNomPct, g.PopMenuFmNomFich,
                                                      g.CheckBoxImgOrg, g.PopMenuDate, g.CheckBoxOuvNav,
                                                      g.CheckBoxUpdtGal})
        w->setEnabled(f);
    if (App::instance().GalEnCours) {
        g.PushButtGenerGal->setText(Localisation::Btn_Arreter());
    } else {
        g.PushButtGenerGal->setText(Localisation::Btn_GenerGal());
        g.PushButtGenerGal->setEnabled(f);
    }
}

} // namespace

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

    enableWinCapt(f);
    enableWinGalr(f);
    enablePrefControls(f);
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
