// The capture viewer's crop frame: removing it and cutting pictures.
#include "capture/win_capt.h"

#include "app/app.h"
#include "capture/crop_frame.h"
#include "shared/fncts_message.h"
#include "shared/localisation.h"

#include <QLineEdit>

void WinCapt::InitCadrCrop()
{
    if (!AffEnCours)
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors, InitCadrCrop\nAffEnCours should be True !"));
    DrapCadrCrop = false;
    OrgX = OrgY = -1;
    TxtFieldCrop->setText(Localisation::Txt_Attente() + " x " + Localisation::Txt_Attente());
    App::instance().EnableMenuBoutons();
}

QImage WinCapt::CropImg(const QImage& pic, qint16 dpiH, qint16 dpiV, qint32 x, qint32 y, qint32 w, qint32 h)
{
    if (!AffEnCours)
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors, CropImgCapt\nAffEnCours should be True !"));
    return CutPicture(pic, dpiH, dpiV, x, y, w, h);
}
