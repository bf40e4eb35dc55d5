/*
 * Takes the process from its arguments to the event loop through a row of checks, each of which
 * can end the launch with an exit code. Those made before the application object exists report on
 * standard error; the instance claim comes after it, since its refusals are shown in a dialog box.
 * A launch that hands over to a running instance therefore ends before the startup steps.
 */
#include "app/app_root.h"
#include "app/command_line.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "platform/display.h"
#include "platform/resource_limits.h"
#include "platform/xdg_folders.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Answered before the display is opened, so that they work without one.
    // Under a file-size limit a write then fails with its reason (EFBIG)
    // instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    if (const std::optional<int> answered = CommandLine::answeredExit(argc, argv))
        return *answered;
    // The limit is raised first, and the launch refused only if the result is still below the
    // minimum.
    if (const long files = Platform::raiseOpenFileLimit(); files < Platform::kMinOpenFiles) {
        std::fprintf(stderr, "%s\n", qPrintable(Fncts::filledText(Localisation::Txt_TropPeuFichiers(),
                                                                  {QString::number(files),
                                                                   QString::number(Platform::kMinOpenFiles)})));
        return 1;
    }
    if (const long tasks = Platform::raiseTaskLimit(); tasks < Platform::kMinTasks) {
        std::fprintf(stderr, "%s\n", qPrintable(Fncts::filledText(Localisation::Txt_TropPeuTaches(),
                                                                  {QString::number(tasks),
                                                                   QString::number(Platform::kMinTasks)})));
        return 1;
    }
    Platform::settleHome();
    const QString platform = Platform::chosenPlatform(CommandLine::optionValue(argc, argv, "-platform"));
    // Qt aborts the process when it cannot open its display, so this is settled before the
    // application object is made. A value present but empty means no display was named; otherwise
    // it holds the one that did not answer.
    if (const std::optional<QString> display =
            Platform::unreachableDisplay(CommandLine::optionValue(argc, argv, "-display"), platform)) {
        const QString why = display->isEmpty() ? Localisation::Txt_AffichAbsent()
                                               : Fncts::filledText(Localisation::Txt_AffichMuet(), *display);
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    Startup::Application qapp(argc, argv);
    Localisation::installQtTranslations();
    // Made before the claim, whose callbacks reach it through App::instance().
    AppRoot::instance();
    // Has to outlive the event loop: its destructor closes the lock's descriptor, after which
    // another launch could take the lock.
    SingleInstance single(SingleInstance::defaultFolder());
    const auto claim = single.claim(
        [] { App::instance().Event_AppleEventReceived(QStringLiteral("aevt"), QStringLiteral("rapp")); },
        SingleInstance::kAnswerWaitMs, [] { return App::instance().quitUnderWay || App::instance().DrapOkQuit; });
    if (const std::optional<int> exitCode = SingleInstance::launchExit(claim, single.socketPath()))
        return *exitCode;
    return Startup::Main(Startup::earlySteps(), [] { return QApplication::exec(); });
}
