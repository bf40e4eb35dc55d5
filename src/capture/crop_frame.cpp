#include "capture/crop_frame.h"

#include "capture/viewer_scale.h"
#include "platform/picture_resolution.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Which line of one axis is within reach: +1 the Org line, -1 the Rect line, 0 none.
int lineInReach(int org, int rect, int along, int crossFrom, int crossTo, int cross)
{
    const bool inSpan = std::min(crossFrom, crossTo) - 4 < cross && cross < std::max(crossFrom, crossTo) + 4;
    if (!inSpan)
        return 0;
    if (org - 4 < along && along < org + 4)
        return 1;
    if (rect - 4 < along && along < rect + 4)
        return -1;
    return 0;
}

} // namespace

CropHit hitCropFrame(const CropFrame& f, qint16 x, qint16 y)
{
    CropHit hit;
    const int v = lineInReach(f.OrgX, f.RectX, x, f.OrgY, f.RectY, y);
    const int h = lineInReach(f.OrgY, f.RectY, y, f.OrgX, f.RectX, x);
    hit.hitOx = v >= 0;
    hit.hitOy = h >= 0;
    // The grabbed line's side: the Org line is the left (top) one when Org
    // lies before Rect; with equal coordinates it is the right (bottom) one.
    enum Side { None, First, Last };
    const auto side = [](int which, int org, int rect) {
        if (which == 0)
            return None;
        const bool orgFirst = org < rect;
        return (which > 0) == orgFirst ? First : Last;
    };
    const Side vs = side(v, f.OrgX, f.RectX);
    const Side hs = side(h, f.OrgY, f.RectY);
    static constexpr qint8 zones[3][3] = {
        // vertical: none, left, right
        {0, 8, 6}, // horizontal none
        {5, 1, 2}, // top
        {7, 4, 3}, // bottom
    };
    hit.zone = zones[hs][vs];
    if (hit.zone == 0 && std::min(f.OrgX, f.RectX) < x && x < std::max(f.OrgX, f.RectX)
        && std::min(f.OrgY, f.RectY) < y && y < std::max(f.OrgY, f.RectY))
        hit.zone = 9;
    return hit;
}

qint16 keepMinSide(qint16 org, qint16 rect)
{
    const int d = rect - org;
    if (-3 < d && d < 0)
        return qint16(org - 3);
    if (0 <= d && d < 3)
        return qint16(org + 3);
    return rect;
}

namespace {

// One axis of a crop: the inside [in1, in2) of the frame in points over the
// display image that starts at `start` and is `size` pixels long at c pixels
// a point. Gives the offset and length in display pixels.
struct Span {
    qint64 offset, length;
    double begin; // where the kept part starts on the view, in points
};
Span cropSpan(int lo, int hi, int start, int size, int c)
{
    const int in1 = lo + 1, in2 = hi - 1;
    const qint64 offset = in1 > start ? qint64(in1 - start) * c : 0;
    const qint64 length = start + double(size) / c > in2 ? qint64(in2 - start) * c - offset : size - offset;
    return {offset, length, start + double(offset) / c};
}

// The source interval of a display interval, truncated as the picture is
// read, and kept within the source: at a scale below 1 the truncations of
// offset and length could otherwise reach past the picture's last pixel.
std::pair<qint64, qint64> sourceSpan(const Span& s, double scale, qint64 sourceSize)
{
    const qint64 from = qint64(s.offset / scale);
    const qint64 length = std::min(qint64(s.length / scale), sourceSize - from);
    return {from, length};
}

} // namespace

std::optional<CropPlan> planCrop(const CropFrame& f, const CropView& v)
{
    using ViewerScale::nearest;
    const int c = v.coeffDpi;
    const int left = v.centre.x() - int(nearest(double(v.dest.width()) / c / 2));
    const int top = v.centre.y() - int(nearest(double(v.dest.height()) / c / 2));
    const Span sx = cropSpan(std::min(f.OrgX, f.RectX), std::max(f.OrgX, f.RectX), left, v.dest.width(), c);
    const Span sy = cropSpan(std::min(f.OrgY, f.RectY), std::max(f.OrgY, f.RectY), top, v.dest.height(), c);
    const auto [x, w] = sourceSpan(sx, v.scale, v.source.width());
    const auto [y, h] = sourceSpan(sy, v.scale, v.source.height());
    if (w < 1 || h < 1)
        return std::nullopt;
    const QPoint centre(int(sx.begin + nearest(double(sx.length) / c / 2)), int(sy.begin + nearest(double(sy.length) / c / 2)));
    return CropPlan{QRect(int(x), int(y), int(w), int(h)), centre};
}

QString cropSizeText(const CropFrame& frame, const CropView& view)
{
    const std::optional<CropPlan> plan = planCrop(frame, view);
    const QSize kept = plan ? plan->source.size() : QSize(0, 0);
    return QString::number(kept.width()) + " x " + QString::number(kept.height());
}

QImage cutPicture(const QImage& pic, qint16 dpiH, qint16 dpiV, qint32 x, qint32 y, qint32 w, qint32 h)
{
    if (w <= 0 || h <= 0)
        return {};
    const QRect area(x, y, w, h);
    // Inside the picture the cut keeps its pixels as they are (grey, palette,
    // 16 bits a channel); what lies outside needs a transparent fill.
    const bool inside = pic.rect().contains(area);
    QImage cut = inside ? pic.copy(area) : QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    if (cut.isNull())
        return {};
    if (!inside) {
        cut.fill(Qt::transparent);
        QPainter p(&cut);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), pic, area);
    }
    setPictureDpi(cut, dpiH, dpiV);
    cut.setColorSpace(pic.colorSpace());
    return cut;
}

namespace {

// A file's dots per metre are unsigned (PNG's pHYs): a value Qt hands over
// as negative is one beyond 2^31, far above the range, not below it.
qint16 dpiOf(int dotsPerMetre)
{
    return ViewerScale::dpiValue(quint32(dotsPerMetre) * PictureResolution::kMetresPerInch);
}

} // namespace

qint16 pictureDpiH(const QImage& pic) { return dpiOf(pic.dotsPerMeterX()); }
qint16 pictureDpiV(const QImage& pic) { return dpiOf(pic.dotsPerMeterY()); }

void setPictureDpi(QImage& pic, qint16 dpiH, qint16 dpiV)
{
    pic.setDotsPerMeterX(PictureResolution::dotsPerMetre(dpiH));
    pic.setDotsPerMeterY(PictureResolution::dotsPerMetre(dpiV));
}
