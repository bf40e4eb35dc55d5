// The magnifier application that runs with the veil: chosen once, launched
// and waited for, brought forward or quit, with the palette's two boxes.
#include "mainwin/win_main.h"

#include "appcore/app.h"
#include "mainwin/loupe.h"
#include "shared/file_types.h"
#include "shared/fncts_apps.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_file_dialogs.h"
#include "shared/fncts_files.h"
#include "shared/fncts_state.h"
#include "shared/fncts_windows.h"
#include "shared/localisation.h"
#include "shared/maker_site.h"
#include "shared/resources.h"

#include <QCheckBox>

namespace {

// Where the applications of the desktop are listed.
const QString kApplicationsFolder = QStringLiteral("/usr/share/applications");

bool loupeSet() { return Fncts::PasNil_Existe_Alias(App::instance().LoupeElt, true); }

bool loupeRunning() { return Fncts::IsAppRunning(App::instance().LoupeElt); }

} // namespace

bool WinMain::LaunchQuitLoupe(bool launch, bool choose)
{
    using namespace Localisation;
    App& app = App::instance();
    bool set = loupeSet();
    if (!set)
        choose = false;

    if (!launch) {
        if (set && loupeRunning())
            Loupe::Quit(app.LoupeElt);
        return launch;
    }

    if (choose || !set) {
        const FolderItem chosen = Fncts::MyDialogLoad(FolderItem(kApplicationsFolder), Txt_SelectApplic(),
                                                      FileTypes::Filter({FileTypes::QueApp()}), nullptr, false);
        if (!chosen.isNil()) {
            if (set && loupeRunning())
                Loupe::Quit(app.LoupeElt);
            app.LoupeElt = Fncts::GetItemMoT_f(chosen, false);
            set = true;
        } else if (set) {
            const qint16 answer = Fncts::MyDialogBox(Txt_OubliAppLoupe(), QString(), Btn_Conserv(), Btn_Oubli(),
                                                     QString(), 0, nullptr, false);
            if (answer == 2) {
                if (loupeRunning())
                    Loupe::Quit(app.LoupeElt);
                app.LoupeElt = FolderItem();
                launch = false;
            }
            set = false; // nothing is launched now, kept or forgotten
        }
    }

    if (set) {
        // The same magnifier quit just before must be gone, or it would only be activated.
        Loupe::waitQuitEnd(app.LoupeElt);
        // One that could not be started is waited for like one that never starts.
        [[maybe_unused]] const bool started = Loupe::Open(app.LoupeElt);
        Loupe::waitUntilRunning(loupeRunning);
    } else if (launch && !choose) {
        const qint16 answer = Fncts::MyDialogBox(Txt_PgWebLoupe(), QString(), Btn_SiteWeb(), Btn_Annuler(), QString(),
                                                 0, nullptr, false);
        if (answer == 1)
            Fncts::OpenUrl(MakerSite::url(MakerSite::kOtherAppsPage));
        launch = false;
    }
    return launch;
}

void WinMain::VerifCheckLoupe(bool atStart)
{
    App& app = App::instance();
    const bool set = loupeSet();
    if (set)
        Loupe::waitQuitEnd(app.LoupeElt);
    const bool running = set && loupeRunning();
    const bool ticked = CheckBoxLcLoupe->isChecked();
    if (set && ticked && running) {
        Resources::ActivCetteApp(app.LoupeElt.path());
        Fncts::Pause(Loupe::kActivationPause, false);
        Fncts::AppliAuPplan();
    } else if (set && ticked) {
        if (LaunchQuitLoupe(true, false)) {
            Fncts::Pause(Loupe::kActivationPause, false);
            Fncts::AppliAuPplan();
        } else {
            CheckBoxLcLoupe->setChecked(false);
        }
    } else if (set && running) {
        CheckBoxLcLoupe->setChecked(true);
        Resources::ActivCetteApp(app.LoupeElt.path());
    } else if (!set && ticked) {
        CheckBoxLcLoupe->setChecked(false);
    }
    if (atStart) {
        LoupeWasRunning = running;
        refreshQtLoupeEnabled();
    }
}

void WinMain::CheckBoxLcLoupe_ValueChanged()
{
    if (!Fncts::AinitProg || !veilSegmentSelected())
        return;
    bool v = CheckBoxLcLoupe->isChecked();
    const bool r = LaunchQuitLoupe(v, Fncts::KbAsyncShCutKey());
    if (v && !r)
        v = false;
    // Unticking runs this handler again: a quit, with no magnifier set by then.
    CheckBoxLcLoupe->setChecked(v);
    refreshQtLoupeEnabled();
    if (v)
        Fncts::AppliAuPplan(); // the palette and the veil stay in front of the magnifier
}

// CheckBoxQtLoupe means something only while CheckBoxLcLoupe is ticked, and
// follows it at every change, whoever makes it.
void WinMain::refreshQtLoupeEnabled()
{
    CheckBoxQtLoupe->setEnabled(CheckBoxLcLoupe->isChecked() && Fncts::DrapMenu);
}

void WinMain::quitMagnifierAtExit()
{
    if (!LoupeWasRunning)
        LaunchQuitLoupe(false, false);
}
