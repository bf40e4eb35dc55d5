#include "mainwin/win_transp.h"

#include "shared/widgets/implicit_instance.h"

WinTransp& WinTransp::instance() { return ImplicitInstance<WinTransp>(); }

WinTransp::WinTransp() : QWidget(nullptr, Qt::Window)
{
    setObjectName("WinTransp");
}
