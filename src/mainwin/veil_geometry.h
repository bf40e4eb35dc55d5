#pragma once
// The measuring veil's shape, worked out from a paint request, and the three
// measurement read-outs. Coordinates, sizes and half-sizes are signed 16-bit
// numbers and their sums and differences wrap as 16-bit numbers do.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

class QColor;
class QPainter;

// One paint request of the veil: the current point and what to do with it.
// It starts as the erase request.
struct VeilRequest {
    qint16 P_Xnbre = 20;        // the current point
    qint16 P_Ynbre = 20;
    bool P_DrapCentre = false;  // the anchor is the shape's centre
    bool P_DrapCarre = false;   // equal width and height
    bool P_DrapOval = false;    // an oval instead of a rectangle
    bool P_DrapQueDepl = false; // move only: the shape follows the current point, unchanged
    bool P_DrapQueEff = true;   // erase only: no shape
};

// The shape, kept from one paint to the next. The box is its bounding box;
// its width and height count pixels: a box of width W covers the columns
// RectL to RectL + W - 1.
struct VeilShape {
    qint16 RectL = 0, RectT = 0, RectW = 0, RectH = 0;
    qint16 RayonW = 0, RayonH = 0; // half-sizes in centre mode
    // At the last drawing paint the anchor lay left of (above) the current point.
    bool SignPlusX = false, SignPlusY = false;
    // Centre mode, square and oval of the last drawing paint.
    bool MemDrCentre = false, MemDrCarre = false, MemDrOval = false;
};

// What one paint draws and writes.
struct VeilPaint {
    bool erased = false;   // nothing drawn, the read-outs show the placeholder
    bool onePixel = false; // a single pixel at the box's corner, no diagonal
    QPoint diagonalFrom, diagonalTo;
    QRect box;             // RectL, RectT, RectW, RectH
    bool oval = false;
    QString size, diagonal, angle;
};

// Applies `request` to the shape; a move also moves the anchor (memX, memY).
// `placeholder` fills the read-outs of the erase request.
VeilPaint paintVeil(VeilShape& shape, qint16& memX, qint16& memY, const VeilRequest& request,
                    const QString& placeholder);

// The read-outs of a shape: "W, H", the rounded diagonal and the angle in
// degrees followed by "°".
void veilReadOuts(const VeilShape& shape, VeilPaint& into);

// Draws the shape in `colour` (opaque), its diagonal in the same colour at
// transparency 96 of 255 (about 62 % opacity), the outline over the box's
// first and last columns and rows.
void drawVeilShape(QPainter& g, const VeilPaint& paint, const QColor& colour);

// The veil's number pattern: plain decimal digits, a leading minus sign.
QString veilNumber(qint64 value);
