// Services of subsystems that fill them later: the preferences file's reader
// and writer and the capture folder's check. What stands here is what the
// opening and quit sequences need from them until then.
#include "app/app.h"

#include "prefs/win_pref.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"

#include <QLabel>
#include <QStandardPaths>

bool App::PrefsCharger()
{
    // The preferences file work fills this in: until then nothing is read and
    // the defaults stand, among them this launch as the last one.
    DateDerLaunch = DateDuJour;
    WinKeyC = {-1, -1};
    DejaDonne = false;
    return true;
}

void App::PrefsSauver()
{
    // The preferences file work fills this in: nothing is written yet.
}

void App::VrifDossImg(bool warn)
{
    // The capture work adds the warning (`warn`) and its failure message.
    Q_UNUSED(warn);
    if (!Fncts::PasNil_Existe_Alias(DossImg, true) || !Fncts::IsDoss_f(DossImg))
        DossImg = FolderItem(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    if (Fncts::PasNil_Existe_Alias(DossImg, true))
        WinPref::instance().StTextCaptDossPath->setText(Fncts::AbsPath_f(DossImg, true));
    else
        DossImg = FolderItem();
}
