#include "mainwin/win_transp.h"

#include "shared/fncts_sheets.h"
#include "shared/widgets/implicit_instance.h"

#include <QEvent>

WinTransp& WinTransp::instance() { return ImplicitInstance<WinTransp>(); }

WinTransp::WinTransp() : QWidget(nullptr, Qt::Window)
{
    setObjectName("WinTransp");
    Fncts::CreerLabBlockUI(this);
}

bool WinTransp::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Fncts::WindowActivated(this);
    return QWidget::event(event);
}
