/*
 * Gives each capture menu item a handler that reads its option letters from the current
 * preferences when it runs and passes them to the application object.
 */
#include "capture/capture_menu.h"

#include "appcore/app.h"
#include "appcore/menu_items.h"
#include "appcore/settings.h"

#include <QAction>
#include <QCheckBox>

namespace Capture {

namespace {

// The mode's letters are read only once the item is known to be enabled.
App::MenuHandler request(QAction* (*item)(), QString (*letters)(), bool veil)
{
    // Both functions are held and called at each run, so a preference changed after the binding
    // still counts for the next capture.
    return [item, letters, veil] {
        if (item()->isEnabled())
            App::instance().CmdShellCaptEcrA(letters(), veil);
        return true;
    };
}

QString selection() { return QStringLiteral("s"); }
QString window() { return Prefs::options().noShadow ? QStringLiteral("iow") : QStringLiteral("iw"); }
QString none() { return QString(); }
QString screen() { return Prefs::options().cursor ? QStringLiteral("C") : QString(); }
// T must come last: commandLetters knows only "T" and "CT", and any other order would stay in the
// command with no delay set.
QString delayedScreen() { return screen() + u'T'; }

} // namespace

void bindMenuHandlers()
{
    App& app = App::instance();
    app.AddMenuHandler(QStringLiteral("CaptSelect"), request(CaptSelect, selection, false));
    app.AddMenuHandler(QStringLiteral("CaptFenetr"), request(CaptFenetr, window, false));
    app.AddMenuHandler(QStringLiteral("CaptWinTransp"), request(CaptWinTransp, none, true));
    app.AddMenuHandler(QStringLiteral("CaptTtEcr"), request(CaptTtEcr, screen, false));
    app.AddMenuHandler(QStringLiteral("CaptTtEcrDiff"), request(CaptTtEcrDiff, delayedScreen, false));
}

} // namespace Capture
