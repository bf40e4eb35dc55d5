// The viewer's enabling: its tools follow the UI-free flag.
#include "capture/win_capt.h"

#include "shared/widgets/canvas.h"
#include "shared/widgets/up_down_arrows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

void WinCapt::EnableControls(bool f)
{
    // The crop tools also need a crop frame, the save button a picture to
    // save, and the swatch is hidden, not only dimmed, while the program is busy.
    const bool saveAllowed = f && !ImgDest.isNull();
    const bool cropAllowed = f && DrapCadrCrop;

    QWidget* const tools[] = {CanvImg,         TxtFieldEch,     UpDownArowEch,   PushButtEchDef,
                              TxtFieldDpi,     UpDownArowDpi,   PushButtDpiDef,  TxtFieldDim,
                              UpDownArowDim,   PushButtDimDef,  PushButtCentrImg, PushButtSymAxeV,
                              PushButtSymAxeH, PushButtRotG,    PushButtRotC,    PushButtRotD};
    for (QWidget* w : tools)
        w->setEnabled(f);
    TxtFieldCrop->setEnabled(cropAllowed);
    PushButtCrop->setEnabled(cropAllowed);
    PushButtEffCadrCrop->setEnabled(cropAllowed);
    PushButtSelColRect->setEnabled(f);
    CanvSelColRect->setVisible(f);
    TxtFieldNomSauv->setEnabled(f);
    PopMenuTypImg->setEnabled(f);
    PushButtSaveFich->setEnabled(saveAllowed);
}
