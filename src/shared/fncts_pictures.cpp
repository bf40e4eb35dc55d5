#include "shared/fncts_pictures.h"

#include "shared/fncts_state.h"

#include <QThread>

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

    const uchar* base = src.constBits();
    const qsizetype stride = src.bytesPerLine();
    const auto at = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(base + y * stride)[x]; };
    const int passes = quarter ? w : h;
    FnctsPivImgNbre = 0;
    for (int n = 0; n < passes; ++n) {
        if (honourStop && ArretUrg) {
            report(fault, PivotFault::Stopped);
            return {};
        }
        if (mode == 2) {
            auto* row = reinterpret_cast<std::uint32_t*>(out.scanLine(h - 1 - n));
            for (int x = 0; x < w; ++x)
                row[w - 1 - x] = at(x, n);
        } else {
            // Source column n becomes one row of the result.
            auto* row = reinterpret_cast<std::uint32_t*>(out.scanLine(mode == 1 ? n : w - 1 - n));
            if (mode == 1)
                for (int y = 0; y < h; ++y)
                    row[h - 1 - y] = at(n, y);
            else
                for (int y = 0; y < h; ++y)
                    row[y] = at(n, y);
        }
        QThread::yieldCurrentThread();
        FnctsPivImgNbre = n + 1;
    }
    return out;
}

} // namespace Fncts
