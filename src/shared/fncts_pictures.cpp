#include "shared/fncts_pictures.h"

#include "shared/fncts_state.h"

#include "platform/pixels/parts_in_parallel.h"

#include <QColorSpace>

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

// Every pixel as one word of 8, 16, 32 or 64 bits, so that a grey, palette
// or deep picture keeps its own samples; the other depths (one bit, 24
// bits) as 32-bit colours.
QImage wordPixels(const QImage& source)
{
    switch (source.depth()) {
    case 8:
    case 16:
    case 32:
    case 64: return source;
    default: return source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

constexpr int kBand = 64; // passes (source columns or rows) in one unit of work
constexpr int kTile = 64; // the other side of a tile

// Where the pixels go: the three turns by their modes, then the mirrors.
enum class Geometry { Quarter = 1, Half = 2, QuarterBack = 3, TopToBottom, LeftToRight };

bool byColumns(Geometry g) { return g == Geometry::Quarter || g == Geometry::QuarterBack; }

struct Planes {
    const uchar* src;
    qsizetype srcStride;
    uchar* out;
    qsizetype outStride;
    int w; // of the source
    int h;
};

// Source columns [first, end) (quarter turns) or rows (the rest) into the
// result, where the geometry puts each pixel, a pixel being one `Word`.
template <class Word>
void placeBand(const Planes& p, Geometry g, int first, int end)
{
    const int w = p.w;
    const int h = p.h;
    const auto in = [&](int y) { return reinterpret_cast<const Word*>(p.src + y * p.srcStride); };
    const auto to = [&](int y) { return reinterpret_cast<Word*>(p.out + y * p.outStride); };
    if (!byColumns(g)) {
        const bool upsideDown = g != Geometry::LeftToRight;
        const bool reversed = g != Geometry::TopToBottom;
        for (int y = first; y < end; ++y) {
            const Word* row = in(y);
            Word* dst = to(upsideDown ? h - 1 - y : y);
            if (reversed)
                std::reverse_copy(row, row + w, dst);
            else
                std::copy(row, row + w, dst);
        }
        return;
    }
    for (int y0 = 0; y0 < h; y0 += kTile) {
        const int y1 = std::min(h, y0 + kTile);
        for (int x = first; x < end; ++x) {
            // Source column x is result row x (clockwise, read bottom up) or
            // row w-1-x (counter-clockwise, read top down).
            const bool clockwise = g == Geometry::Quarter;
            Word* dst = to(clockwise ? x : w - 1 - x);
            for (int y = y0; y < y1; ++y)
                dst[clockwise ? h - 1 - y : y] = in(y)[x];
        }
    }
}

// `src` placed into `out` by bands on every core. Before each band
// `goOn()` may refuse it (then false); after it `done(passes)` hears of it.
template <class GoOn, class Done>
bool placeAll(const QImage& src, QImage& out, Geometry g, const GoOn& goOn, const Done& done)
{
    const int passes = byColumns(g) ? src.width() : src.height();
    const int bands = (passes + kBand - 1) / kBand;
    const Planes planes{src.constBits(), src.bytesPerLine(), out.bits(), out.bytesPerLine(), src.width(), src.height()};
    std::atomic<bool> refused{false};
    Platform::forEachPart(std::size_t(bands), [&](std::size_t band) {
        if (refused || !goOn()) {
            refused = true;
            return;
        }
        const int first = int(band) * kBand;
        const int end = std::min(passes, first + kBand);
        switch (src.depth()) {
        case 8: placeBand<std::uint8_t>(planes, g, first, end); break;
        case 16: placeBand<std::uint16_t>(planes, g, first, end); break;
        case 64: placeBand<std::uint64_t>(planes, g, first, end); break;
        default: placeBand<std::uint32_t>(planes, g, first, end); break;
        }
        done(end - first);
    });
    return !refused;
}

} // namespace

QImage FlipImg(const QImage& source, bool vertical)
{
    if (source.depth() != 32)
        return source.mirrored(!vertical, vertical);
    QImage out(source.size(), source.format());
    if (out.isNull())
        return {};
    out.setDotsPerMeterX(source.dotsPerMeterX());
    out.setDotsPerMeterY(source.dotsPerMeterY());
    out.setColorSpace(source.colorSpace());
    placeAll(source, out, vertical ? Geometry::TopToBottom : Geometry::LeftToRight, [] { return true; }, [](int) {});
    return out;
}

QImage PivotImg(const QImage& source, qint8 mode, bool honourStop, PivotFault* fault,
                const std::function<void()>& afterBand)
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
    out.setColorTable(src.colorTable());
    out.setColorSpace(src.colorSpace());

    // Bands of passes, turned on every core, each band in tiles that stay in
    // the caches; a band is the unit of progress and of the stop test.
    FnctsPivImgNbre = 0;
    if (!placeAll(src, out, Geometry(mode), [&] { return !(honourStop && ArretUrg); },
                  [&](int passes) {
                      FnctsPivImgNbre += passes;
                      if (afterBand)
                          afterBand();
                  })) {
        report(fault, PivotFault::Stopped);
        return {};
    }
    return out;
}

} // namespace Fncts
