// The capture folder's check, which the opening, the capture request and the
// viewer's save run.
#include "app/app_root.h"

#include "prefs/win_pref.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_files.h"
#include "shared/fncts_message.h"
#include "shared/fncts_paths.h"
#include "shared/localisation.h"

#include <QLabel>
#include <QStandardPaths>

void AppRoot::VrifDossImg(bool warn)
{
    QLabel* label = WinPref::instance().StTextCaptDossPath;
    // A file in the folder's place is no folder to capture into.
    if (Fncts::PasNil_Existe_Alias(DossImg, true) && Fncts::IsDoss_f(DossImg)) {
        label->setText(Fncts::AbsPath_f(DossImg, true));
        return;
    }
    const FolderItem desktop(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    if (Fncts::PasNil_Existe_Alias(desktop, true) && Fncts::IsDoss_f(desktop)) {
        if (warn) {
            Fncts::BeepNbT(1);
            Fncts::MyDialogBox(Localisation::Txt_DossImgPb(), QString(), Localisation::Btn_Ok(), QString(), QString(),
                               0, nullptr, true);
        }
        DossImg = desktop;
        label->setText(Fncts::AbsPath_f(DossImg, true));
        return;
    }
    Fncts::BeepNbT(3);
    Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\n"
                                     "VrifDossImg, unable to set the default folder for Capture to folder “Desktop” !"));
    DossImg = FolderItem();
    label->setText(Localisation::Txt_Attente());
}
