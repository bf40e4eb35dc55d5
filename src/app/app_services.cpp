// Services of subsystems that fill them later: the capture folder's check.
// What stands here is what the opening sequence needs from it until then.
#include "app/app.h"

#include "prefs/win_pref.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"

#include <QLabel>
#include <QStandardPaths>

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
