// The capture folder's check, which the opening, the capture request and the
// viewer's save run.
#include "app/app_root.h"

#include "prefs/win_pref.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_files.h"
#include "shared/fncts_message.h"
#include "shared/localisation.h"

#include <QDir>
#include <QLabel>
#include <QStandardPaths>

namespace {

// A file in the folder's place is no folder to capture into.
bool usableFolder(const FolderItem& folder) { return Fncts::PasNil_Existe_Alias(folder, true) && Fncts::IsDoss_f(folder); }

// The first of the desktop, pictures and home folders that can be used;
// none when even the home cannot.
FolderItem defaultCaptureFolder()
{
    for (const QString& path : {QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                                QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QDir::homePath()})
        if (const FolderItem folder(path); !path.isEmpty() && usableFolder(folder))
            return folder;
    return {};
}

} // namespace

void AppRoot::VrifDossImg(bool warn)
{
    QLabel* label = WinPref::instance().StTextCaptDossPath;
    if (usableFolder(DossImg)) {
        label->setText(DossImg.path());
        return;
    }
    const FolderItem fallback = defaultCaptureFolder();
    if (!fallback.isNil()) {
        if (warn) {
            const bool desktop = fallback.path() == QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
            Fncts::BeepNbT(1);
            Fncts::MyDialogBox(desktop ? Localisation::Txt_DossImgPb() : Localisation::Txt_DossImgPbAutre(),
                               desktop ? QString() : fallback.path(), Localisation::Btn_Ok(), QString(), QString(), 0,
                               nullptr, true);
        }
        DossImg = fallback;
        label->setText(DossImg.path());
        return;
    }
    Fncts::BeepNbT(3);
    Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\n"
                                     "VrifDossImg, unable to set the default folder for Capture to folder “Desktop” !"));
    DossImg = FolderItem();
    label->setText(Localisation::Txt_Attente());
}
