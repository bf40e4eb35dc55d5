#include "app/startup.h"

#include "app/app_root.h"
#include "app/command_line.h"
#include "appcore/menu_bar.h"
#include "app/menu_commands.h"
#include "capture/capture_menu.h"
#include "info/info_menu.h"
#include "mainwin/win_main.h"
#include "platform/display.h"
#include "shared/file_types.h"
#include "shared/fncts_message.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "lumarind_version.h"

#include "shared/picture_limit.h"
#include "shared/resources.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace Startup {

namespace {

// What the platform said while it started, held back until it has.
struct HeldBack {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString message;
};

QString g_platform;
QList<HeldBack> g_heldBack;
QtMessageHandler g_previous = nullptr;

void startingPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(Fncts::filledText(Localisation::Txt_PlateformeMuette(), g_platform)));
        std::fflush(stderr);
        ::_exit(1);
    }
    g_heldBack.append({type, context.file, context.line, context.function, context.category, message});
}

// Installed for the making of the application object only.
int& startingPlatform(int& argc, char** argv)
{
    g_platform = Platform::chosenPlatform(CommandLine::optionValue(argc, argv, "-platform"));
    g_previous = qInstallMessageHandler(startingPlatform);
    return argc;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(startingPlatform(argc, argv), argv)
{
    qInstallMessageHandler(g_previous);
    for (const HeldBack& h : std::exchange(g_heldBack, {}))
        qt_message_output(h.type, QMessageLogContext(h.file, h.line, h.function, h.category), h.message);
    PictureLimit::install();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        UnhandledException(std::current_exception());
        // The state the handler left may be anything: no quit sequence runs.
        App::instance().exitEventLoop(1);
        return false;
    }
}

std::vector<Step> earlySteps()
{
    // High resolution and the dark appearance are Qt's own defaults. The
    // menu commands are bound before any window exists.
    return {FileTypes::Build, newAppInstance, MenuCommands::addMenuHandlers};
}

void earlyStartup(const std::vector<Step>& steps)
{
    for (const Step& step : steps)
        step();
}

void newAppInstance()
{
    App& app = AppRoot::instance();
    // The about window follows the copyright with ". " and the licence.
    app.Version = {LUMARIND_VERSION_MAJOR, LUMARIND_VERSION_MINOR, LUMARIND_VERSION_PATCH, 0, 3,
                   QStringLiteral("© 2026 Kwelt"), QStringLiteral(LUMARIND_VERSION), QStringLiteral("Lumarind")};
    QCoreApplication::setApplicationName(app.Version.PackageInfo);
    QCoreApplication::setApplicationVersion(app.Version.ShortVersion);
    // The desktop matches the windows to the launcher, and shows its icon, by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.brenvik.Lumarind"));
    // Task bars and window switchers read the icon off each window (X11's
    // _NET_WM_ICON), so every window carries it.
    QGuiApplication::setWindowIcon(applicationIcon());
    app.MenuBar = &MenuBar1::instance();
    app.connectMenuBar();
    Info::bindMenuHandlers();
    Capture::bindMenuHandlers();
}

QIcon applicationIcon()
{
    const QImage* drawn = Resources::IconApp_128();
    const QIcon own = drawn && !drawn->isNull() ? QIcon(QPixmap::fromImage(*drawn)) : QIcon();
    return QIcon::fromTheme(QGuiApplication::desktopFileName(), own);
}

void lateStartup() { WinMain::instance(); }

int Main(const std::vector<Step>& earlySteps, const std::function<int()>& eventLoop)
{
    try {
        earlyStartup(earlySteps);
        // Main windows hide rather than close; only a quit ends the loop.
        QApplication::setQuitOnLastWindowClosed(false);
        WinMain::runsOpening = true;
        App::instance().Event_Opening();
        lateStartup();
        return eventLoop();
    } catch (...) {
        UnhandledException(std::current_exception());
        return 1;
    }
}

void UnhandledException(std::exception_ptr failure)
{
    QString what;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
        what = QStringLiteral("unknown exception");
    }
    Fncts::MessageBox(QStringLiteral("An exception was not handled, so the application must shut down.\n") + what);
}

} // namespace Startup
