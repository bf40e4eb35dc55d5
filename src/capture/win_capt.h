#pragma once
// The capture viewer (window number 1 of the window manager): a large view
// of the capture over two rows of tools. Upper row: display scale,
// resolution and output dimension, each with a read-out, arrows and a reset
// button, then centring, flips and rotations. Lower row: the crop-frame
// read-out, crop, erase-frame and frame-colour buttons on the left, the save
// name, format and save button kept at the right edge.

#include "shared/window_base.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QSize>

#include <array>

class Canvas;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;
class UpDownArrows;

class WinCapt : public WindowBase<WinCapt, QMainWindow> {
    Q_OBJECT
public:

    // Sizes of the content area, below the menu bar.
    static constexpr QSize kDesignSize{710, 500};
    static constexpr QSize kMinSize{710, 300};
    static constexpr QSize kMaxSize{32000, 32000};

    // Controls, in creation order (the later lies above the earlier).
    UpDownArrows* UpDownArowDpi;
    UpDownArrows* UpDownArowDim;
    QLineEdit* TxtFieldEch;
    UpDownArrows* UpDownArowEch;
    QPushButton* PushButtCentrImg;
    QPushButton* PushButtCrop;
    QLineEdit* TxtFieldCrop;
    QPushButton* PushButtSaveFich;
    QComboBox* PopMenuTypImg; // "Png", "Jpeg", "Bmp", "Tiff", "Gif": the save format by its text
    QLineEdit* TxtFieldNomSauv;
    QPushButton* PushButtEffCadrCrop;
    QPushButton* PushButtEchDef;
    QPushButton* PushButtDpiDef;
    QPushButton* PushButtDimDef;
    QLineEdit* TxtFieldDpi;
    QLineEdit* TxtFieldDim;
    QPushButton* PushButtSymAxeH;
    QPushButton* PushButtSymAxeV;
    QPushButton* PushButtRotC;
    QPushButton* PushButtRotD;
    QPushButton* PushButtRotG;
    QPushButton* PushButtSelColRect;
    Canvas* CanvSelColRect; // the crop-frame colour swatch, inside its button
    QProgressBar* ProgBarCalcul; // shown only while a rotation runs
    Canvas* CanvImg;             // the view
    QThread* ThreadPivotImg;     // the rotation thread, to run above normal priority
    QTimer* TimerKeyDown;        // keeps a held key's view mode; single shot of 200 ms
    Canvas* CanvDrag;            // the drop highlight, created last so it lies above all

    // Properties.
    QImage ImgDest;               // the destination picture; null while there is none
    qint16 OrgX = -1;             // a crop-frame corner; -1 in either: no frame
    qint16 OrgY = -1;
    QColor WC_RectColor{0, 0, 0}; // the crop-frame colour; never carries transparency
    bool DrapSauverImg = false;   // the picture has unsaved changes
    bool DrapHitImgDest = false;  // the last press in move mode landed on the picture
    qint8 NoHitRect = 0;          // the part of the crop frame the mouse holds
    qint8 ActCanvImg = 0;         // view mode: 0 normal, 1 move the picture, 2 draw a frame
    QString MemDefNomSauv;        // the save name used when the field is empty
    std::array<double, 19> TabEch{}; // the display scales, in steps; filled at opening

    // Switches the window's controls on or off with the UI-free flag `f`
    // (App::EnableMenuBoutons calls it).
    void EnableControls(bool f);
    // Gives the content area (the window below its menu bar) that size.
    void resizeContent(QSize size);

    // The crop-frame colour from the colour code text the preferences left
    // in TxtFieldDim (&h7F007F when it is none), shown on the swatch.
    void InitCoulCapt();

    // The close box's question: true keeps the window open. `appQuitting` is
    // true when the whole program is being asked to close.
    bool Event_CancelClosing(bool appQuitting) override;
    // Before a quit: true keeps the program running. Busy: a beep and true.
    // An unsaved picture is asked about; only the quit button lets it go.
    bool DdeSauvImgAvQuit();

private:
    friend WindowBase;
    WinCapt();
    void createControls();
    void setTooltips();
    void Event_Opening();
};
