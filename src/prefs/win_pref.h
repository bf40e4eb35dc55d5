#pragma once
// The preferences window: floating, made invisible on first use; a close by
// the user only hides it. Its option controls show Prefs::options() and store
// every change into it.

#include "appcore/settings.h"
#include "shared/window_base.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;

class WinPref : public WindowBase<WinPref, QWidget> {
    Q_OBJECT
public:

    static constexpr int kWidth = 420;
    static constexpr int kHeight = 497;

    // Controls, in creation order (the later lies above the earlier).
    QLabel* StTextPathDossBtn;
    QLabel* StTextCaptDossPath;    // the capture folder's path form
    QCheckBox* CheckBoxCaptSon;    // capture sound and countdown ticks
    QCheckBox* CheckBoxCaptPasOmbre; // windows captured without their shadow
    QCheckBox* CheckBoxCaptCurseur;  // full-screen captures show the cursor
    QCheckBox* CheckBoxAutoUpdt;   // update check at launch
    QCheckBox* CheckBoxAffHlpTg;   // tooltips shown
    QPushButton* PushButt_ChoiDossCapt;
    QLabel* LabelDelaiAvCapt;
    QComboBox* PopMenuDelaiAvCapt; // rows "8" down to "1" (seconds)
    QCheckBox* CheckBoxAffApEnreg; // reveal the image file after saving
    QLabel* StTextVolume;
    QSlider* SliderVol;            // sound-effects volume, 0..100
    QLabel* LabelDemarApp;
    QComboBox* PopMenuFenetr;      // launch window: last used, WinMain, WinCapt, WinGalr
    QCheckBox* CheckBoxUneFenetr;  // one main window at a time
    QFrame* Separator2;
    QFrame* Separator1;

    // Fold the palette's triangle again when this window closes.
    bool DpRabaissDisclosTriang = false;

    // Switches the window's controls on or off with the UI-free flag `f`
    // (App::EnableMenuBoutons calls it).
    void EnableControls(bool f);
    // Shows the settings the window holds: the options, which become
    // Prefs::options(), the tooltip switch and the volume (as given).
    void loadSettings(const Prefs::Settings& settings);
    // Places the window 60 right of and 20 below the capture viewer's corner.
    void RePosWin();

private:
    friend WindowBase;
    WinPref();
    void createControls();
    void bindOptions();
    void Event_Opening();
    [[nodiscard]] bool Event_CancelClosing(bool appQuitting) override;
    // Esc closes the window, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;
    void CheckBoxAffHlpTg_ValueChanged();
    void PushButt_ChoiDossCapt_Pressed();
    void SliderVol_ValueChanged();
};
