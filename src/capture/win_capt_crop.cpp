// The capture viewer's crop frame: the mouse on the view, the cursor, the
// frame's read-out, the erase and crop buttons, and cutting pictures.
#include "capture/win_capt.h"

#include "appcore/app.h"
#include "capture/crop_frame.h"
#include "capture/viewer_scale.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_message.h"
#include "shared/fncts_sound.h"
#include "shared/key_state.h"
#include "shared/localisation.h"
#include "shared/resources.h"
#include "shared/widgets/canvas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The code is the index, so the order must follow the zone numbers of the crop frame: 1 to 4 are
// corners, 5 and 7 the lines that move vertically, 6 and 8 those that move sideways, 9 the inside.
Qt::CursorShape cursorShape(qint8 code)
{
    static constexpr Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,    Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,
        Qt::SizeVerCursor,  Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeAllCursor,
        Qt::OpenHandCursor, Qt::ClosedHandCursor, Qt::PointingHandCursor};
    // The code is signed, so both ends are checked; anything outside 0 to 12 shows the copy cursor
    // instead of reading past the table.
    return code >= 0 && code < qint8(std::size(shapes)) ? shapes[code] : Qt::DragCopyCursor;
}

} // namespace

CropFrame WinCapt::frame() const { return {OrgX, OrgY, RectX, RectY}; }

CropView WinCapt::cropView() const
{
    // A negative coefficient is a divisor: 3 at display scale 0.5 gives 1.5, -4 at display scale 2
    // gives 0.5. CoeffDim must not be 0 here, which is its value before DebutCapt has run.
    const double scale = CoeffDim > 0 ? CoeffDim * EchAff : EchAff / -CoeffDim;
    return {ImgDest.size(), QPoint(CanvX, CanvY), CoeffDpi, QSize(ImgC_W, ImgC_H), scale};
}

// Both flags are overwritten whatever the zone, so the values a caller puts in do not survive.
qint8 WinCapt::RetSelRectCrop(qint16 x, qint16 y, bool& DrapHitOx, bool& DrapHitOy) const
{
    const CropHit hit = hitCropFrame(frame(), x, y);
    DrapHitOx = hit.hitOx;
    DrapHitOy = hit.hitOy;
    return hit.zone;
}

bool WinCapt::RetSelImgDest(qint16 x, qint16 y) const
{
    using ViewerScale::nearest;
    // Pixels over CoeffDpi are view points: 600 pixels at coefficient 2 make a half width of 150,
    // so around a centre of 335 the points 186 to 484 hit. The borders themselves do not count.
    const qint64 hw = nearest(double(ImgDest.width()) / CoeffDpi / 2);
    const qint64 hh = nearest(double(ImgDest.height()) / CoeffDpi / 2);
    return CanvX - hw < x && x < CanvX + hw && CanvY - hh < y && y < CanvY + hh;
}

void WinCapt::SelMouseCurs(qint8 code)
{
    // Mouse moves repeat the same code many times, so only a change reaches the view. The view's
    // cursor has to be set through here, or the remembered code no longer matches what is shown.
    if (code == m_lastCursor)
        return;
    m_lastCursor = code;
    CanvImg->setCursor(cursorShape(code));
}

// Move mode comes before the frame, so no zone cursor appears while the picture can be moved. An
// existing frame in turn comes before draw mode, matching CanvImg_MouseDown, which then grabs it
// and starts no new one.
void WinCapt::EvMouseMove(qint16 x, qint16 y)
{
    const bool counts = CanvImg->isEnabled() && 0 < x && x < CanvImg->width() && 0 < y && y < CanvImg->height()
                        && !ImgDest.isNull();
    if (!counts)
        SelMouseCurs(0);
    else if (ActCanvImg == 1)
        SelMouseCurs(RetSelImgDest(x, y) ? 10 : 12);
    else if (!DrapCadrCrop)
        SelMouseCurs(ActCanvImg == 2 ? 9 : 0);
    else
        SelMouseCurs(hitCropFrame(frame(), x, y).zone);
}

void WinCapt::writeCropSize()
{
    if (!DrapCadrCrop)
        return;
    // The earlier value is put back rather than false, because a caller may have raised the flag
    // itself and still need it after this call.
    const bool guarded = AffEnCours;
    AffEnCours = true;
    TxtFieldCrop->setText(cropSizeText(frame(), cropView()));
    AffEnCours = guarded;
}

bool WinCapt::CanvImg_MouseDown(qint16 x, qint16 y)
{
    CanvImg->setFocus(Qt::MouseFocusReason);
    // The mode holds until the release, even if its key is let go meanwhile.
    TimerKeyDown->stop();
    // Whatever the last press held is dropped before any early return, so a press that hits
    // nothing leaves the drags nothing to move.
    NoHitRect = 0;
    DrapHitImgDest = false;
    if (ImgDest.isNull())
        return true;
    if (ActCanvImg == 1) {
        if (RetSelImgDest(x, y)) {
            Fncts::PlayT(Resources::Tic(), false);
            DrapHitImgDest = true;
            SelMouseCurs(11);
        } else {
            SelMouseCurs(12);
        }
    } else if (!DrapCadrCrop) {
        if (ActCanvImg == 2) {
            SelMouseCurs(9);
            // A new frame starts as a held corner with Org and Rect on the same point; drags then
            // move Rect alone and Org stays where the press was.
            NoHitRect = 1;
            DrapCadrCrop = true;
            OrgX = RectX = x;
            OrgY = RectY = y;
            App::instance().EnableMenuBoutons();
            writeCropSize();
        }
    } else {
        grabFrame(x, y);
        writeCropSize();
    }
    // The drag works with differences from this point, so it is stored only when the press took
    // hold of something.
    if (DrapHitImgDest || NoHitRect != 0) {
        MemX = x;
        MemY = y;
    }
    return true;
}

// The side opposite the grabbed line becomes the fixed Org side, and the
// grabbed line jumps to the point.
void WinCapt::grabFrame(qint16 x, qint16 y)
{
    // With Org x 100 and Rect x 300, grabbing the line at 100 makes Org 300 and Rect the mouse's
    // x: the frame looks the same, but the moving side is now always Rect. The swap has to come
    // before Rect is overwritten, or the opposite side would be lost.
    bool hitOx = true, hitOy = true;
    const qint8 zone = RetSelRectCrop(x, y, hitOx, hitOy);
    if (zone >= 1 && zone <= 9)
        Fncts::PlayT(Resources::Tic(), false);
    switch (zone) {
    case 0:
        break;
    case 1: case 2: case 3: case 4:
        NoHitRect = 1;
        if (hitOx)
            OrgX = RectX;
        if (hitOy)
            OrgY = RectY;
        RectX = x;
        RectY = y;
        break;
    case 5: case 7:
        NoHitRect = 2;
        if (hitOy)
            OrgY = RectY;
        RectY = y;
        break;
    case 6: case 8:
        NoHitRect = 3;
        if (hitOx)
            OrgX = RectX;
        RectX = x;
        break;
    // Nothing jumps on a press inside the frame; the drag shifts both corners by the mouse's
    // steps.
    case 9:
        NoHitRect = 4;
        break;
    default:
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors, MouseDown\n"
                                         "RetSelRectCrop(X, Y, DrapHitOx, DrapHitOy) = %1")
                              .arg(RetSelRectCrop(x, y, hitOx, hitOy)));
    }
}

void WinCapt::CanvImg_MouseDrag(qint16 x, qint16 y)
{
    if (ImgDest.isNull())
        return;
    if (ActCanvImg == 1) {
        if (DrapHitImgDest) {
            // Moving the picture under a frame that stays put changes which pixels a crop keeps,
            // hence the new read-out.
            CanvX = qint16(CanvX + (x - MemX));
            CanvY = qint16(CanvY + (y - MemY));
            writeCropSize();
        }
    } else if (NoHitRect != 0) {
        switch (NoHitRect) {
        case 1:
            RectX = x;
            RectY = y;
            break;
        case 2:
            RectY = y;
            break;
        case 3:
            RectX = x;
            break;
        case 4:
            // Both corners get the same step, so the size holds: from MemX 100 to x 103 each moves
            // by 3.
            OrgX = qint16(OrgX + (x - MemX));
            RectX = qint16(RectX + (x - MemX));
            OrgY = qint16(OrgY + (y - MemY));
            RectY = qint16(RectY + (y - MemY));
            break;
        default:
            Fncts::BeepNbT(1);
        }
        // Applied after the move and to Rect only, so that the fixed Org side never shifts when
        // the frame gets too small.
        RectX = keepMinSide(OrgX, RectX);
        RectY = keepMinSide(OrgY, RectY);
        writeCropSize();
    }
    // Updated only after the differences are used; done earlier, each step would come out as 0.
    if (DrapHitImgDest || NoHitRect != 0) {
        MemX = x;
        MemY = y;
    }
    CanvImg->update();
}

void WinCapt::CanvImg_MouseUp(qint16 x, qint16 y)
{
    // The cursor is chosen while the drag's mode still applies; the next mouse move shows the mode
    // set below.
    EvMouseMove(x, y);
    // Only the space bar is asked about, so draw mode ends with each release while move mode goes
    // on as long as the bar is held.
    ActCanvImg = Keyboard::AsyncKeyDown(Qt::Key_Space) ? 1 : 0;
}

void WinCapt::InitCadrCrop()
{
    // The caller's flag keeps the read-out's handler from taking the text below for input. A
    // missing flag is reported, yet the frame is still removed.
    if (!AffEnCours)
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors, InitCadrCrop\nAffEnCours should be True !"));
    DrapCadrCrop = false;
    OrgX = OrgY = -1;
    TxtFieldCrop->setText(Localisation::Txt_Attente() + " x " + Localisation::Txt_Attente());
    // Comes after DrapCadrCrop is cleared, so the enabling is worked out without a frame.
    App::instance().EnableMenuBoutons();
}

void WinCapt::PushButtEffCadrCrop_Pressed()
{
    AffEnCours = true;
    InitCadrCrop();
    CanvImg->update();
    // Lowered by hand, since no FaireImgDest follows here to do it as in PushButtCrop_Pressed.
    AffEnCours = false;
}

QImage WinCapt::CropImg(const QImage& pic, qint16 dpiH, qint16 dpiV, qint32 x, qint32 y, qint32 w, qint32 h)
{
    if (!AffEnCours)
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors, CropImgCapt\nAffEnCours should be True !"));
    return cutPicture(pic, dpiH, dpiV, x, y, w, h);
}

void WinCapt::PushButtCrop_Pressed()
{
    if (!DrapCadrCrop || ImgDest.isNull()) {
        Fncts::BeepNbT(1);
        if (!ImgCapt.isNull())
            Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\n"
                                             "BtnCrop, ImgDest is Nil or CropCadre is Nil. This bouton should be disabled !"));
        return;
    }
    // The plan must be made first: it needs the corners that InitCadrCrop resets and the old
    // picture size. Without a plan, picture and frame stay untouched.
    const std::optional<CropPlan> plan = planCrop(frame(), cropView());
    if (!plan) {
        Fncts::BeepNbT(1);
        return;
    }
    DrapSauverImg = true;
    // The view centre moves to that of the kept part, and the rebuild is told not to centre, so
    // the remaining pixels stay where they were on screen.
    CanvX = qint16(plan->centre.x());
    CanvY = qint16(plan->centre.y());
    AffEnCours = true;
    InitCadrCrop();
    const QRect& r = plan->source;
    ImgCapt = CropImg(ImgCapt, ImgC_DpiH, ImgC_DpiV, r.x(), r.y(), r.width(), r.height());
    // Size and picture change together, because cropView scales by these numbers and the rebuild
    // follows at once.
    ImgC_W = r.width();
    ImgC_H = r.height();
    FaireImgDest(true, false);
}

void WinCapt::connectCrop()
{
    // The view's points arrive as whole numbers and are taken as 16-bit ones.
    const auto relay = [this](auto handler) {
        // The narrowing loses nothing inside the view, as the content area is held to 32000 points
        // a side and 16 bits reach 32767.
        return [this, handler](QPoint p) { (this->*handler)(qint16(p.x()), qint16(p.y())); };
    };
    connect(CanvImg, &Canvas::mouseDown, this, relay(&WinCapt::CanvImg_MouseDown));
    connect(CanvImg, &Canvas::mouseDrag, this, relay(&WinCapt::CanvImg_MouseDrag));
    connect(CanvImg, &Canvas::mouseUp, this, relay(&WinCapt::CanvImg_MouseUp));
    connect(CanvImg, &Canvas::mouseMove, this, relay(&WinCapt::EvMouseMove));
    // Leaving the view brings no point to judge, so the standard cursor is set directly.
    connect(CanvImg, &Canvas::mouseExit, this, [this] { SelMouseCurs(0); });
    connect(PushButtEffCadrCrop, &QPushButton::clicked, this, &WinCapt::PushButtEffCadrCrop_Pressed);
    connect(PushButtCrop, &QPushButton::clicked, this, &WinCapt::PushButtCrop_Pressed);
}
