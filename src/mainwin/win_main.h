#pragma once
// The main palette: a narrow floating window with the veil controls, the
// four read-outs, the magnifier check boxes and a disclosure triangle that
// folds it down to its top rows.

#include "mainwin/stage_countdown.h"
#include "appcore/settings.h"
#include "shared/fncts_help_tags.h"
#include "shared/folder_item.h"
#include "shared/window_base.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>

class Canvas;
class LabBlockUI;
class DisclosureTriangle;
class QCheckBox;
class QLabel;
class QNetworkAccessManager;
class QPushButton;
class QSlider;
class QTimer;
class SegmentedButton;

class WinMain : public WindowBase<WinMain, QWidget> {
    Q_OBJECT
public:
    // The palette's preferences as its controls hold them, and given to them
    // (the veil's opacity brought into the slider's range).
    Prefs::Settings::Palette storedSettings() const;
    void loadSettings(const Prefs::Settings::Palette& settings);

    static constexpr int kWidth = 170;
    static constexpr int kMinHeight = 34;
    static constexpr int kMaxHeight = 112;

    // Controls, in creation order (the later lies above the earlier).
    SegmentedButton* SegButtFront;
    QPushButton* PushButtSelColRect;
    QPushButton* PushButtImgFd;
    QSlider* SliderTransp;
    QLabel* StTextCoordMouse;
    QLabel* StTextPCentTransp;
    QLabel* StTextTaillRect;
    DisclosureTriangle* DisclosTriang;
    QCheckBox* CheckBoxLcLoupe;
    QLabel* StTextDiagRect;
    QLabel* StTextAngRect;
    QTimer* TimerVerMaJ;
    QCheckBox* CheckBoxQtLoupe;
    Canvas* CanvAppFront;   // catches clicks while the application is inactive
    Canvas* CanvSelColRect; // the colour swatch over PushButtSelColRect
    QTimer* TimerQuit;
    QTimer* TimerAct;
    QNetworkAccessManager* URLCnctVerMaJ;

    // Properties.
    bool LoupeWasRunning = false;
    FolderItem ImgFondElt;
    QColor WT_RectColor{0, 0, 0}; // never carries transparency
    bool DrapButtFront = false;
    bool DpMinimized = false;

    // Switches the window's controls on or off with the UI-free flag `f`
    // (App::EnableMenuBoutons calls it).
    void EnableControls(bool f);
    // Segment 0 of SegButtFront: selected while the veil is shown.
    bool veilSegmentSelected() const;
    // Brings a minimised palette back.
    void Restore();

    // The update check (win_main_update.cpp). Send asks for the version
    // notice; the answer or the error is stored for Fncts::VrfVerMaJ, which
    // TimerVerMaJ calls until the UI is free.
    void URLCnctVerMaJ_Send(int timeoutMs);
    void URLCnctVerMaJ_ContentReceived(const QString& url, int httpStatus, const QByteArray& content);
    void URLCnctVerMaJ_Error(int errorNumber, const QString& message);
    void TimerVerMaJ_Action();

    // --- the measuring veil and the magnifier (win_main_veil.cpp, win_main_loupe.cpp) ---
    // Turns the veil on: with Shift it only unselects the veil segment;
    // otherwise the application comes to the front and the veil is shown.
    void AffWinTransp(bool shift);
    // Hides the veil, quits the magnifier when CheckBoxQtLoupe is ticked and
    // enabled, and unselects the veil segment.
    void hideVeil();
    // The opening's veil and magnifier restore: the magnifier check when the
    // saved veil was shown, the size limits of the veil's mode, then the
    // palette and the veil shown.
    void restoreVeilAndMagnifier();
    // Chooses, launches or quits the magnifier application; true while a
    // magnifier is chosen after a launch, false after a quit.
    bool LaunchQuitLoupe(bool launch, bool choose);
    // Brings CheckBoxLcLoupe and the running magnifier in line; at start-up
    // it also records LoupeWasRunning and enables CheckBoxQtLoupe.
    void VerifCheckLoupe(bool atStart);
    // The quit's magnifier step: quits it unless it already ran when the veil
    // was restored at start-up.
    void quitMagnifierAtExit();

    // --- the program's opening and quitting (win_main_opening.cpp, win_main_quit.cpp) ---
    // Set by the program's start-up: the main window it makes runs the
    // program-wide opening. A main window made elsewhere (the tests) only
    // builds its controls.
    static inline bool runsOpening = false;
    // The program-wide opening: the palette's last layout touches, the run
    // state, the screen and preferences-folder checks, the preferences, the
    // launch and about windows, the veil, the flags, the gallery template,
    // the key viewer, the capture folder and the daily update check.
    void Event_Opening();
    // The rectangle the palette must fit in: the primary screen's available
    // area unless `screenRect` is given (an empty function: that area again);
    // returns the one it replaces.
    static std::function<QRect()> installScreenRect(std::function<QRect()> screenRect);
    // The close handler's rules: true refuses. `appQuitting`: the application
    // is quitting rather than this window being closed.
    [[nodiscard]] bool Event_CancelClosing(bool appQuitting) override;
    // Closes the palette so that the quit goes on whatever keys are held: the
    // quit timer's close and the failed opening's.
    void closeToQuit();
    // The launch's update check: sent, silently, only when the automatic
    // check is on and this launch falls on a later UTC day than the last.
    void checkUpdateOnce();
    // A key typed in the palette; false (not handled) for Tab only.
    bool Event_KeyDown(const QString& key);

    // --- the stage timer (win_main_stage.cpp) ---
    // A firing of TimerAct: the step its stage marker names, or a report of
    // a marker it does not know.
    void TimerAct_Action();
    // One firing of a delayed capture's countdown: a tic when the capture
    // sound is on, and the timer armed for the next.
    void countdownStep(qint64 firingStart);
    // A firing during a rotation: the progress into the viewer's bar, or at
    // the end marker the viewer's end of the rotation.
    void rotationStep(qint64 firingStart, bool end);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend WindowBase;
    WinMain();
    void madeAsInstance() override;
    void createControls();
    void Event_Activated() override;
    void Event_Resized();
    void Event_Minimized();
    void Event_Restored();
    void DisclosTriang_ValueChanged();
    void CanvSelColRect_Paint(class QPainter& g);
    void TimerQuit_Action();
    void armQuitTimer();
    // The opening's parts, in their order.
    void finishLayout();
    void resetRunState();
    QString checkStartFailure();
    void failedOpening(const QString& failure);
    void showAboutOrDonation(bool nothingRead);

    bool m_closeToQuit = false; // the close in progress skips the Shift step
    static inline std::function<QRect()> s_screenRect;
    StageCountdown m_countdown;  // outlives a countdown; the next sets it at its first firing


    // --- the measuring veil and the magnifier ---
    void connectVeilControls();
    void SegButtFront_Pressed(int segment);
    void PushButtSelColRect_Pressed();
    void PushButtImgFd_Pressed();
    void SliderTransp_ValueChanged();
    // The three measurement read-outs: a release on the label copies it.
    void ReadOut_MouseUp(QLabel* label, QPoint pos);
    void CanvAppFront_MouseDown(QPoint pos);
    void CanvAppFront_MouseUp(QPoint pos);
    // Switches the veil's full-screen mode and sets its size limits.
    void ChgtPleinEcr(bool fullScreen);
    void CheckBoxLcLoupe_ValueChanged();
    void refreshQtLoupeEnabled();
};
