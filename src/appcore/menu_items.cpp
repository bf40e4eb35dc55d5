/*
 * Generates the command item accessors from one list; each throws NilObjectException while the App
 * has no menu bar, and returns nullptr for a name the bar lacks.
 */
#include "appcore/menu_items.h"

#include "appcore/app.h"
#include "appcore/menu_bar.h"

#include "shared/nil_object_exception.h"

namespace {

QAction* lookupItem(const char* name)
{
    MenuBar1* bar = App::instance().MenuBar;
    if (!bar)
        throw NilObjectException("App.MenuBar");
    return bar->lookup(QLatin1String(name));
}

} // namespace

#define LUMARIND_DEFINE_ITEM(name) \
    QAction* name() { return lookupItem(#name); }
LUMARIND_COMMAND_ITEMS(LUMARIND_DEFINE_ITEM)
#undef LUMARIND_DEFINE_ITEM
