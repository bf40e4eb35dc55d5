/*
 * Turns the viewer's chosen format row and crop colour into stored settings and back, taking a
 * stored row only when the popup has it.
 */
#include "capture/win_capt.h"

#include "shared/fncts_colour.h"

#include <QComboBox>
#include <QLineEdit>

Prefs::Settings::Viewer WinCapt::storedSettings() const
{
    return {qint16(PopMenuTypImg->currentIndex()), Fncts::ColConvEcrire(WC_RectColor)};
}

void WinCapt::loadSettings(const Prefs::Settings::Viewer& settings)
{
    TxtFieldDim->setText(settings.cropColour);
    InitCoulCapt();
    if (settings.formatIndex >= 0 && settings.formatIndex < PopMenuTypImg->count())
        PopMenuTypImg->setCurrentIndex(settings.formatIndex);
}
