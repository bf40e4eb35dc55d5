#include "app/app_root.h"
#include "app/command_line.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "platform/display.h"
#include "platform/xdg_folders.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Answered before the display is opened, so that they work without one.
    if (const std::optional<int> answered = CommandLine::answeredExit(argc, argv))
        return *answered;
    Platform::settleHome();
    if (const std::optional<QString> display = Platform::unreachableDisplay()) {
        const QString why = display->isEmpty() ? Localisation::Txt_AffichAbsent()
                                               : Fncts::filledText(Localisation::Txt_AffichMuet(), *display);
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    Startup::Application qapp(argc, argv);
    Localisation::installQtTranslations();
    AppRoot::instance();
    SingleInstance single(SingleInstance::defaultFolder());
    const auto claim = single.claim(
        [] { App::instance().Event_AppleEventReceived(QStringLiteral("aevt"), QStringLiteral("rapp")); },
        SingleInstance::kAnswerWaitMs, [] { return App::instance().quitUnderWay || App::instance().DrapOkQuit; });
    if (const std::optional<int> exitCode = SingleInstance::launchExit(claim, single.socketPath()))
        return *exitCode;
    return Startup::Main(Startup::earlySteps(), [] { return QApplication::exec(); });
}
