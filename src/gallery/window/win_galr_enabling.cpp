// The gallery window's enabling: its working controls follow the UI-free flag.
#include "gallery/window/win_galr.h"

#include "appcore/app.h"
#include "gallery/window/list_box_fimg.h"
#include "shared/localisation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

void WinGalr::EnableControls(bool f)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ListBoxFimg, PushButtPressPapList, PushButtSauvAlb,
                                                      PushButtAddPressPap, PushButtAddAlb, PushButtAddDoss,
                                                      PushButtAddFich, PushButtDelElt, PushButtDelList, PopMenuTheme,
                                                      TxtFieldTitreGal})
        w->setEnabled(f);
    // The grid fields serve grid templates only (and a template that failed
    // to load, "#").
    const bool grid = TxtGtypGal.compare(QLatin1String("GridG"), Qt::CaseInsensitive) == 0
                      || TxtGtypGal.compare(QLatin1String("#"), Qt::CaseInsensitive) == 0;
    TxtFieldGrR->setEnabled(f && grid);
    TxtFieldGrC->setEnabled(f && grid);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtFieldThbW, TxtFieldThbH, TxtFieldPctW, TxtFieldPctH,
                                                      CheckBoxCdrVariabl, PopMenuDpiThb, PopMenuDpiPct,
                                                      PopMenuFmNomThb, PopMenuFmNomPct, PopMenuFmNomFich,
                                                      CheckBoxImgOrg, PopMenuDate, CheckBoxOuvNav, CheckBoxUpdtGal})
        w->setEnabled(f);
    // While a generation runs the Generate button reads "stop" and keeps its
    // state, so that a run can be stopped.
    if (App::instance().GalEnCours) {
        PushButtGenerGal->setText(Localisation::Btn_Arreter());
    } else {
        PushButtGenerGal->setText(Localisation::Btn_GenerGal());
        PushButtGenerGal->setEnabled(f);
    }
}
