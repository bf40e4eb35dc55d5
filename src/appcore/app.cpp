/*
 * Holds the pointer behind App::instance() and ties the shared services, the activation state and
 * the menu bar to the object's virtual members. Menu items are looked up by name when they are
 * triggered, so a handler may be bound or replaced after the bar is connected.
 */
#include "appcore/app.h"

#include "appcore/menu_bar.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_state.h"
#include "shared/long_job.h"
#include "shared/nil_object_exception.h"
#include "shared/resources.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

namespace {

App* theApp = nullptr;

} // namespace

App& App::instance()
{
    if (!theApp)
        throw NilObjectException("App");
    return *theApp;
}

// The Qt application must exist already, since qApp is the sender. The lambdas call pure virtual
// members, so none may run before the derived object is complete.
App::App()
{
    theApp = this;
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
        // _exit() skips the flushing that exit() does, so buffered output is written out first.
        std::fflush(nullptr);
        ::_exit(exitCode);
    };
}

App::~App() { theApp = nullptr; }

void App::resetHandOver(bool alsoFile)
{
    ThrPt1.store({});
    ThrPt2.store({});
    ThrPt3.store({});
    // Idle is -1, while a newly made block starts at 0, so the two resets are not interchangeable.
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
    // The name is captured by value, as the lambda outlives the loop.
    for (const MenuEntry& e : MenuBar->entries())
        if (!e.autoEnabled)
            connect(e.action, &QAction::triggered, this, [this, name = e.name] { runMenuHandler(name); });
    connect(MenuBar, &MenuBar1::menuBarSelected, this, &App::Event_MenuBarSelected);
    connect(MenuBar->lookup(QStringLiteral("FichierQuitter")), &QAction::triggered, this, &App::requestQuit);
}

void App::runMenuHandler(const QString& itemName)
{
    const auto it = m_handlers.constFind(itemName);
    // An item without a handler does nothing, and the handler's result is ignored.
    if (it != m_handlers.constEnd())
        (*it)();
}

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
