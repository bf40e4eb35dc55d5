/*
 * Builds the gallery window with an empty central widget and a menu bar, and reports its
 * activation to Fncts.
 */
#include "mainwin/win_galr.h"

#include "app/menu_bar.h"
#include "shared/fncts_sheets.h"
#include "shared/localisation.h"
#include "shared/widgets/implicit_instance.h"

#include <QEvent>
#include <QMenuBar>

WinGalr& WinGalr::instance() { return ImplicitInstance<WinGalr>(); }

WinGalr::WinGalr()
{
    setObjectName("WinGalr");
    setWindowTitle(Localisation::Txt_Attente());
    setCentralWidget(new QWidget(this));
    // menuBar() creates the bar at its first call, so carry receives a real one.
    MenuBar1::instance().carry(this, menuBar());
    Fncts::CreerLabBlockUI(this);
}

bool WinGalr::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Fncts::WindowActivated(this);
    return QMainWindow::event(event);
}
