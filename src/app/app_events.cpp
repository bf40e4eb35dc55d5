// The application events: the opening, the program coming to the front or
// going behind, and the re-open request.
#include "app/app_root.h"

#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "shared/fncts_state.h"
#include "shared/widgets/canvas.h"

void AppRoot::Event_Opening()
{
    Fncts::DefAppEncod = QStringConverter::Utf8;
    Fncts::AlocaleProg.reset();
    WinMain& w = WinMain::instance();
    w.setVisible(w.isVisible());
}

void AppRoot::Event_Activated()
{
    AppIsFront = true;
    WinMain::instance().CanvAppFront->setEnabled(false);
    if (!Fncts::AinitProg)
        return;
    // The last visible window of this order ends in front.
    for (QWidget* w : {static_cast<QWidget*>(&WinMain::instance()), static_cast<QWidget*>(&WinCapt::instance()),
                       static_cast<QWidget*>(&WinGalr::instance())})
        if (w->isVisible()) {
            w->show();
            w->raise();
        }
}

void AppRoot::Event_Deactivated()
{
    AppIsFront = false;
    WinMain::instance().CanvAppFront->setEnabled(true);
}

bool AppRoot::Event_AppleEventReceived(const QString& eventClass, const QString& eventId)
{
    if (Fncts::AinitProg && eventClass.compare("aevt", Qt::CaseInsensitive) == 0
        && eventId.compare("rapp", Qt::CaseInsensitive) == 0) {
        WinMain& w = WinMain::instance();
        if (w.DpMinimized) {
            w.setMaximumWidth(w.width() + 100);
            w.Restore();
        }
    }
    return false;
}
