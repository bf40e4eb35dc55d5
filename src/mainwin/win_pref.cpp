#include "mainwin/win_pref.h"

#include "shared/localisation.h"
#include "shared/widgets/implicit_instance.h"

#include <QCheckBox>

WinPref& WinPref::instance() { return ImplicitInstance<WinPref>(); }

WinPref::WinPref() : QWidget(nullptr, Qt::Tool)
{
    setObjectName("WinPref");
    setWindowTitle(Localisation::Menu_Preferences());
    CheckBoxUneFenetr = new QCheckBox(Localisation::ChBoxUneFenetr(), this);
    CheckBoxUneFenetr->setObjectName("CheckBoxUneFenetr");
}
