#pragma once
// The single application object: the run state every window shares, the
// hand-over block of the long jobs, the application events, the window
// manager and the enabling of controls and menu items.

#include "appcore/handover.h"
#include "shared/folder_item.h"
#include "shared/quit_state.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

class MenuBar1;
class QTimer;

struct VersionData {
    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 0;
    int StageCode = 0;
    QString LongVersion;
    QString ShortVersion;
    QString PackageInfo;
};

// The run state every window shares. Every field has its start value here, so
// that resetRunState() brings back all of them, a new one included.
struct AppRunState {
    bool AppIsFront = false;
    bool DrapDlgBox = false;
    bool DrapOkQuit = false;
    bool WKeyAff = false;
    std::array<qint16, 2> WinKeyC{0, 0}; // key viewer's left, top; -1, -1 = none saved
    FolderItem DossImg;
    FolderItem LoupeElt;
    bool DejaDonne = false;
    QDateTime DateDerLaunch;
    QDateTime DateDuJour;
    ResettableAtomic<bool> GalEnCours{false};
};

// The hand-over block: one long job at a time (capture, rotation, gallery).
// Every field has its start value here (resetHandOverBlock()).
struct AppHandOver {
    Handed<QString> ThrPt1; // stage marker, or the gallery title / error text
    Handed<QString> ThrPt2;
    Handed<QString> ThrPt3;
    ResettableAtomic<qint16> ThrPn1{0};
    ResettableAtomic<bool> ThrPd1{false};
    ResettableAtomic<bool> ThrPd2{false};
    ResettableAtomic<bool> ThrPd3{false};
    FolderItem ThrPf1; // main thread only
};

class App : public QObject, public AppRunState, public AppHandOver {
    Q_OBJECT
public:
    // The application object, made on first use; it lives until the process ends.
    static App& instance();

    // The run state and the hand-over block as the object was made.
    void resetRunState() { static_cast<AppRunState&>(*this) = AppRunState{}; }
    void resetHandOverBlock() { static_cast<AppHandOver&>(*this) = AppHandOver{}; }
    // Back to idle: texts empty, flags false, ThrPn1 -1, and ThrPf1 none
    // when `alsoFile`.
    void resetHandOver(bool alsoFile);

    // --- version data and menu bar, given by the start-up ---
    VersionData Version;
    MenuBar1* MenuBar = nullptr;

    // --- menu handlers, bound by item name ---
    using MenuHandler = std::function<bool()>;
    void AddMenuHandler(const QString& itemName, MenuHandler handler);
    bool hasMenuHandler(const QString& itemName) const { return m_handlers.contains(itemName); }
    // The whole table, for putting back the bindings of an earlier moment.
    QHash<QString, MenuHandler> menuHandlers() const { return m_handlers; }
    void setMenuHandlers(const QHash<QString, MenuHandler>& handlers) { m_handlers = handlers; }
    // Connects the bar's items to the handlers bound by name (now or later).
    void connectMenuBar();

    // --- application events ---
    void Event_Opening();
    void Event_Activated();
    void Event_Deactivated();
    // The re-open request ("aevt"/"rapp") restores a minimised palette;
    // returns false in every case.
    bool Event_AppleEventReceived(const QString& eventClass, const QString& eventId);
    // Enables the 28 command items from the UI-free flag and the current state.
    void Event_MenuBarSelected();

    // --- quitting (app_quit.cpp) ---
    // A quit request (the quit item, the system's quit, the end of the
    // session): the main window's rule answers it before any window closes,
    // so an unsaved capture is asked about first.
    void requestQuit();
    // The quit has been requested and the main window has not yet run its
    // quit sequence (its quit timer is armed).
    bool quitRequested() const;
    // True only while the final quit closes the windows (QuitState).
    bool appQuitting() const { return QuitState::appQuitting; }
    // The final quit: every window is asked to close (each lets itself once
    // DrapOkQuit is set), then the event loop ends with `exitCode`.
    void quitApplication(int exitCode);
    // Ends the event loop; tests replace it to see the quit without ending.
    std::function<void(int exitCode)> exitEventLoop;

    // A termination signal (SIGTERM, SIGHUP, SIGINT) is never lost: while
    // the interface is busy (a modal window, a dialog, a job, the opening)
    // it is kept and the quit rules run as soon as the interface is free. A
    // second one, or one while the quit's own question is up, quits at once
    // after writing the preferences.
    void terminationRequested();
    // The quit's own question (an unsaved capture) is up.
    bool quitAsking = false;
    // Ends the process at once, from wherever it stands (nested modal
    // loops included); tests replace it.
    std::function<void(int exitCode)> exitProcess;

    // --- screen capture (app_capture.cpp, app_services.cpp) ---
    // Leaves DossImg a usable capture folder, else the Desktop (with a
    // warning when `warn`), else none; the preferences label follows.
    void VrifDossImg(bool warn);
    // The three steps of a capture: the request of a capture mode's option
    // letters (`veil`: cut to the veil's frame), the command, the run.
    void CmdShellCaptEcrA(const QString& options, bool veil);
    void CmdShellCaptEcrB();
    void CmdShellCaptEcrC();

    // --- window manager ---
    // Shows, hides and cycles WinMain (0), WinCapt (1) and WinGalr (2);
    // returns the current window's name.
    QString MngFenetr(const QString& name, qint8 step, bool show, bool hide);
    // Brings the veil segment to `value` without its handler acting.
    void ChgSegButtFront(bool value);
    // The close box of the viewer and the gallery window (`name`): true keeps
    // the window. Busy: refused with a beep unless the quit is under way.
    // Shift: only hidden. Otherwise `keep` may refuse (an unsaved picture),
    // then the palette's close runs the quit, and the window closes only
    // when the quit goes on: the main windows live as long as the program.
    bool cancelDocWindowClose(const QString& name, bool appQuitting, const std::function<bool()>& keep = {});

    // --- enabling ---
    void EnableMenuBoutons();

    // --- preferences file (src/prefs/prefs_file.cpp) ---
    // Reads the file into every owner at opening; true when there was nothing
    // to read (no file, or it could not be read).
    [[nodiscard]] bool PrefsCharger();
    // Writes the whole file from the current state at quitting; nothing when
    // the preferences folder is unusable. Failures are reported inside.
    void PrefsSauver();

    // Stores a volume (0..100, anything else gives 80) and sets it on the six
    // sounds, or only reads it back when `store` is false.
    qint16 DefVolSon(qint16 volume, bool store);

    // The web-safe form of a text (gallery element and folder names): with
    // `translit` accented letters and ligatures are folded and blanks become
    // "_"; then only the characters allowed in web names remain.
    static QString EpurSaufCarAutoris(const QString& text, bool translit);
    // A template's density value ("@1x", "@2x", "@3x", any letter case) as
    // the density popups' row 0 to 2; -1 for any other text.
    static qint8 RetDpiInd(const QString& text);
    // A template's name-format value ("FileNameAsIs", "FileNameLowercase",
    // "Number1,2,3", "Number001,002,003", any letter case) as the name
    // format 0 to 3; -1 for any other text.
    static qint8 RetFormNomInd(const QString& text);

private:
    App();
    qint8 RetNoFenetr(const QString& name);
    void hideWindowNo(qint8 no);
    void setItemEnabled(const QString& name, bool enabled);
    void runMenuHandler(const QString& itemName);

    // The system's quit and the end of the session become quit requests.
    void watchQuitRequests();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QHash<QString, MenuHandler> m_handlers;
    bool m_prefsRead = false;            // the preferences have been read once
    QTimer* m_terminationWait = nullptr; // runs while a termination waits for a free interface
    qint8 m_memNoFenetr = 0; // current window
    qint16 m_volSon = 0;      // the stored sound volume
};
