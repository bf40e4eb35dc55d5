#pragma once
// The capture viewer (window number 1 of the window manager): a large view
// of the capture over two rows of tools. Upper row: display scale,
// resolution and output dimension, each with a read-out, arrows and a reset
// button, then centring, flips and rotations. Lower row: the crop-frame
// read-out, crop, erase-frame and frame-colour buttons on the left, the save
// name, format and save button kept at the right edge.

#include "capture/dest_picture.h"
#include "appcore/settings.h"
#include "shared/fncts_pictures.h"
#include "shared/folder_item.h"
#include "shared/window_base.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QSize>

#include <array>
#include <functional>

struct CropFrame;
struct CropView;
class Canvas;
class QComboBox;
class QLineEdit;
class QPainter;
class QProgressBar;
class QPushButton;
class LongJob;
class QTimer;
class UpDownArrows;

class WinCapt : public WindowBase<WinCapt, QMainWindow> {
    Q_OBJECT
public:

    // Sizes of the content area, below the menu bar.
    static constexpr QSize kDesignSize{710, 500};
    static constexpr QSize kMinSize{710, 300};
    static constexpr QSize kMaxSize{32000, 32000};

    // What turns the picture on the rotation's thread: when none is
    // installed, Fncts::PivotImg honouring the stop request. Tests install
    // one that holds a real turn where they watch it; returns the one it
    // replaces.
    using Turn = std::function<QImage(const QImage& source, qint8 mode, Fncts::PivotFault* fault)>;
    static Turn installTurn(Turn turn);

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
    LongJob* ThreadPivotImg;     // the rotation, off the GUI thread
    LongJob* captureHelperJob;   // the capture helper's run
    QTimer* TimerKeyDown;        // keeps a held key's view mode; single shot of 200 ms
    Canvas* CanvDrag;            // the drop highlight, created last so it lies above all

    // The picture model. The working picture ImgCapt becomes the destination
    // picture ImgDest through three factors: the display scale EchAff (a zoom
    // of the view only), the DPI coefficient CoeffDpi (picture pixels per view
    // point; the saved resolution is CoeffDpi x base DPI) and the dimension
    // coefficient CoeffDim (k > 0 multiplies the saved size, -k divides it).
    DestPicture ImgDest;          // the display image, or the save image while a save runs; null: none
    double BaseDpiH = 0;          // the resolution of CoeffDpi 1, exact: the derived coefficient gives the picture's back
    qint32 ImgC_W = 0;            // the working picture's size in pixels; 0 without one
    qint32 ImgC_H = 0;
    QImage ImgCapt;               // the working picture: as captured or opened, then cropped, flipped, rotated
    qint16 CoeffDpi = 0;          // at least 1 once DebutCapt has run
    double CoeffDim = 0;          // whole steps x10 .. x1, /2 .. /10; tenths between 0.1 and 10
    double BaseDpiV = 0;
    qint16 ImgC_DpiH = 0;         // the working picture's resolution, in dpi
    qint16 ImgC_DpiV = 0;
    double EchAff = 0;            // 0.01 .. 30
    std::array<double, 19> TabEch{}; // the display scales, in steps; filled at opening
    qint16 CanvX = 0;             // where on the view the display image's centre lies, in points
    qint16 CanvY = 0;
    qint16 MemX = 0;              // the mouse point of the last press or drag step that held something
    qint16 MemY = 0;
    bool AffEnCours = false;      // the program itself rewrites the read-outs: their handlers stand by
    // The crop frame, two opposite corners in view points (in either order).
    // Any value is a real corner: DrapCadrCrop alone tells whether a frame exists.
    bool DrapCadrCrop = false;
    qint16 OrgX = -1;
    qint16 OrgY = -1;
    qint16 RectX = -1;            // the corner that the mouse moves
    qint16 RectY = -1;
    bool DrapHitImgDest = false;  // the last press in move mode landed on the picture
    bool DrapSauverImg = false;   // the picture has unsaved changes
    QColor WC_RectColor{0, 0, 0}; // the crop-frame colour; never carries transparency
    qint8 NoHitRect = 0;          // what the press holds: 0 nothing, 1 corner, 2 top/bottom, 3 side, 4 frame
    qint8 ActCanvImg = 0;         // view mode: 0 normal, 1 move the picture, 2 draw a frame
    QString MemDefNomSauv;        // the save name used when the field is empty

    // Rebuilds ImgDest from ImgCapt and the factors (lowering CoeffDim or
    // EchAff, with one beep, so that no side exceeds 32767 pixels) and writes
    // the read-outs. `display` builds the display image and repaints the view,
    // else the save image at the output size; `centre` also centres it. The
    // caller raises AffEnCours; this lowers it and refreshes the enabling.
    void FaireImgDest(bool display, bool centre);
    // Puts a picture into the viewer at scale 1 and x1, centred and without a
    // crop frame: the file's (a none, missing or unreadable file gives the
    // empty view; unreadable beeps), cut to the veil's rectangle with
    // `cropToVeil`. `screenDpi` takes the resolution from the screen's scale
    // (a capture), else from the file. DrapSauverImg is the caller's.
    void DebutCapt(const FolderItem& file, bool cropToVeil, bool screenDpi);
    // Steps the display scale, the DPI and the dimension coefficients by -1,
    // 0 or 1 each (fine: by 0.01 and 0.1), then rebuilds the display image.
    void ChgtEchDpiDim(qint16 iEch, qint16 iDpi, qint16 iDim, bool fine);
    // The display image's centre to the view's centre.
    void CentrImg();
    // CoeffDpi from the working picture's resolution.
    void InitCoeffDpi();
    // No crop frame any more; the caller raises AffEnCours.
    void InitCadrCrop();
    // A w x h picture of the given resolution holding the rectangle (x, y,
    // w, h) of pic, transparent where that lies outside pic. The caller
    // raises AffEnCours.
    QImage CropImg(const QImage& pic, qint16 dpiH, qint16 dpiV, qint32 x, qint32 y, qint32 w, qint32 h);
    // Where the display image lies on the view, in points.
    QRectF destOnView() const;

    // The crop frame's corners.
    CropFrame frame() const;
    // The display image as a crop sees it.
    CropView cropView() const;
    // The crop frame's zone under a point (see hitCropFrame); a frame must exist.
    qint8 RetSelRectCrop(qint16 x, qint16 y, bool& DrapHitOx, bool& DrapHitOy) const;
    // The point lies on the display image, which must exist.
    bool RetSelImgDest(qint16 x, qint16 y) const;
    // The view's cursor: 0 standard, 1..9 the frame's zones, 10..12 the
    // open hand, closed hand and pointing finger of move mode.
    void SelMouseCurs(qint8 code);
    // The cursor for a point of the view, from the mode and the frame.
    void EvMouseMove(qint16 x, qint16 y);
    // The mouse on the view: a press starts a frame (draw mode), grabs the
    // frame or the picture (move mode); drags move what it holds.
    bool CanvImg_MouseDown(qint16 x, qint16 y);
    void CanvImg_MouseDrag(qint16 x, qint16 y);
    void CanvImg_MouseUp(qint16 x, qint16 y);
    // Cuts the working picture to the inside of the frame, kept where it was.
    void PushButtCrop_Pressed();

    // Opens an image file (asked for when none is given) after the question
    // about an unsaved picture; its name becomes the save name.
    void ActOuvrF(const FolderItem& file);
    // Saves the picture in the popup's format: into the capture folder under
    // the save name, or, with `chooseTarget`, where a save dialog says.
    void ActSauvF(bool chooseTarget);
    void PushButtSaveFich_Pressed();
    // Files dragged onto the view: exactly one picture file (or an alias) is
    // accepted and shows the highlight; the drop opens it, resolving an
    // alias, or beeps and says that only one picture file can be dropped.
    bool CanvImg_DragEnter(const QList<FolderItem>& items);
    void CanvImg_DragExit();
    void CanvImg_DropObject(const QList<FolderItem>& items);

    // Ends a rotation on the main thread, called by the stage timer at
    // "PivotImg-Fin": the hand-over block back to idle, the UI free again and
    // the picture (turned, or as it was after a stop) shown.
    void PivotImgB();

    // The view's keys: arrows move the picture (move mode) or the frame by 1,
    // or 10 with Shift; the space bar and C start the move and draw modes,
    // which the key timer ends once neither key is held. Tab is not consumed.
    bool CanvImg_KeyDown(const QString& key);
    void TimerKeyDown_Action();
    // The window's stop keys (Esc, space bar, Tab).
    bool Event_KeyDown(const QString& key);

    // Switches the window's controls on or off with the UI-free flag `f`
    // (App::EnableMenuBoutons calls it).
    void EnableControls(bool f);
    // Gives the content area (the window below its menu bar) that size.
    void resizeContent(QSize size);

    // The crop-frame colour from the colour code text the preferences left
    // in TxtFieldDim (&h7F007F when it is none), shown on the swatch.
    void InitCoulCapt();
    // The viewer's preferences as it holds them, and given to it: the colour
    // through TxtFieldDim, a format index outside the popup's rows ignored.
    Prefs::Settings::Viewer storedSettings() const;
    void loadSettings(const Prefs::Settings::Viewer& settings);

    // The close box's question: true keeps the window open. `appQuitting` is
    // true when the whole program is being asked to close.
    [[nodiscard]] bool Event_CancelClosing(bool appQuitting) override;
    // Before a quit: true keeps the program running. Busy: a beep and true.
    // An unsaved picture is asked about; only the quit button lets it go.
    [[nodiscard]] bool DdeSauvImgAvQuit();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend WindowBase;
    WinCapt();
    void createControls();
    void setTooltips();
    void Event_Opening();

    // Each concern's file binds its own handlers.
    void connectView();   // win_capt_view.cpp
    void connectScale();  // win_capt_scale.cpp
    void connectCrop();   // win_capt_crop.cpp
    void connectKeys();   // win_capt_keys.cpp
    void connectName();   // win_capt_name.cpp
    void connectFiles();  // win_capt_files.cpp
    void connectColour(); // win_capt_colour.cpp
    void connectTurns();  // win_capt_turns.cpp
    void connectDrop();   // win_capt_drop.cpp

    void flip(bool vertical);
    void PivotImgA(qint8 mode);
    // Once the stage timer is off: armed to repeat for the progress, and the
    // rotation started.
    void ThreadPivotImg_Run(qint8 mode);
    // The rotation's end (the job's result): its picture taken over, the
    // stage timer switched to the end marker's one shot.
    void finishTurn(const QVariant& result);
    void PushButtSelColRect_Pressed();
    void CanvImg_Paint(QPainter& g);
    void PushButtEchDef_Pressed();
    void PushButtDpiDef_Pressed();
    void PushButtDimDef_Pressed();
    void TxtFieldEch_TextChanged();
    void PushButtCentrImg_Pressed();
    void grabFrame(qint16 x, qint16 y);
    // The frame's read-out, when there is a frame: the pixels a crop keeps.
    void writeCropSize();
    void PushButtEffCadrCrop_Pressed();
    void TxtFieldNomSauv_TextChanged();
    // The mouse's place on the view, in its points.
    QPoint mouseOnView() const;

    qint64 m_tpDerTicks = 0; // the tick of the previous key event on the view
    qint8 m_lastCursor = 0; // the cursor code last applied to the view
    QString m_memEchText; // the scale field's last accepted or program-written text
    QString m_memNomText; // the name field's last accepted or program-written text
    Fncts::PivotFault m_pivotFault = Fncts::PivotFault::None; // how the last rotation ended
};
