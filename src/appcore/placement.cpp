#include "appcore/placement.h"

#include <algorithm>

namespace Prefs {

namespace {

constexpr qint64 kLowestTop = 66;
// Room below a window's content for the lower edge of its frame.
constexpr qint64 kFrameEdge = 8;

// The rules work in screen-relative coordinates, in 64-bit integers: a
// corrupt file's left and width near the 16-bit limit must not wrap around
// to a sum that seems to fit.
struct Box {
    qint64 l, t, w, h;
};

Box relative(SavedRect r, const QRect& screen)
{
    return {qint64(r.left) - screen.left(), qint64(r.top) - screen.top(), r.width, r.height};
}

QRect absolute(const Box& b, const QRect& screen)
{
    return QRect(int(b.l + screen.left()), int(b.t + screen.top()), int(b.w), int(b.h));
}

bool fits(const Box& b, QSize minSize, const QRect& screen)
{
    return b.l >= 0 && b.t >= kLowestTop && b.w >= minSize.width() && b.h >= minSize.height()
        && b.l + b.w <= screen.width() && b.t + b.h <= screen.height();
}

} // namespace

bool positionFits(QPoint saved, QSize size, const QRect& screen)
{
    const Box b{qint64(saved.x()) - screen.left(), qint64(saved.y()) - screen.top(), size.width(), size.height()};
    return fits(b, QSize(0, 0), screen);
}

QPoint placeMainWindow(QPoint saved, QSize size, const QRect& screen)
{
    if (positionFits(saved, size, screen))
        return saved;
    return screen.topLeft() + QPoint(screen.width() - size.width() - 20, int(kLowestTop));
}

QRect placeVeil(SavedRect saved, QSize minSize, const QRect& mainWindow, const QRect& screen)
{
    Box b = relative(saved, screen);
    if (b.l < 0) {
        b.w += b.l;
        b.l = 0;
    } else if (b.l + b.w > screen.width()) {
        b.w = screen.width() - b.l;
    }
    if (b.t < kLowestTop) {
        b.h += b.t - kLowestTop;
        b.t = kLowestTop;
    } else if (b.t + b.h > screen.height()) {
        b.h = screen.height() - b.t;
    }
    if (fits(b, minSize, screen))
        return absolute(b, screen);
    b = {qint64(mainWindow.left()) - screen.left() - 240 - 30, kLowestTop, 240, 160};
    if (b.l < 0)
        b.l = qint64(mainWindow.left()) - screen.left() + mainWindow.width() + 30;
    return absolute(b, screen);
}

QRect placeDocWindow(SavedRect saved, QSize current, QSize minSize, int fallbackLeft, const QRect& screen)
{
    const Box b = relative(saved, screen);
    if (fits(b, minSize, screen))
        return absolute(b, screen);
    // Never larger than the screen leaves room for, nor partly off it (a
    // screen scaled up by 2 is half as many points): shrunk towards its
    // minimum, then moved up and left as far as needed.
    const qint64 w = std::max<qint64>(minSize.width(), std::min<qint64>(current.width(), screen.width() - fallbackLeft));
    const qint64 h = std::max<qint64>(minSize.height(),
                                      std::min<qint64>(current.height(), screen.height() - kLowestTop - kFrameEdge));
    const qint64 l = std::clamp<qint64>(fallbackLeft, 0, std::max<qint64>(0, screen.width() - w));
    const qint64 t = std::clamp<qint64>(kLowestTop, 0, std::max<qint64>(0, screen.height() - kFrameEdge - h));
    return absolute({l, t, w, h}, screen);
}

} // namespace Prefs
