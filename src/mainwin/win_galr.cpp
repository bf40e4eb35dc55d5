#include "mainwin/win_galr.h"

#include "app/app.h"
#include "app/menu_bar.h"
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
    MenuBar1::instance().carry(this, menuBar());
}

bool WinGalr::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        App::instance().MngFenetr(QStringLiteral("WinGalr"), 0, false, false);
    return QMainWindow::event(event);
}
