#pragma once
// The main palette: a narrow floating window with the veil controls, the
// four read-outs, the magnifier check boxes and a disclosure triangle that
// folds it down to its top rows.

#include "shared/fncts_help_tags.h"
#include "shared/folder_item.h"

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

class WinMain : public QWidget {
    Q_OBJECT
public:
    static WinMain& instance();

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
    QList<::LabBlockUI*> LabBlockUI; // the UI-block label set
    QNetworkAccessManager* URLCnctVerMaJ;

    // Properties.
    bool LoupeWasRunning = false;
    FolderItem ImgFondElt;
    QColor WT_RectColor{0, 0, 0}; // never carries transparency
    bool DrapButtFront = false;
    bool DpMinimized = false;

    // Refreshes the tooltips through the window's help-tag memory.
    HelpTagMemory<WinMain> AffMasqHelpTag{this};

    // Launches or quits the magnifier application; set by the magnifier code.
    std::function<bool(bool launch, bool choose)> LaunchQuitLoupe;

    // Segment 0 of SegButtFront: selected while the veil is shown.
    bool VeilSegmentSelected() const;
    // Brings a minimised palette back.
    void Restore();

    // --- the program's opening and quitting (win_main_opening.cpp, win_main_quit.cpp) ---
    // Set by the program's start-up: the main window it makes runs the
    // program-wide opening. A main window made elsewhere (the tests) only
    // builds its controls.
    static inline bool RunsOpening = false;
    // The program-wide opening: the palette's last layout touches, the run
    // state, the screen and preferences-folder checks, the preferences, the
    // launch and about windows, the veil, the flags, the gallery template,
    // the key viewer, the capture folder and the daily update check.
    void Event_Opening();
    // The rectangle the palette must fit in: the primary screen's available
    // area; tests replace it.
    static inline std::function<QRect()> ScreenRect;
    // The close handler's rules: true refuses. `appQuitting`: the application
    // is quitting rather than this window being closed.
    bool Event_CancelClosing(bool appQuitting);
    // Closes the palette so that the quit goes on whatever keys are held: the
    // quit timer's close and the failed opening's.
    void CloseToQuit();
    // The launch's update check: sent, silently, only when the automatic
    // check is on and this launch falls on a later UTC day than the last.
    void CheckUpdateOnce();
    // The update check's request for the version notice.
    void SendVersionRequest();
    // A key typed in the palette; false (not handled) for Tab only.
    bool Event_KeyDown(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    WinMain();
    void createControls();
    void setFocusOrder();
    void Event_Activated();
    void Event_Resized();
    void Event_Minimized();
    void Event_Restored();
    void DisclosTriang_ValueChanged();
    void CanvSelColRect_Paint(class QPainter& g);
    void TimerQuit_Action();
    void ArmQuitTimer();
    // The opening's parts, in their order.
    void FinishLayout();
    void ResetRunState();
    QString RetStartFailure();
    void FailedOpening(const QString& failure);
    void ApplyRectColour();
    void ShowAboutOrDonation(bool nothingRead);
    void LoadLastTemplate();

    bool m_closeToQuit = false; // the close in progress skips the Shift step
};
