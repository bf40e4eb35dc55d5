#include "app/app.h"
#include "app/command_line.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "shared/localisation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Answered before the display is opened, so that they work without one.
    if (const std::optional<int> answered = CommandLine::answeredExit(argc, argv))
        return *answered;
    Startup::Application qapp(argc, argv);
    Localisation::installQtTranslations();
    SingleInstance single(SingleInstance::defaultFolder());
    const auto claim =
        single.claim([] { App::instance().Event_AppleEventReceived(QStringLiteral("aevt"), QStringLiteral("rapp")); });
    if (const std::optional<int> exitCode = SingleInstance::launchExit(claim))
        return *exitCode;
    return Startup::Main(Startup::earlySteps(), [] { return QApplication::exec(); });
}
