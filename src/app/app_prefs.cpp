// The application's preferences handlers: the file read into the owners of
// the settings and the windows' places, and written from them.
#include "app/app_root.h"
#include "app/app_settings.h"

#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "mainwin/win_transp.h"
#include "appcore/placement.h"
#include "prefs/prefs_file.h"
#include "prefs/win_pref.h"
#include "shared/fncts_assert.h"
#include "shared/fncts_files.h"
#include "shared/fncts_state.h"
#include "shared/fncts_text.h"
#include "shared/fncts_windows.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QRect mainScreen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The larger of the two in each direction: a minimum of 200 x 100 with a hint of 150 x 120 gives
// 200 x 120.
QSize minimumOf(const QWidget& w) { return w.minimumSize().expandedTo(w.minimumSizeHint()); }

// Place and size, not opposite corners; each value must fit 16 bits, so up to 32767.
Prefs::SavedRect saved(const QRect& r)
{
    return {qint16(r.left()), qint16(r.top()), qint16(r.width()), qint16(r.height())};
}

void placeDocWindow(QWidget& w, const QRect& saved, int fallbackLeft)
{
    // The parameter hides the function of the same name, hence the `::`.
    w.setGeometry(
        Prefs::placeDocWindow(::saved(saved), w.geometry().size(), minimumOf(w), fallbackLeft, mainScreen()));
}

} // namespace

// Gathers the settings from their owners and changes none of them; load() is the way back.
Prefs::Settings AppSettings::current()
{
    App& a = App::instance();
    Prefs::Settings s;
    s.launchDate = a.DateDuJour;
    s.donated = a.DejaDonne;
    s.helpTags = Fncts::AffHelpTag;
    // -1 is a mere filler here: with `store` false the volume is only read.
    s.volume = a.DefVolSon(-1, false);
    // PrefsCharger hands this value back to MngFenetr as the window's name at the next start.
    s.frontWindow = a.MngFenetr(QString(), -128, false, false);
    s.captureFolder = a.DossImg;
    s.magnifier = a.LoupeElt;
    s.keyViewerPlace = a.WinKeyC;
    s.keyViewerShown = a.WKeyAff;
    s.options = Prefs::options();
    s.palette = WinMain::instance().storedSettings();
    s.viewer = WinCapt::instance().storedSettings();
    s.gallery = WinGalr::instance().storedSettings();
    return s;
}

void AppSettings::load(const Prefs::Settings& settings)
{
    App& a = App::instance();
    // current() stores DateDuJour as the launch date, so what is read here is the day of an
    // earlier run. DateDuJour must be set before this, as it stands in for an invalid date.
    a.DateDerLaunch = settings.launchDate.isValid() ? settings.launchDate : Fncts::MemeDate(a.DateDuJour);
    a.DejaDonne = settings.donated;
    Fncts::AffHelpTag = settings.helpTags;
    a.DossImg = settings.captureFolder;
    a.LoupeElt = settings.magnifier;
    a.WinKeyC = settings.keyViewerPlace;
    a.WKeyAff = settings.keyViewerShown;
    // The preferences window gets the volume really in force: 150 in the file is shown as 80.
    Prefs::Settings shown = settings;
    shown.volume = a.DefVolSon(settings.volume, true);
    WinPref::instance().loadSettings(shown);
    WinMain::instance().loadSettings(settings.palette);
    WinCapt::instance().loadSettings(settings.viewer);
    WinGalr::instance().loadSettings(settings.gallery);
}

Prefs::Places AppSettings::currentPlaces()
{
    // normalGeometry() gives the veil's window-mode rectangle even in full screen, which is why
    // the full-screen state travels beside it.
    const WinTransp& veil = WinTransp::instance();
    return {WinMain::instance().geometry().topLeft(), veil.normalGeometry(), veil.FullScreen(),
            WinCapt::instance().geometry(), WinGalr::instance().geometry()};
}

// The main window goes first, because the veil is placed relative to its new geometry. Only its
// position is restored; its size stays as it is. The veil gets its rectangle before full screen,
// so that it has one to return to.
void AppSettings::place(const Prefs::Places& places)
{
    WinMain& m = WinMain::instance();
    const QSize paletteSize = m.geometry().size();
    m.setGeometry(QRect(Prefs::placeMainWindow(places.palette, paletteSize, mainScreen()), paletteSize));
    WinTransp& veil = WinTransp::instance();
    veil.setGeometry(Prefs::placeVeil(saved(places.veil), minimumOf(veil), m.geometry(), mainScreen()));
    if (places.veilFullScreen)
        veil.setFullScreen(true);
    placeDocWindow(WinCapt::instance(), places.viewer, 30);
    placeDocWindow(WinGalr::instance(), places.gallery, 20);
}

// Reads the file once, then applies settings, places and the front window in that order. Returns
// true when nothing was read.
bool AppRoot::PrefsCharger()
{
    const Prefs::FileContents read = Prefs::readFile();
    Fncts::CtrlFenetrOuv({&WinMain::instance()});
    if (Fncts::AinitProg)
        Fncts::assertLine(QStringLiteral("PrefsCharger, AinitProg should be False!"));
    AppSettings::load(read.settings);
    AppSettings::place(read.places);
    // Row 0 brings back the window noted in the file; another row picks a window by number, one
    // less than the row, so row 3 passes 2.
    const int launchRow = Prefs::options().launchRow;
    if (launchRow == 0)
        MngFenetr(read.settings.frontWindow, 0, false, false);
    else
        MngFenetr(QString(), qint8(launchRow - 1), false, false);
    // From now on a quit at once writes what was read.
    m_prefsRead = true;
    // terminationRequested writes only when the preferences are read and not yet written, so a
    // forced end before this point leaves the file alone.
    m_prefsWritten = false;
    return read.nothingRead;
}

void AppRoot::PrefsSauver() { writePreferences(true); }

void AppRoot::writePreferences(bool tell)
{
    // Raised before the write and whatever its result, so a forced termination from here on does
    // not write a second time.
    m_prefsWritten = true;
    // Its window-mode rectangle is written: leaving full screen is
    // asynchronous on X11, so the rectangle is taken beforehand.
    const Prefs::Places places = AppSettings::currentPlaces();
    // The veil leaves full screen only if writeFile returns true; otherwise it stays as it was.
    if (Prefs::writeFile(AppSettings::current(), places, tell) && places.veilFullScreen)
        WinTransp::instance().setFullScreen(false);
}
