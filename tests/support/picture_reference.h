#pragma once
// What a scaled or lossy picture is measured against, in the tests and the
// benchmarks: a plain Lanczos-3 resampling, written to be read rather than
// to be fast (colours filtered as they are stored, no linear light, as every
// peer does), and the PSNR of one picture against another.

#include <QImage>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace PictureReference {

inline double lanczos3(double x)
{
    x = std::abs(x);
    if (x < 1e-9)
        return 1;
    if (x >= 3)
        return 0;
    const double px = M_PI * x;
    return 3 * std::sin(px) * std::sin(px / 3) / (px * px);
}

// Each of `rows` rows of `w` pixels (3 values each) resampled to `outW`
// pixels, written transposed (outW rows of `rows` pixels), so that two
// calls scale both ways.
inline std::vector<double> rowsTransposed(const std::vector<double>& in, int w, int rows, int outW)
{
    const double scale = double(w) / outW, stretch = std::max(1.0, scale), support = 3 * stretch;
    struct Taps {
        int from;
        std::vector<double> weight; // normalised to a sum of 1
    };
    std::vector<Taps> taps(static_cast<std::size_t>(outW));
    for (int x = 0; x < outW; ++x) {
        const double centre = (x + 0.5) * scale;
        const int from = std::max(0, int(std::floor(centre - support)));
        const int to = std::min(w, int(std::ceil(centre + support)));
        Taps& t = taps[std::size_t(x)];
        t.from = from;
        double total = 0;
        for (int i = from; i < to; ++i)
            total += t.weight.emplace_back(lanczos3((i + 0.5 - centre) / stretch));
        for (double& v : t.weight)
            v /= total;
    }
    std::vector<double> out(std::size_t(outW) * rows * 3);
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < outW; ++x) {
            const Taps& t = taps[std::size_t(x)];
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                for (std::size_t k = 0; k < t.weight.size(); ++k)
                    sum += t.weight[k] * in[(std::size_t(r) * w + t.from + k) * 3 + c];
                out[(std::size_t(x) * rows + r) * 3 + c] = sum;
            }
        }
    return out;
}

// `picture` resampled to `size` with a Lanczos-3 filter, as RGB32.
inline QImage lanczos3Scaled(const QImage& picture, QSize size)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    const int w = src.width(), h = src.height();
    std::vector<double> px(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            double* p = &px[(std::size_t(y) * w + x) * 3];
            p[0] = qRed(line[x]);
            p[1] = qGreen(line[x]);
            p[2] = qBlue(line[x]);
        }
    }
    const std::vector<double> across = rowsTransposed(px, w, h, size.width());
    const std::vector<double> both = rowsTransposed(across, h, size.width(), size.height());
    QImage out(size, QImage::Format_RGB32);
    const auto byte = [](double v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double* p = &both[(std::size_t(y) * size.width() + x) * 3];
            line[x] = qRgb(byte(p[0]), byte(p[1]), byte(p[2]));
        }
    }
    return out;
}

// PSNR of `b` against `a` over the colour channels, in dB; -1 when they
// differ in size (or one is missing).
inline double psnr(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int r = 0; r < x.height(); ++r) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) {
            const int dr = qRed(p[c]) - qRed(q[c]), dg = qGreen(p[c]) - qGreen(q[c]), db = qBlue(p[c]) - qBlue(q[c]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    const double mse = sum / (3.0 * x.width() * x.height());
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Whether two pictures hold the same colours, whatever their formats and
// the colour spaces their files name (QImage's == compares those too).
inline bool samePixels(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    for (int r = 0; r < x.height(); ++r)
        if (std::memcmp(x.constScanLine(r), y.constScanLine(r), std::size_t(x.width()) * 4) != 0)
            return false;
    return true;
}

} // namespace PictureReference
