#pragma once
// The measuring veil: the translucent window on which the user drags out a
// rectangle or an oval and reads its size, diagonal and angle on the palette.
// The mouse and key handlers only store a paint request; the paint works out
// the shape and writes the read-outs.

#include "mainwin/veil_geometry.h"
#include "shared/folder_item.h"
#include "shared/window_base.h"

#include <QImage>
#include <QWidget>

class QTimer;

class WinTransp : public WindowBase<WinTransp, QWidget> {
    Q_OBJECT
public:

    // Controls.
    QTimer* TimerDrapWinT; // single shot: the veil has just been (de)activated
    QTimer* TimerKeyDown;  // the space poll

    // Drawing state.
    qint16 MemX = -1, MemY = -1; // the anchor
    // A mouse button is held on the veil.
    bool MouseDwn = false;
    // A shape is drawn on the veil.
    bool DrapDess = false;
    // The paint request: the current point and the five P_Drap flags.
    VeilRequest request;
    // Veil move mode: dragging or the arrows move the shape.
    bool ActWinImg = false;

    // Stores a paint request and repaints at once. The erase request is
    // EffDessForm(20, 20, false, false, false, false, true).
    void EffDessForm(qint16 x, qint16 y, bool centre, bool square, bool oval, bool moveOnly, bool eraseOnly);
    void eraseShape() { EffDessForm(20, 20, false, false, false, false, true); }
    // Shows the veil and brings it to the front.
    void showInFront();

    // Opacity in percent (0..100; anything else: three beeps, an assertion
    // message and 50), shown on the palette.
    void TranspWin(qint16 PrCentTransp);
    // Makes the picture file the veil's backdrop and, with `remember`, the
    // palette's ImgFondElt. A Nil, missing or folder item is ignored; a file
    // that is no readable picture beeps once and changes nothing.
    void AjouImgDeFond(const FolderItem& pictureFile, bool remember);
    // Removes the backdrop; ImgFondElt becomes the folder that held it.
    void EffImgDeFond();
    bool hasBackdrop() const { return !m_backdrop.isNull(); }

    // The full-screen state. Setting it never shows a hidden veil.
    bool FullScreen() const;
    void setFullScreen(bool fullScreen);
    // The size limits of the mode: in full screen both the minimum and the
    // maximum are the full-screen size, fixed once the window system has given
    // it (it comes later than the request on X11); in window mode 72 x 64 to
    // 32000 x 32000.
    void lockSizeToMode();

    static constexpr QSize kMinSize{72, 64};
    static constexpr QSize kMaxSize{32000, 32000};

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend WindowBase;
    WinTransp();
    // A close that is not the user's: the program's quit.
    [[nodiscard]] bool Event_CancelClosing(bool appQuitting) override;

    void Event_Opening();
    void Event_Activated() override;
    void Event_Deactivated();
    void Event_MouseMove(qint16 x, qint16 y);
    void Event_MouseDown(qint16 x, qint16 y);
    void Event_MouseDrag(qint16 x, qint16 y);
    void Event_MouseUp(qint16 x, qint16 y);
    void Event_MouseExit();
    void Event_KeyDown(const QKeyEvent& key);
    void Event_Paint(QPainter& g);
    void TimerDrapWinT_Action();
    void TimerKeyDown_Action();
    // Writes the mouse position, "x, y", on the palette.
    void EcrireCoord(qint16 x, qint16 y);
    // 0 the standard pointer, 9 the four-way arrow; set only when it changes.
    void SelMouseCurs(qint8 code);
    // A drawing request from the point with the modifiers held now.
    void drawTo(qint16 x, qint16 y);
    void moveTo(qint16 x, qint16 y) { EffDessForm(x, y, false, false, false, true, false); }
    void lockWhenFullScreenArrived();

    VeilShape m_shape;
    QImage m_backdrop;
    qint64 TpDerTicks = 0;  // tick of the end of the previous key event
    qint8 NoMouseCurs = 0;  // the cursor code last set
    bool m_lockPending = false;
};
