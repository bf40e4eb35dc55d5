// The File menu's picture commands: they bring the viewer to the front and
// let it open or save.
#include "app/menu_commands.h"

#include "appcore/app.h"
#include "appcore/menu_items.h"
#include "capture/win_capt.h"

#include <QAction>

namespace MenuCommands {

namespace {

template <class F>
bool inViewer(QAction* item, F command)
{
    if (item->isEnabled()) {
        App::instance().MngFenetr(QStringLiteral("WinCapt"), 0, true, false);
        command(WinCapt::instance());
    }
    return true;
}

} // namespace

bool CaptChoiFich_Action()
{
    return inViewer(CaptChoiFich(), [](WinCapt& c) { c.ActOuvrF(FolderItem()); });
}
bool CaptEnreg_Action()
{
    return inViewer(CaptEnreg(), [](WinCapt& c) { c.ActSauvF(false); });
}
bool CaptEnregSs_Action()
{
    return inViewer(CaptEnregSs(), [](WinCapt& c) { c.ActSauvF(true); });
}

} // namespace MenuCommands
