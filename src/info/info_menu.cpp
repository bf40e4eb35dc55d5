#include "info/info_menu.h"

#include "appcore/app.h"
#include "appcore/menu_items.h"
#include "shared/update_check.h"
#include "info/win_infos.h"
#include "info/win_key.h"
#include "shared/fncts_windows.h"

#include <QAction>

namespace Info {
namespace {

// A command whose item is disabled does nothing; every command counts as handled.
App::MenuHandler guarded(QAction* (*item)(), void (*command)())
{
    return [item, command] {
        if (item()->isEnabled())
            command();
        return true;
    };
}

void toggleKeyViewer()
{
    // The flag decides, not whether the window is on screen.
    if (App::instance().WKeyAff)
        WinKey::instance().close();
    else
        Fncts::ShowInFront(&WinKey::instance());
}

void showAbout() { WinInfos::Show(false); }

void checkForUpdates() { App::instance().checkForUpdates(UpdateCheck::kTimeoutMs); }

} // namespace

void bindMenuHandlers()
{
    App& app = App::instance();
    app.AddMenuHandler(QStringLiteral("FichWinKey"), guarded(FichWinKey, toggleKeyViewer));
    app.AddMenuHandler(QStringLiteral("AppleApropos"), guarded(AppleApropos, showAbout));
    app.AddMenuHandler(QStringLiteral("AppleVMaJ"), guarded(AppleVMaJ, checkForUpdates));
}

} // namespace Info
