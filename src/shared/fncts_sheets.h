#pragma once
// Window coordination while a dialog of the shared services is shown as a
// sheet (window-modal) of one window: every other window is covered by its
// UI-block label, and activating one of them beeps and brings the sheet's
// window forward.

#include <QLabel>
#include <QList>

#include <functional>

// A member of a window's UI-block label set: hidden, 16 x 16 in the top-left
// corner, red "UI". Its edge locks act as the framework's did: a side locked
// at both ends stretches with the window, one locked at the far end only
// follows that edge.
class LabBlockUI : public QLabel {
    Q_OBJECT
public:
    explicit LabBlockUI(QWidget* window);

    bool LockLeft = true;
    bool LockTop = true;
    bool LockRight = false;
    bool LockBottom = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize m_windowSize;
};

namespace Fncts {

// Every window calls this as it opens, after making its own controls: it
// makes the window's UI-block label set, the designed member "LabBlockUI" and
// the second member "LabBlockUI1" that covers the window during a sheet.
void CreerLabBlockUI(QWidget* win);

// mode 0: `newLabel` becomes the second member of the set that `label` heads;
// mode 1: remember `window` as the sheet's window (nullptr forgets it);
// mode 2: the blocked-window check of `window`'s activation (see WindowActivated).
// Returns true when no sheet's window is remembered afterwards.
bool CmLabBlockUI(qint16 mode, QWidget* window, LabBlockUI* label, LabBlockUI* newLabel);
// No sheet's window remembered and the beep clock at 0, as at the start of the run.
void resetSheetState();

// Just before a dialog (`opening` true): true when it may be a sheet of
// `parent` (given and visible); the other visible windows are then covered.
// Just after a sheet (`opening` false): forgets the sheet's window, shrinks
// and hides the second label of every window, and returns false.
bool CtrlDsFenetrDiag(QWidget* parent, bool opening);

// Gives the keyboard focus back inside `win` after a dialog: to the control
// that had it, or to the window itself when none had it or when it was a
// segmented button (any class named SegmentedButton, or a child of one).
void WrkArrSegButBugF(QWidget* win);

// Every window calls this from its close handler just before it lets the
// window close (never when it refuses or only hides).
void WAcrashWinClose(QWidget* win);

// The program's windows in creation order: top-level windows and dialogs,
// without menus, tooltips and the dialogs the dialog seam shows.
QList<QWidget*> appWindows();

// What every window's activation does first (all but the colour picker,
// which has no activation handler). Runs the blocked-window check; while no
// sheet of another window blocks `win`, runs `ownWork` (the window's own
// activation work) and, for "WinCapt" and "WinGalr", the window manager.
// "WinMain" gets its focus repaired whatever the check said. The window's
// objectName is its class name. Returns the check's answer.
bool WindowActivated(QWidget* win, const std::function<void()>& ownWork = {});

// Installed by the application core: shows the window so named through the
// window manager when WinCapt or WinGalr becomes active and free. Returns
// the one it replaces, so that a stand-in can give it back.
std::function<void(const QString& windowName)>
installActivationWindowManager(std::function<void(const QString& windowName)> manager);

} // namespace Fncts
