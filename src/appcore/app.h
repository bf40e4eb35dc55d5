#pragma once
// The single application object as the windows see it: the run state every
// window shares, the hand-over block of the long jobs, the menu handlers,
// and, as virtual members, what reaches the windows (the application
// events, the window manager, the enabling, the quit). The composition root
// (src/app) derives from it, carries those out and is made first.

#include "appcore/handover.h"
#include "shared/folder_item.h"
#include "shared/quit_state.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

class DisclosureTriangle;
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
    // The application object the root made; it lives until the process ends.
    // Throws NilObjectException before the root is made.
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

    // --- application events (the root: src/app/app_events.cpp) ---
    virtual void Event_Opening() = 0;
    virtual void Event_Activated() = 0;
    virtual void Event_Deactivated() = 0;
    // The re-open request ("aevt"/"rapp") restores a minimised palette;
    // returns false in every case.
    virtual bool Event_AppleEventReceived(const QString& eventClass, const QString& eventId) = 0;
    // Enables the 28 command items from the UI-free flag and the current state.
    virtual void Event_MenuBarSelected() = 0;

    // --- quitting (the root: src/app/app_quit.cpp) ---
    // A quit request (the quit item, the system's quit, the end of the
    // session): the main window's rule answers it before any window closes,
    // so an unsaved capture is asked about first.
    virtual void requestQuit() = 0;
    // The quit has been requested and the main window has not yet run its
    // quit sequence (its quit timer is armed).
    virtual bool quitRequested() const = 0;
    // True only while the final quit closes the windows (QuitState).
    bool appQuitting() const { return QuitState::appQuitting; }
    // The final quit: every window is asked to close (each lets itself once
    // DrapOkQuit is set), then the event loop ends with `exitCode`.
    virtual void quitApplication(int exitCode) = 0;
    // Ends the event loop; tests replace it to see the quit without ending.
    std::function<void(int exitCode)> exitEventLoop;

    // A termination signal (SIGTERM, SIGHUP, SIGINT) is never lost, and the
    // first ends the program as soon as nothing of the user's is at stake:
    // the windows that hold no work of the user's (the about and donation
    // window, the colour picker, message and file dialogs) are closed, a
    // job or the opening is waited for, and then the quit rules run,
    // writing the preferences; only an unsaved capture is asked about. A
    // second one, or one while the quit is under way, quits at once, the
    // preferences written (without a word) if the quit has not written them.
    virtual void terminationRequested() = 0;
    // The quit sequence is under way and has not yet set DrapOkQuit: its
    // question (an unsaved capture) or the writing of the preferences (and
    // the message of a failed write) is up.
    bool quitUnderWay = false;
    // Ends the process at once, from wherever it stands (nested modal
    // loops included); tests replace it.
    std::function<void(int exitCode)> exitProcess;

    // --- screen capture (the root: src/app/app_capture.cpp, app_services.cpp) ---
    // Leaves DossImg a usable capture folder, else the Desktop (with a
    // warning when `warn`), else none; the preferences label follows.
    virtual void VrifDossImg(bool warn) = 0;
    // The three steps of a capture: the request of a capture mode's option
    // letters (`veil`: cut to the veil's frame), the command, the run.
    virtual void CmdShellCaptEcrA(const QString& options, bool veil) = 0;
    virtual void CmdShellCaptEcrB() = 0;
    virtual void CmdShellCaptEcrC() = 0;

    // --- window manager (the root: src/app/window_manager.cpp) ---
    // Shows, hides and cycles WinMain (0), WinCapt (1) and WinGalr (2);
    // returns the current window's name.
    virtual QString MngFenetr(const QString& name, qint8 step, bool show, bool hide) = 0;
    // Brings the veil segment to `value` without its handler acting.
    virtual void ChgSegButtFront(bool value) = 0;
    // The close box of the viewer and the gallery window (`name`): true keeps
    // the window. Busy: refused with a beep unless the quit is under way.
    // Shift: only hidden. Otherwise `keep` may refuse (an unsaved picture),
    // then the palette's close runs the quit, and the window closes only
    // when the quit goes on: the main windows live as long as the program.
    virtual bool cancelDocWindowClose(const QString& name, bool appQuitting, const std::function<bool()>& keep = {}) = 0;

    // --- enabling (the root: src/app/enabling.cpp) ---
    virtual void EnableMenuBoutons() = 0;

    // --- preferences file (the root, to src/prefs/prefs_file.cpp) ---
    // Reads the file into every owner at opening; true when there was nothing
    // to read (no file, or it could not be read).
    [[nodiscard]] virtual bool PrefsCharger() = 0;
    // Writes the whole file from the current state at quitting; nothing when
    // the preferences folder is unusable. Failures are reported inside.
    virtual void PrefsSauver() = 0;

    // --- what one window needs of another (the root: src/app/window_services.cpp) ---
    // The palette's stage timer, which steps the long jobs.
    virtual QTimer* stageTimer() = 0;
    // The veil's rectangle on the main screen, in points.
    virtual QRect veilOnMainScreen() = 0;
    // Hides the veil while the palette's veil segment is selected.
    virtual void hideVeil() = 0;
    // The palette's frame on screen, which the key viewer keeps clear of.
    virtual QRect paletteFrame() = 0;
    // The palette's disclosure triangle, which the preferences lower as they close.
    virtual DisclosureTriangle* paletteTriangle() = 0;
    // The palette's triangle was moved by hand: the preferences leave it.
    virtual void keepPaletteTriangle() = 0;
    virtual QPoint viewerPosition() = 0;
    // The help tags of the palette, the viewer and the gallery window follow the setting.
    virtual void refreshHelpTags() = 0;
    // The viewer's question about an unsaved picture; true keeps the program.
    virtual bool keepUnsavedCapture() = 0;
    // Closes the viewer and the gallery window (each lets itself once quitting).
    virtual void closeDocWindows() = 0;
    virtual void showKeyViewer() = 0;
    virtual void closeKeyViewer() = 0;
    virtual void showAboutWindow(bool donationMode) = 0;
    // Selects the last template in the gallery window, which loads it.
    virtual void loadLastTemplate() = 0;
    virtual void checkForUpdates(int timeoutMs) = 0;
    // A step of the viewer's rotation: the progress, or the end.
    virtual void viewerRotationStep(bool end) = 0;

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

protected:
    // The root's constructor; it becomes instance().
    App();
    ~App() override;

private:
    void runMenuHandler(const QString& itemName);

    QHash<QString, MenuHandler> m_handlers;
    qint16 m_volSon = 0; // the stored sound volume
};
