#include "shared/fncts_pictures.h"

#include "shared/fncts_state.h"

#include "platform/pixels/parts_in_parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace Fncts {
namespace {

void report(PivotFault* fault, PivotFault value)
{
    if (fault)
        *fault = value;
}

// Every pixel as one 32-bit word, whatever the source's own depth.
QImage wordPixels(const QImage& source)
{
    if (source.depth() == 32)
        return source;
    return source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

constexpr int kBand = 64; // passes (source columns or rows) in one unit of work
constexpr int kTile = 64; // the other side of a tile

// Source columns [first, end) (modes 1 and 3) or rows (mode 2) into `out`,
// where the geometry puts each pixel.
struct Planes {
    const uchar* src;
    qsizetype srcStride;
    uchar* out;
    qsizetype outStride;
    int w; // of the source
    int h;
};

void turnBand(const Planes& p, qint8 mode, int first, int end)
{
    const int w = p.w;
    const int h = p.h;
    const auto in = [&](int y) { return reinterpret_cast<const std::uint32_t*>(p.src + y * p.srcStride); };
    const auto to = [&](int y) { return reinterpret_cast<std::uint32_t*>(p.out + y * p.outStride); };
    if (mode == 2) {
        for (int y = first; y < end; ++y) {
            const std::uint32_t* row = in(y);
            std::uint32_t* dst = to(h - 1 - y);
            for (int x = 0; x < w; ++x)
                dst[w - 1 - x] = row[x];
        }
        return;
    }
    for (int y0 = 0; y0 < h; y0 += kTile) {
        const int y1 = std::min(h, y0 + kTile);
        for (int x = first; x < end; ++x) {
            // Source column x is result row x (mode 1, read bottom up) or
            // row w-1-x (mode 3, read top down).
            std::uint32_t* dst = to(mode == 1 ? x : w - 1 - x);
            for (int y = y0; y < y1; ++y)
                dst[mode == 1 ? h - 1 - y : y] = in(y)[x];
        }
    }
}

} // namespace

QImage FlipImg(const QImage& source, bool vertical)
{
    return source.mirrored(!vertical, vertical);
}

QImage PivotImg(const QImage& source, qint8 mode, bool honourStop, PivotFault* fault)
{
    report(fault, PivotFault::None);
    if (mode < 1 || mode > 3) {
        report(fault, PivotFault::BadMode);
        return {};
    }
    const QImage src = wordPixels(source);
    const int w = src.width();
    const int h = src.height();
    const bool quarter = mode != 2;
    QImage out = src.isNull() ? QImage() : QImage(quarter ? h : w, quarter ? w : h, src.format());
    if (out.isNull()) {
        report(fault, PivotFault::NoMemory);
        return {};
    }
    out.setDotsPerMeterX(quarter ? src.dotsPerMeterY() : src.dotsPerMeterX());
    out.setDotsPerMeterY(quarter ? src.dotsPerMeterX() : src.dotsPerMeterY());

    // Bands of passes, turned on every core, each band in tiles that stay in
    // the caches; a band is the unit of progress and of the stop test.
    const int passes = quarter ? w : h;
    const int bands = (passes + kBand - 1) / kBand;
    const Planes planes{src.constBits(), src.bytesPerLine(), out.bits(), out.bytesPerLine(), w, h};
    std::atomic<bool> stopped{false};
    FnctsPivImgNbre = 0;
    Platform::forEachPart(std::size_t(bands), [&](std::size_t band) {
        if (stopped || (honourStop && ArretUrg)) {
            stopped = true;
            return;
        }
        const int first = int(band) * kBand;
        const int end = std::min(passes, first + kBand);
        turnBand(planes, mode, first, end);
        FnctsPivImgNbre += end - first;
    });
    if (stopped) {
        report(fault, PivotFault::Stopped);
        return {};
    }
    return out;
}

} // namespace Fncts
