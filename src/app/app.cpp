/*
 * Wires the process-wide application object to Qt and to the windows. Its first use builds it and
 * installs the hooks: window management, menu enabling, the activation signal, the two ways of
 * ending the program and the watch for quit requests, so the QApplication must exist by then. Menu
 * actions pass from connectMenuBar to runMenuHandler, which finds their handler by name.
 * Activation and deactivation keep AppIsFront and the main window's CanvAppFront in step, and
 * DefVolSon keeps one volume for the shared sounds.
 */
#include "app/app.h"

#include "app/menu_bar.h"
#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_state.h"
#include "shared/long_job.h"
#include "shared/resources.h"
#include "shared/widgets/canvas.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

App& App::instance()
{
    static App* app = new App; // lives until the process ends
    return *app;
}

App::App()
{
    Fncts::installActivationWindowManager([this](const QString& name) { MngFenetr(name, 0, false, false); });
    LongJob::installEnabling([this] { EnableMenuBoutons(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            Event_Activated();
        else
            Event_Deactivated();
    });
    exitEventLoop = [](int exitCode) { QCoreApplication::exit(exitCode); };
    exitProcess = [](int exitCode) {
        // _exit runs no destructors and flushes no stdio buffers, so pending output would be lost
        // without this.
        std::fflush(nullptr);
        ::_exit(exitCode);
    };
    watchQuitRequests();
}

void App::resetHandOver(bool alsoFile)
{
    ThrPt1.store({});
    ThrPt2.store({});
    ThrPt3.store({});
    ThrPn1 = -1;
    ThrPd1 = false;
    ThrPd2 = false;
    ThrPd3 = false;
    if (alsoFile)
        ThrPf1 = FolderItem();
}

void App::AddMenuHandler(const QString& itemName, MenuHandler handler) { m_handlers.insert(itemName, std::move(handler)); }

void App::connectMenuBar()
{
    // The handler is looked up at each trigger, not here, so it may be added after this call; a
    // name without one does nothing. Entries marked autoEnabled are not connected by this loop.
    for (const MenuEntry& e : MenuBar->entries())
        if (!e.autoEnabled)
            connect(e.action, &QAction::triggered, this, [this, name = e.name] { runMenuHandler(name); });
    connect(MenuBar, &MenuBar1::menuBarSelected, this, &App::Event_MenuBarSelected);
    connect(MenuBar->lookup(QStringLiteral("FichierQuitter")), &QAction::triggered, this, &App::requestQuit);
}

void App::runMenuHandler(const QString& itemName)
{
    const auto it = m_handlers.constFind(itemName);
    if (it != m_handlers.constEnd())
        (*it)();
}

void App::Event_Opening()
{
    Fncts::DefAppEncod = QStringConverter::Utf8;
    Fncts::AlocaleProg.reset();
    WinMain& w = WinMain::instance();
    w.setVisible(w.isVisible());
}

void App::Event_Activated()
{
    AppIsFront = true;
    WinMain::instance().CanvAppFront->setEnabled(false);
    // Until the start-up is done only the front state is noted, and no window is raised.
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

void App::Event_Deactivated()
{
    AppIsFront = false;
    WinMain::instance().CanvAppFront->setEnabled(true);
}

bool App::Event_AppleEventReceived(const QString& eventClass, const QString& eventId)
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

// With `store` false, `volume` is ignored and the current value returned. Otherwise a volume
// outside 0 to 100 becomes 80 (100 stays 100, 101 and -1 give 80), and the value kept is returned.
qint16 App::DefVolSon(qint16 volume, bool store)
{
    if (!store)
        return m_volSon;
    m_volSon = volume >= 0 && volume <= 100 ? volume : 80;
    for (Sound* sound : {Resources::Bip(), Resources::Bop(), Resources::Tic(), Resources::Msg(), Resources::Whit(),
                         Resources::Zoum()})
        if (sound)
            sound->setVolume(m_volSon);
    return m_volSon;
}
