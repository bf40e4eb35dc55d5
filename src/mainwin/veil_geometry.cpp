#include "mainwin/veil_geometry.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Every coordinate result is kept in 16 bits, as the shape state holds it.
qint16 w16(int value) { return qint16(value); }

qint16 distance(qint16 a, qint16 b) { return w16(std::abs(w16(a - b))); }

// The transparency of the diagonal (0 opaque, 255 invisible).
constexpr int kDiagonalTransparency = 96;

void drawShape(VeilShape& s, qint16 memX, qint16 memY, const VeilRequest& r)
{
    s.MemDrCentre = r.P_DrapCentre;
    s.MemDrCarre = r.P_DrapCarre;
    s.MemDrOval = r.P_DrapOval;
    s.SignPlusX = memX < r.P_Xnbre;
    s.SignPlusY = memY < r.P_Ynbre;
    if (!s.MemDrCentre) {
        s.RectW = w16(distance(r.P_Xnbre, memX) + 1);
        s.RectH = w16(distance(r.P_Ynbre, memY) + 1);
        if (s.MemDrCarre) {
            // The square keeps the anchor as its corner and grows towards the current point.
            s.RectW = s.RectH = std::min(s.RectW, s.RectH);
            s.RectL = s.SignPlusX ? memX : w16(memX + 1 - s.RectW);
            s.RectT = s.SignPlusY ? memY : w16(memY + 1 - s.RectH);
        } else {
            s.RectL = std::min(r.P_Xnbre, memX);
            s.RectT = std::min(r.P_Ynbre, memY);
        }
    } else {
        s.RayonW = distance(r.P_Xnbre, memX);
        s.RayonH = distance(r.P_Ynbre, memY);
        if (s.MemDrCarre)
            s.RayonW = s.RayonH = std::min(s.RayonW, s.RayonH);
        s.RectL = w16(memX - s.RayonW);
        s.RectT = w16(memY - s.RayonH);
        s.RectW = w16(2 * s.RayonW + 1);
        s.RectH = w16(2 * s.RayonH + 1);
    }
}

// The free corner goes to the current point and the whole shape follows.
void moveShape(VeilShape& s, qint16& memX, qint16& memY, const VeilRequest& r)
{
    const qint16 dx = s.SignPlusX ? w16(r.P_Xnbre + 1 - w16(s.RectL + s.RectW)) : w16(r.P_Xnbre - s.RectL);
    const qint16 dy = s.SignPlusY ? w16(r.P_Ynbre + 1 - w16(s.RectT + s.RectH)) : w16(r.P_Ynbre - s.RectT);
    memX = w16(memX + dx);
    memY = w16(memY + dy);
    s.RectL = w16(s.RectL + dx);
    s.RectT = w16(s.RectT + dy);
}

// The offset from the anchor to the diagonal's end on one axis.
qint16 diagonalOffset(qint16 extent, bool towardsPlus) { return towardsPlus ? w16(extent - 1) : w16(1 - extent); }

} // namespace

QString veilNumber(qint64 value) { return QString::number(value); }

void veilReadOuts(const VeilShape& s, VeilPaint& into)
{
    into.size = veilNumber(s.RectW) + QStringLiteral(", ") + veilNumber(s.RectH);
    const qint64 squares = qint64(s.RectW) * s.RectW + qint64(s.RectH) * s.RectH;
    into.diagonal = veilNumber(std::llround(std::sqrt(double(squares))));
    qint64 a = 0;
    if (s.MemDrCarre)
        a = 45;
    else if (s.RectW == 1)
        a = 90;
    else
        a = qint64(std::trunc(std::atan(double(s.RectH) / double(s.RectW)) * 57.2957795130823));
    if (!s.SignPlusX)
        a = 180 - a;
    into.angle = veilNumber(s.SignPlusY ? -a : a) + QStringLiteral("°");
}

VeilPaint paintVeil(VeilShape& s, qint16& memX, qint16& memY, const VeilRequest& r, const QString& placeholder)
{
    VeilPaint p;
    if (r.P_DrapQueEff) {
        p.erased = true;
        p.size = placeholder + QStringLiteral(", ") + placeholder;
        p.diagonal = placeholder;
        p.angle = placeholder + QStringLiteral("°");
        s.RectW = s.RectH = s.RectL = s.RectT = s.RayonW = s.RayonH = 0;
        return p;
    }
    if (r.P_DrapQueDepl)
        moveShape(s, memX, memY, r);
    else
        drawShape(s, memX, memY, r);

    p.box = QRect(s.RectL, s.RectT, s.RectW, s.RectH);
    p.oval = s.MemDrOval;
    p.onePixel = s.RectW == 1 && s.RectH == 1;
    const qint16 dw = diagonalOffset(s.MemDrCentre ? s.RayonW : s.RectW, s.SignPlusX);
    const qint16 dh = diagonalOffset(s.MemDrCentre ? s.RayonH : s.RectH, s.SignPlusY);
    p.diagonalFrom = QPoint(memX, memY);
    p.diagonalTo = QPoint(w16(memX + dw), w16(memY + dh));
    veilReadOuts(s, p);
    return p;
}

void drawVeilShape(QPainter& g, const VeilPaint& p, const QColor& colour)
{
    if (p.erased)
        return;
    QColor opaque = colour;
    opaque.setAlpha(255);
    // One-pixel pens, no antialiasing: a pixel is painted or left alone.
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setBrush(Qt::NoBrush);
    if (p.onePixel) {
        g.setPen(QPen(opaque, 0));
        g.drawPoint(p.box.topLeft());
        return;
    }
    QColor diagonal = opaque;
    diagonal.setAlpha(255 - kDiagonalTransparency);
    g.setPen(QPen(diagonal, 0));
    g.drawLine(p.diagonalFrom, p.diagonalTo);

    g.setPen(QPen(opaque, 0));
    const QRect& b = p.box;
    // A stroked rectangle covers one pixel more than its size: the outline then
    // lies on the box's first and last columns and rows.
    const QRect outline(b.left(), b.top(), b.width() - 1, b.height() - 1);
    if (b.width() == 1 || b.height() == 1)
        g.drawLine(outline.topLeft(), QPoint(outline.left() + outline.width(), outline.top() + outline.height()));
    else if (p.oval)
        g.drawEllipse(outline);
    else
        g.drawRect(outline);
}
