/*
 * Builds a parentless tool window with one checkbox, handed out as one shared instance, and
 * reports its activations to Fncts.
 */
#include "mainwin/win_pref.h"

#include "shared/localisation.h"
#include "shared/fncts_sheets.h"
#include "shared/widgets/implicit_instance.h"

#include <QEvent>

#include <QCheckBox>

WinPref& WinPref::instance() { return ImplicitInstance<WinPref>(); }

WinPref::WinPref() : QWidget(nullptr, Qt::Tool)
{
    setObjectName("WinPref");
    setWindowTitle(Localisation::Menu_Preferences());
    CheckBoxUneFenetr = new QCheckBox(Localisation::ChBoxUneFenetr(), this);
    CheckBoxUneFenetr->setObjectName("CheckBoxUneFenetr");
    Fncts::CreerLabBlockUI(this);
}

bool WinPref::event(QEvent* event)
{
    // The event is only observed: QWidget still gets it, so its own handling stays.
    if (event->type() == QEvent::WindowActivate)
        Fncts::WindowActivated(this);
    return QWidget::event(event);
}
