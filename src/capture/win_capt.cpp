#include "capture/win_capt.h"

#include "app/menu_bar.h"
#include "shared/fncts_sheets.h"
#include "shared/localisation.h"
#include "shared/widgets/implicit_instance.h"

#include <QEvent>
#include <QMenuBar>
#include <QPushButton>

WinCapt& WinCapt::instance() { return ImplicitInstance<WinCapt>(); }

WinCapt::WinCapt()
{
    setObjectName("WinCapt");
    setWindowTitle(Localisation::Txt_Attente());
    setCentralWidget(new QWidget(this));
    MenuBar1::instance().carry(this, menuBar());
    PushButtSaveFich = new QPushButton(Localisation::Menu_CaptEnreg(), centralWidget());
    PushButtSaveFich->setObjectName("PushButtSaveFich");
    Fncts::CreerLabBlockUI(this);
}

bool WinCapt::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Fncts::WindowActivated(this);
    return QMainWindow::event(event);
}
