// The capture viewer's scale, resolution and dimension controls and the
// centre button.
#include "capture/win_capt.h"

#include "capture/viewer_scale.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_message.h"
#include "shared/key_state.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/edit_end.h"
#include "shared/widgets/up_down_arrows.h"

#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

namespace {

// A step argument other than -1, 0 or 1 is an internal inconsistency; that
// factor is then left as it is.
bool validStep(const char* name, qint16 step)
{
    if (step >= -1 && step <= 1)
        return true;
    Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors, ChgtDpiDimEch\n%1 = %2 and should be -1 or 0 or 1 !")
                          .arg(QLatin1String(name))
                          .arg(step));
    return false;
}

} // namespace

void WinCapt::ChgtEchDpiDim(qint16 iEch, qint16 iDpi, qint16 iDim, bool fine)
{
    // A resolution or dimension step changes what a save writes, even at the
    // end of its range; with no picture there is nothing to lose.
    if (iEch == 0 && !DrapSauverImg && !ImgCapt.isNull())
        DrapSauverImg = true;
    AffEnCours = true;
    if (validStep("iEch", iEch))
        EchAff = ViewerScale::stepEch(TabEch, EchAff, iEch, fine);
    if (validStep("iDpi", iDpi))
        CoeffDpi = ViewerScale::stepDpi(CoeffDpi, iDpi);
    if (validStep("iDim", iDim))
        CoeffDim = ViewerScale::stepDim(CoeffDim, iDim, fine);
    FaireImgDest(true, false);
}

void WinCapt::PushButtEchDef_Pressed()
{
    AffEnCours = true;
    EchAff = 1;
    FaireImgDest(true, false);
}

void WinCapt::PushButtDpiDef_Pressed()
{
    AffEnCours = true;
    InitCoeffDpi();
    FaireImgDest(true, false);
}

void WinCapt::PushButtDimDef_Pressed()
{
    AffEnCours = true;
    CoeffDim = 1;
    FaireImgDest(true, false);
}

void WinCapt::TxtFieldEch_TextChanged()
{
    if (AffEnCours) {
        m_memEchText = TxtFieldEch->text();
        return;
    }
    const double scale = ViewerScale::typedScale(TxtFieldEch->text());
    if (scale < TabEch.front() || scale > TabEch.back()) {
        Fncts::BeepNbT(1);
        TxtFieldEch->setText(m_memEchText);
        return;
    }
    AffEnCours = true;
    EchAff = scale;
    m_memEchText = TxtFieldEch->text();
    FaireImgDest(true, false);
    if (TxtFieldEch->text() != m_memEchText) {
        Fncts::BeepNbT(1);
        m_memEchText = TxtFieldEch->text();
    }
}

void WinCapt::PushButtCentrImg_Pressed()
{
    if (!Keyboard::AsyncOptionKey()) {
        if (!ImgDest.isNull()) {
            CentrImg();
            writeCropSize();
            CanvImg->update();
        }
        return;
    }
    if (!DrapCadrCrop)
        return;
    // The frame keeps its size and ends with Org at its top left.
    const qint16 w = qint16(std::abs(RectX - OrgX));
    const qint16 h = qint16(std::abs(RectY - OrgY));
    OrgX = qint16((CanvImg->width() - w) / 2);
    OrgY = qint16((CanvImg->height() - h) / 2);
    RectX = qint16(OrgX + w);
    RectY = qint16(OrgY + h);
    writeCropSize();
    CanvImg->update();
}

void WinCapt::connectScale()
{
    const auto option = [] { return Keyboard::AsyncOptionKey(); };
    connect(UpDownArowEch, &UpDownArrows::upPressed, this, [=, this] { ChgtEchDpiDim(1, 0, 0, option()); });
    connect(UpDownArowEch, &UpDownArrows::downPressed, this, [=, this] { ChgtEchDpiDim(-1, 0, 0, option()); });
    connect(UpDownArowDpi, &UpDownArrows::upPressed, this, [this] { ChgtEchDpiDim(0, 1, 0, false); });
    connect(UpDownArowDpi, &UpDownArrows::downPressed, this, [this] { ChgtEchDpiDim(0, -1, 0, false); });
    connect(UpDownArowDim, &UpDownArrows::upPressed, this, [=, this] { ChgtEchDpiDim(0, 0, 1, option()); });
    connect(UpDownArowDim, &UpDownArrows::downPressed, this, [=, this] { ChgtEchDpiDim(0, 0, -1, option()); });
    connect(PushButtEchDef, &QPushButton::clicked, this, &WinCapt::PushButtEchDef_Pressed);
    connect(PushButtDpiDef, &QPushButton::clicked, this, &WinCapt::PushButtDpiDef_Pressed);
    connect(PushButtDimDef, &QPushButton::clicked, this, &WinCapt::PushButtDimDef_Pressed);
    connect(PushButtCentrImg, &QPushButton::clicked, this, &WinCapt::PushButtCentrImg_Pressed);
    // The rebuild's own writes are recorded at once; a typed scale is
    // checked when the edit ends.
    EditEnd::checkOnEditEnd(TxtFieldEch, [this] { TxtFieldEch_TextChanged(); });
}
