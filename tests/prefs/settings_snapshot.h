#pragma once
// The settings, the run state they come from and the windows' places, taken
// as values and put back: a test that loads preferences changes nothing for
// the tests that follow.

#include "appcore/app.h"
#include "app/app_settings.h"
#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "mainwin/win_transp.h"
#include "prefs/win_pref.h"
#include "prefs/prefs_file.h"
#include "shared/fncts_state.h"

#include <QPointer>

#include <ostream>

namespace Prefs {
// Failures show the settings as the file's lines.
inline void PrintTo(const Settings& settings, std::ostream* out) { *out << fileText(settings, {}).toStdString(); }
inline void PrintTo(const Places& places, std::ostream* out) { *out << fileText({}, places).toStdString(); }
} // namespace Prefs

class SettingsSnapshot {
public:
    // Put back with the initialised flag down, so that no handler acts; the
    // places last, once the veil is in its mode.
    void restore() const
    {
        const bool wasInit = Fncts::AinitProg;
        Fncts::AinitProg = false;
        AppSettings::load(settings);
        static_cast<AppRunState&>(App::instance()) = runState;
        WinTransp& veil = WinTransp::instance();
        veil.setFullScreen(places.veilFullScreen);
        veil.lockSizeToMode();
        for (const auto& [w, r] : geometry)
            if (w) // a test may have made a window anew
                w->setGeometry(r);
        Fncts::AinitProg = wasInit;
    }

    const Prefs::Settings settings = AppSettings::current();
    const AppRunState runState = App::instance();
    const Prefs::Places places = AppSettings::currentPlaces();
    const QList<std::pair<QPointer<QWidget>, QRect>> geometry = currentGeometry();

private:
    static QList<std::pair<QPointer<QWidget>, QRect>> currentGeometry()
    {
        QList<std::pair<QPointer<QWidget>, QRect>> out;
        for (QWidget* w : std::initializer_list<QWidget*>{&WinMain::instance(), &WinPref::instance(),
                                                          &WinCapt::instance(), &WinGalr::instance(),
                                                          &WinTransp::instance()})
            out << std::make_pair(QPointer<QWidget>(w), w->geometry());
        return out;
    }
};
