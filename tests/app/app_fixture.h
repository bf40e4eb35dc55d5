#pragma once
// A started application object and its windows, brought back to a known
// state before each test: every window hidden, WinMain current, the
// controls switched on or off as designed, the settings the preferences
// keep and the menu handlers as at start-up, no single shot pending, the
// flags down, one-window mode off, the veil segment unselected.

#include "app/app.h"
#include "app/menu_bar.h"
#include "app/startup.h"
#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "prefs/win_pref.h"
#include "mainwin/win_transp.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/widgets/segmented_button.h"
#include "prefs/settings_snapshot.h" // tests/prefs
#include "support/enabled_states.h"
#include "support/test_dialogs.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!App::instance().MenuBar)
            Startup::newAppInstance();
        designEnabling().restore();
        designSettings().restore();
        // No handler a test bound (some hold the test's locals) outlives it.
        static const QHash<QString, App::MenuHandler> designHandlers = app().menuHandlers();
        app().setMenuHandlers(designHandlers);
        stopPendingTicks();
        // The stage timer as designed: off, 10 ms, repeating.
        QTimer* stage = WinMain::instance().TimerAct;
        stage->stop();
        stage->setInterval(10);
        stage->setSingleShot(false);
        Fncts::AinitProg = false;
        Fncts::DrapMenu = false;
        app().DrapOkQuit = false;
        app().GalEnCours = false; // a gallery test may end inside its "generation"
        WinPref::instance().CheckBoxUneFenetr->setChecked(false);
        WinMain& m = WinMain::instance();
        m.SegButtFront->setSelected(0, false);
        m.CheckBoxLcLoupe->setChecked(false);
        m.CheckBoxQtLoupe->setChecked(false);
        m.CheckBoxQtLoupe->setEnabled(true);
        App::instance().LoupeElt = FolderItem();
        hideWindows();
        app().MngFenetr(QString(), 0, false, false);
        TestDialogs::current().clear();
    }
    // No window stays on screen for the tests that follow, which may pick
    // the first shown window of the program.
    void TearDown() override { hideWindows(); }

    // The veil and the windows hidden, and the palette's read-outs, which a
    // painted veil writes, back to their design text.
    static void hideWindows()
    {
        WinTransp::instance().hide();
        for (QWidget* w : mains())
            w->hide();
        WinPref::instance().hide();
        WinMain& m = WinMain::instance();
        for (QLabel* l : {m.StTextCoordMouse, m.StTextPCentTransp, m.StTextTaillRect, m.StTextDiagRect, m.StTextAngRect})
            l->setText(Localisation::Txt_Attente());
        dropHiddenFocusWindow();
    }
    // The offscreen platform keeps a hidden window as its focus window, and
    // then ignores that window's next activation. A passing window of no
    // program takes the focus and leaves with it.
    static void dropHiddenFocusWindow()
    {
        const QWindow* focus = QGuiApplication::focusWindow();
        if (!focus || focus->isVisible())
            return;
        QWindow passing;
        passing.show();
        QCoreApplication::processEvents();
    }

    // A single shot an earlier test armed but never let run would fire in
    // this one (the veil's, for one, raises the initialised flag).
    static void stopPendingTicks()
    {
        for (QWidget* w : mains() + QList<QWidget*>{&WinTransp::instance(), &WinPref::instance()})
            for (QTimer* t : w->findChildren<QTimer*>())
                if (t->isSingleShot())
                    t->stop();
    }

    static App& app() { return App::instance(); }
    // Both taken at the first set-up, before any test has changed them.
    static const EnabledStates& designEnabling()
    {
        static const EnabledStates states([] {
            return QList<QWidget*>{&WinMain::instance(), &WinCapt::instance(), &WinGalr::instance(),
                                   &WinPref::instance()};
        });
        return states;
    }
    static const Settings& designSettings()
    {
        static const Settings settings;
        return settings;
    }
    static QList<QWidget*> mains() { return {&WinMain::instance(), &WinCapt::instance(), &WinGalr::instance()}; }
    static QStringList messages() { return TestDialogs::current().messages; }
    static QString current() { return app().MngFenetr(QString(), -128, false, false); }
};
