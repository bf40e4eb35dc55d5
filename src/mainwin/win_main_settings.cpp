/*
 * Carries the palette's preferences between its controls and a settings record, in both
 * directions. Loading goes through the setters, so the controls' own change handlers run on the
 * way, and it ends by passing the opacity on to the veil.
 */
#include "mainwin/win_main.h"

#include "mainwin/win_transp.h"
#include "appcore/prefs_format.h"
#include "shared/fncts_colour.h"
#include "shared/widgets/disclosure_triangle.h"
#include "shared/widgets/segmented_button.h"

#include <QCheckBox>
#include <QSlider>

Prefs::Settings::Palette WinMain::storedSettings() const
{
    return {SegButtFront->isSelected(0), DisclosTriang->value(),  qint16(SliderTransp->value()),
            CheckBoxLcLoupe->isChecked(), CheckBoxQtLoupe->isChecked(), ImgFondElt,
            Fncts::ColConvEcrire(WT_RectColor)};
}

void WinMain::loadSettings(const Prefs::Settings::Palette& settings)
{
    SegButtFront->setSelected(0, settings.veilShown);
    CheckBoxLcLoupe->setChecked(settings.launchMagnifier);
    CheckBoxQtLoupe->setChecked(settings.quitMagnifier);
    ImgFondElt = settings.background;
    WT_RectColor = Prefs::carriedColour(settings.rectColour);
    // Set twice when needed so that its handler runs and fixes the height.
    if (DisclosTriang->value() == settings.expanded)
        DisclosTriang->setValue(!settings.expanded);
    DisclosTriang->setValue(settings.expanded);
    SliderTransp->setValue(qBound<int>(SliderTransp->minimum(), settings.opacity, SliderTransp->maximum()));
    // Needed besides the slider: SliderTransp_ValueChanged ignores changes until AinitProg is set,
    // and a slider given the value it already has sends no signal.
    WinTransp::instance().TranspWin(qint16(SliderTransp->value()));
}
