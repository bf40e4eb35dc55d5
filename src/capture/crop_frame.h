#pragma once
// The capture viewer's crop frame as numbers: which part of the frame lies
// under a point, the frame's smallest size, and the mapping of its inside
// onto the working picture for a crop. Frames are two corners in view points
// (Org fixed, Rect moved by the mouse), in either order.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <optional>

struct CropFrame {
    qint16 OrgX = 0, OrgY = 0, RectX = 0, RectY = 0;
};

// The zone of a point: 0 outside, 1..4 the corners from the top left
// clockwise, 5..8 the edges top, right, bottom, left, 9 the inside. A line is
// within reach of points less than 4 away from it, along its side and up to 3
// beyond its ends; the Org line wins when both lines of an axis are. hitOx
// (hitOy) is false only when the Rect vertical (horizontal) line is grabbed.
struct CropHit {
    qint8 zone = 0;
    bool hitOx = true;
    bool hitOy = true;
};
CropHit hitCropFrame(const CropFrame& frame, qint16 x, qint16 y);

// After a drag step: a Rect coordinate less than 3 from its Org one is moved
// out to 3, on the side it lies (0 counts as after).
qint16 keepMinSide(qint16 org, qint16 rect);

// The view as the crop sees it: the display image's size in pixels, where its
// centre lies, the DPI coefficient, the working picture's size and the
// scale from it to the display image (CoeffDim x EchAff, or EchAff / n).
struct CropView {
    QSize dest;
    QPoint centre;
    qint16 coeffDpi = 1;
    QSize source;
    double scale = 1;
};
// What a crop does: the rectangle of the working picture to keep (within
// it) and the new centre that keeps that part where it was on the view.
struct CropPlan {
    QRect source;
    QPoint centre;
};
// The inside of the frame (its lines excluded) clipped to the display image;
// none when that maps to less than one source pixel either way.
std::optional<CropPlan> planCrop(const CropFrame& frame, const CropView& view);

// The frame size read-out: "W x H", the pixels of the working picture that a
// crop would keep ("0 x 0" when it would keep none).
QString cropSizeText(const CropFrame& frame, const CropView& view);

// A w x h picture of the given resolution holding the rectangle (x, y, w, h)
// of pic at its top left, in pic's colour space; the rest stays transparent.
// A rectangle inside pic keeps its pixel format. None for an empty size.
QImage cutPicture(const QImage& pic, qint16 dpiH, qint16 dpiV, qint32 x, qint32 y, qint32 w, qint32 h);

// A picture's resolution in whole dpi, clamped into the viewer's range (a
// file may declare millions of dots per metre, or none), and setting it.
qint16 pictureDpiH(const QImage& pic);
qint16 pictureDpiV(const QImage& pic);
void setPictureDpi(QImage& pic, qint16 dpiH, qint16 dpiV);
