/*
 * Builds the capture window with its menu bar and save button, and tells App when the window is
 * activated. The central widget is set before the button is made, because the button takes it as
 * its parent.
 */
#include "mainwin/win_capt.h"

#include "app/app.h"
#include "app/menu_bar.h"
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
}

bool WinCapt::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        App::instance().MngFenetr(QStringLiteral("WinCapt"), 0, false, false);
    // Activation is only observed, so QMainWindow still gets the event.
    return QMainWindow::event(event);
}
