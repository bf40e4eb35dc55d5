#pragma once
// A started application object and its windows, brought back to a known
// state before and after each test: the shared run state at its start, every
// window's controls at their design state and the window hidden, WinMain
// current, the settings the preferences keep and the menu handlers as at
// start-up, no single shot pending, the veil segment unselected.

#include "appcore/app.h"
#include "appcore/menu_bar.h"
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
#include "support/shared_state.h"
#include "support/test_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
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
        restoreProgram();
        TestDialogs::current().clear();
    }
    // Nothing the test changed reaches the tests that follow; no window stays
    // on screen for those that pick the first shown window of the program.
    void TearDown() override { restoreProgram(); }

    static void restoreProgram()
    {
        stopPendingTicks();
        resetSharedState();
        // The settings first: loading them rebuilds what the design then resets.
        designSettings().restore();
        WinMain::instance().returnToDesign();
        WinCapt::instance().returnToDesign();
        WinGalr::instance().returnToDesign();
        WinPref::instance().returnToDesign();
        WinTransp::instance().returnToDesign();
        resetTemplatePopup();
        // No handler a test bound (some hold the test's locals) outlives it.
        static const QHash<QString, App::MenuHandler> designHandlers = app().menuHandlers();
        app().setMenuHandlers(designHandlers);
        WinMain::instance().SegButtFront->setSelected(0, false);
        // The stage timer as designed: off, 10 ms, repeating.
        QTimer* stage = WinMain::instance().TimerAct;
        stage->stop();
        stage->setInterval(10);
        stage->setSingleShot(false);
        hideWindows();
        app().MngFenetr(QString(), 0, false, false);
    }

    static void hideWindows()
    {
        for (QWidget* w : windows())
            w->hide();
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
        for (QWidget* w : windows())
            for (QTimer* t : w->findChildren<QTimer*>())
                if (t->isSingleShot())
                    t->stop();
    }

    // The template popup with its design rows, the built-in ones, which an
    // opening or a template test rebuilt.
    static void resetTemplatePopup()
    {
        QComboBox* popup = WinGalr::instance().PopMenuTheme;
        const QSignalBlocker quiet(popup);
        while (popup->count() > 3)
            popup->removeItem(3);
        popup->setCurrentIndex(0);
    }

    static App& app() { return App::instance(); }
    // Taken at the first set-up, before any test has changed them.
    static const SettingsSnapshot& designSettings()
    {
        static const SettingsSnapshot settings;
        return settings;
    }
    static QList<QWidget*> windows() { return mains() + QList<QWidget*>{&WinTransp::instance(), &WinPref::instance()}; }
    static QList<QWidget*> mains() { return {&WinMain::instance(), &WinCapt::instance(), &WinGalr::instance()}; }
    static QStringList messages() { return TestDialogs::current().messages; }
    static QString current() { return app().MngFenetr(QString(), -128, false, false); }
};
