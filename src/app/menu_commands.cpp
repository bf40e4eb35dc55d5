/*
 * Carries out menu commands, mostly by bringing the window concerned to the front through the
 * application object and then calling that window's own action. The handlers share one wrapper
 * that tests their item first. They take effect once bound by item name at the end of the file;
 * until then the menu enabling keeps their items disabled, so the binding has to come before the
 * menu is used.
 */
#include "app/menu_commands.h"

#include "appcore/app.h"
#include "appcore/menu_items.h"
#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "info/win_infos.h"
#include "mainwin/win_main.h"
#include "mainwin/win_transp.h"
#include "prefs/win_pref.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_files.h"
#include "shared/fncts_state.h"
#include "shared/fncts_text.h"
#include "shared/fncts_text_pieces.h"
#include "shared/fncts_windows.h"
#include "shared/key_state.h"
#include "shared/localisation.h"
#include "shared/maker_site.h"
#include "shared/widgets/disclosure_triangle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>

namespace MenuCommands {

namespace {

// Runs `command` only while `item` is enabled; handled either way.
template <class F>
bool guarded(QAction* item, F command)
{
    if (item->isEnabled())
        command();
    return true;
}

void bringForward(const char* window) { App::instance().MngFenetr(QLatin1String(window), 0, true, false); }

// The gallery window brought forward saves its list in path style `kind`.
bool saveGalleryList(QAction* item, qint8 kind)
{
    // The gallery comes to the front before the save starts, as in the handlers that add to it.
    return guarded(item, [kind] {
        bringForward("WinGalr");
        WinGalr::instance().ActButtSauvAlb(kind);
    });
}

// With Shift and Option both down, opens the preferences folder, or beeps once if it cannot be
// found, and leaves the windows alone. Otherwise opens the palette's triangle if needed and shows
// the preferences.
void choosePrefsOrOpenFolder()
{
    // Option is read only when Shift is held.
    if (Keyboard::AsyncShiftKey() && Keyboard::AsyncOptionKey()) {
        if (Fncts::PasNil_Existe_Alias(Fncts::DossierPref, true))
            Fncts::OpenUrl(QUrl::fromLocalFile(Fncts::DossierPref.path()));
        else
            Fncts::BeepNbT(1);
        return;
    }
    DisclosureTriangle* triangle = WinMain::instance().DisclosTriang;
    WinPref& prefs = WinPref::instance();
    // The order matters: raised before setValue, the flag would be cleared again by the handler. A
    // triangle already open leaves the flag as it was.
    if (!triangle->value()) {
        triangle->setValue(true); // its handler clears the flag below
        prefs.DpRabaissDisclosTriang = true;
    }
    // Placed only when hidden, so that a preferences window already on the screen stays where the
    // user put it.
    if (!prefs.isVisible())
        prefs.RePosWin();
    Fncts::ShowInFront(&prefs);
}

void chooseMagnifier()
{
    WinMain& m = WinMain::instance();
    // A false answer from the launch ends the command, and so does a box already checked, which
    // needs no change.
    if (!m.LaunchQuitLoupe(true, true) || m.CheckBoxLcLoupe->isChecked())
        return;
    // The flag stays down through AppliAuPplan as well and must come up again at the end, or the
    // handler would go on ignoring the user's clicks. It is set to true rather than restored, so
    // this expects it up on entry.
    Fncts::AinitProg = false; // the check box's handler stays idle
    m.CheckBoxLcLoupe->setChecked(true);
    Fncts::AppliAuPplan();
    Fncts::AinitProg = true;
}

void showHelp()
{
    using namespace Localisation;
    // The answer is the rank of the button in the call: 1 reads the about window, 3 opens the help
    // page, and 2, the close button, falls to the default with nothing to do.
    switch (Fncts::MyDialogBox(helpMessage(), QString(), Btn_LireAbout(), Btn_Fermer(), Btn_FAQ(), 0, nullptr, true)) {
    case 1: WinInfos::Show(false); break;
    case 3: Fncts::OpenUrl(MakerSite::url(MakerSite::kHelpPage)); break;
    default: break;
    }
}

} // namespace

QString helpMessage()
{
    // One localised text is cut into pieces numbered from 1, with the product, the about item's
    // title and the build date set between them. Piece 4 is not copied as it stands but passed
    // through TypeCompil. A translation has to keep all six pieces in this order.
    const QString text = Localisation::Txt_AideNonDispo();
    const auto piece = [&](qint16 n) { return Fncts::FracTexte(text, n); };
    return piece(1) + QStringLiteral("Lumarind") + piece(2) + Localisation::Menu_AppleApropos() + piece(3)
        + Fncts::TypeCompil(piece(4)) + piece(5) + kBuildDate + piece(6);
}

bool EditClear_Action()
{
    return guarded(EditClear(), [] { WinTransp::instance().EffDessForm(20, 20, false, false, false, false, true); });
}
bool CoordChoixLoupe_Action() { return guarded(CoordChoixLoupe(), chooseMagnifier); }
bool ApplePrefs_Action() { return guarded(ApplePrefs(), choosePrefsOrOpenFolder); }
bool WinCapt1erPlan_Action() { return guarded(WinCapt1erPlan(), [] { bringForward("WinCapt"); }); }
bool AppleDon_Action() { return guarded(AppleDon(), WinInfos::donate); }
bool AideAide_Action() { return guarded(AideAide(), showHelp); }
bool WinFermerFenetr_Action()
{
    return guarded(WinFermerFenetr(), [] {
        // A window of its own (the preferences, the key viewer) closes; a
        // main window hides, and the window manager shows the next one.
        QWidget* active = QApplication::activeWindow();
        // With no active window, as when another program has the focus, the pointer is null and
        // the hiding branch is taken; the empty name there leaves the choice of window to
        // MngFenetr.
        if (active && active != &WinMain::instance() && active != &WinCapt::instance()
            && active != &WinGalr::instance())
            active->close();
        else
            App::instance().MngFenetr(QString(), 0, false, true);
    });
}
bool WinGalr1erPlan_Action() { return guarded(WinGalr1erPlan(), [] { bringForward("WinGalr"); }); }
bool WinCoord1erPlan_Action() { return guarded(WinCoord1erPlan(), [] { bringForward("WinMain"); }); }
bool GalrChoiDoss_Action()
{
    return guarded(GalrChoiDoss(), [] {
        bringForward("WinGalr");
        WinGalr::instance().ActButtAddDoss();
    });
}
bool GalrChoiFich_Action()
{
    return guarded(GalrChoiFich(), [] {
        bringForward("WinGalr");
        WinGalr::instance().ActButtAddFich();
    });
}
bool GalrChoiAlb_Action()
{
    return guarded(GalrChoiAlb(), [] {
        bringForward("WinGalr");
        WinGalr::instance().ActButtAddAlb();
    });
}
// These five differ only in the item tested and the number handed to ActButtSauvAlb, which has to
// agree with the numbering there.
bool GalrSauvAlb_Action() { return saveGalleryList(GalrSauvAlb(), 4); }
bool GalrSauvLtxtAbs_Action() { return saveGalleryList(GalrSauvLtxtAbs(), 0); }
bool GalrSauvLtxtNat_Action() { return saveGalleryList(GalrSauvLtxtNat(), 1); }
bool GalrSauvLtxtShl_Action() { return saveGalleryList(GalrSauvLtxtShl(), 2); }
bool GalrSauvLtxtUrl_Action() { return saveGalleryList(GalrSauvLtxtUrl(), 3); }

void addMenuHandlers()
{
    App& app = App::instance();
    // Each name must be spelled as in the menu bar: an item left without its handler by a wrong
    // name stays disabled, with no other sign of it.
    const std::pair<const char*, bool (*)()> bindings[] = {
        {"EditClear", EditClear_Action},             {"CoordChoixLoupe", CoordChoixLoupe_Action},
        {"ApplePrefs", ApplePrefs_Action},           {"WinCapt1erPlan", WinCapt1erPlan_Action},
        {"AppleDon", AppleDon_Action},               {"AideAide", AideAide_Action},
        {"WinFermerFenetr", WinFermerFenetr_Action}, {"WinGalr1erPlan", WinGalr1erPlan_Action},
        {"WinCoord1erPlan", WinCoord1erPlan_Action}, {"GalrChoiDoss", GalrChoiDoss_Action},
        {"GalrChoiFich", GalrChoiFich_Action},       {"CaptChoiFich", CaptChoiFich_Action},
        {"CaptEnreg", CaptEnreg_Action},             {"CaptEnregSs", CaptEnregSs_Action},
        {"GalrChoiAlb", GalrChoiAlb_Action},         {"GalrSauvAlb", GalrSauvAlb_Action},
        {"GalrSauvLtxtAbs", GalrSauvLtxtAbs_Action}, {"GalrSauvLtxtNat", GalrSauvLtxtNat_Action},
        {"GalrSauvLtxtShl", GalrSauvLtxtShl_Action}, {"GalrSauvLtxtUrl", GalrSauvLtxtUrl_Action},
    };
    for (const auto& [item, handler] : bindings)
        app.AddMenuHandler(QLatin1String(item), handler);
}

} // namespace MenuCommands
