#include "shared/lanczos_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace LanczosScale {

namespace {

constexpr int kShift = 14; // weights in 1/16384ths
constexpr int kOne = 1 << kShift;

double lanczos3(double x)
{
    x = std::abs(x);
    if (x < 1e-9)
        return 1;
    if (x >= 3)
        return 0;
    const double px = M_PI * x;
    return 3 * std::sin(px) * std::sin(px / 3) / (px * px);
}

// The source pixels each target pixel of one axis is made of, and their
// weights, which sum to exactly kOne.
struct Taps {
    std::vector<int> from;              // first source pixel of each target pixel
    int count = 0;                      // taps a target pixel (the same for all)
    std::vector<std::int16_t> weight;   // count a target pixel (16 bits, as the vector kernels take them)
};

Taps tapsFor(int source, int target)
{
    const double scale = double(source) / target, stretch = std::max(1.0, scale), support = 3 * stretch;
    Taps t;
    t.count = std::min(source, int(std::ceil(support)) * 2 + 1);
    t.from.resize(std::size_t(target));
    t.weight.assign(std::size_t(target) * t.count, 0);
    std::vector<double> w(std::size_t(t.count));
    for (int x = 0; x < target; ++x) {
        const double centre = (x + 0.5) * scale;
        // The window, moved inside the source at its edges.
        const int from = std::clamp(int(std::floor(centre - support + 0.5)), 0, source - t.count);
        double total = 0;
        for (int k = 0; k < t.count; ++k)
            total += w[std::size_t(k)] = lanczos3((from + k + 0.5 - centre) / stretch);
        std::int16_t* out = &t.weight[std::size_t(x) * t.count];
        int sum = 0, largest = 0;
        for (int k = 0; k < t.count; ++k) {
            out[k] = std::int16_t(std::lround(w[std::size_t(k)] / total * kOne));
            sum += out[k];
            if (out[k] > out[largest])
                largest = k;
        }
        out[largest] = std::int16_t(out[largest] + kOne - sum); // the rounding's remainder, where it shows least
        t.from[std::size_t(x)] = from;
    }
    return t;
}

// A target byte from its sum: rounded already, scaled down, within 0..255.
std::uint8_t byteOf(std::int32_t sum)
{
    return std::uint8_t(std::clamp(sum >> kShift, 0, 255));
}

// A row of 4-byte pixels resampled across to `width` pixels.
void acrossPlain(const std::uint8_t* in, std::uint8_t* out, int width, const Taps& t)
{
    for (int x = 0; x < width; ++x, out += 4) {
        const std::uint8_t* p = in + std::size_t(t.from[std::size_t(x)]) * 4;
        const std::int16_t* w = &t.weight[std::size_t(x) * t.count];
        std::int32_t sum[4] = {kOne >> 1, kOne >> 1, kOne >> 1, kOne >> 1};
        for (int k = 0; k < t.count; ++k, p += 4)
            for (int c = 0; c < 4; ++c)
                sum[c] += w[k] * p[c];
        for (int c = 0; c < 4; ++c)
            out[c] = byteOf(sum[c]);
    }
}

// Each column of `src` resampled down to `dst`'s height, a row at a time.
void downPlain(const QImage& src, QImage& dst, const Taps& t)
{
    const int bytes = dst.width() * 4;
    std::vector<std::int32_t> sum(static_cast<std::size_t>(bytes));
    for (int y = 0; y < dst.height(); ++y) {
        std::fill(sum.begin(), sum.end(), kOne >> 1);
        const std::int16_t* w = &t.weight[std::size_t(y) * t.count];
        for (int k = 0; k < t.count; ++k) {
            const std::uint8_t* in = src.constScanLine(t.from[std::size_t(y)] + k);
            for (int i = 0; i < bytes; ++i)
                sum[std::size_t(i)] += w[k] * in[i];
        }
        std::uint8_t* out = dst.scanLine(y);
        for (int i = 0; i < bytes; ++i)
            out[i] = byteOf(sum[std::size_t(i)]);
    }
}

#ifdef __SSE2__

// A weight pair (w0 for the low half, w1 for the high) as madd takes it.
std::int32_t pairOf(std::int16_t w0, std::int16_t w1)
{
    return std::int32_t(std::uint32_t(std::uint16_t(w0)) | (std::uint32_t(std::uint16_t(w1)) << 16));
}

// The weights of `t` in pairs as madd takes them, a target pixel's after
// another's, an odd last one paired with 0.
std::vector<std::int32_t> pairsOf(const Taps& t, int width)
{
    std::vector<std::int32_t> pairs;
    for (int x = 0; x < width; ++x) {
        const std::int16_t* w = &t.weight[std::size_t(x) * t.count];
        for (int k = 0; k < t.count; k += 2)
            pairs.push_back(pairOf(w[k], k + 1 < t.count ? w[k + 1] : 0));
    }
    return pairs;
}

// acrossPlain's sums, two taps at a time: the two pixels' channels side by
// side in 16 bits, multiplied by the two weights (pairsOf) and summed per
// channel by one madd.
void acrossVector(const std::uint8_t* in, std::uint32_t* out, int width, const Taps& t,
                  const std::vector<std::int32_t>& pairs)
{
    const int perPixel = (t.count + 1) / 2;
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi32(kOne >> 1);
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = in + std::size_t(t.from[std::size_t(x)]) * 4;
        const std::int32_t* w = &pairs[std::size_t(x) * perPixel];
        __m128i acc = half;
        int k = 0;
        for (; k + 1 < t.count; k += 2, p += 8) {
            const __m128i px = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
            const __m128i side = _mm_unpacklo_epi16(px, _mm_srli_si128(px, 8));
            acc = _mm_add_epi32(acc, _mm_madd_epi16(side, _mm_set1_epi32(w[k / 2])));
        }
        if (k < t.count) { // the last tap alone, its pair's second weight 0
            std::int32_t last;
            std::memcpy(&last, p, 4);
            const __m128i px = _mm_unpacklo_epi8(_mm_cvtsi32_si128(last), zero);
            acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_unpacklo_epi16(px, zero), _mm_set1_epi32(w[k / 2])));
        }
        const __m128i v = _mm_srai_epi32(acc, kShift);
        out[x] = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(v, v), zero)));
    }
}

// downPlain's sums, two source rows at a time: their bytes side by side in
// 16 bits, as acrossVector.
void downVector(const QImage& src, QImage& dst, const Taps& t)
{
    const int bytes = dst.width() * 4; // a multiple of 4: whole pixels
    std::vector<std::int32_t> acc(static_cast<std::size_t>(bytes)); // a sum a byte
    const __m128i zero = _mm_setzero_si128();
    for (int y = 0; y < dst.height(); ++y) {
        std::fill(acc.begin(), acc.end(), kOne >> 1);
        const std::int16_t* w = &t.weight[std::size_t(y) * t.count];
        for (int k = 0; k < t.count; k += 2) {
            const std::uint8_t* a = src.constScanLine(t.from[std::size_t(y)] + k);
            // An odd last tap pairs its row with itself at weight 0.
            const bool pair = k + 1 < t.count;
            const std::uint8_t* b = pair ? src.constScanLine(t.from[std::size_t(y)] + k + 1) : a;
            const __m128i wv = _mm_set1_epi32(pairOf(w[k], pair ? w[k + 1] : 0));
            for (int i = 0; i < bytes; i += 4) {
                std::int32_t pa, pb;
                std::memcpy(&pa, a + i, 4);
                std::memcpy(&pb, b + i, 4);
                const __m128i side = _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(pa), _mm_cvtsi32_si128(pb)), zero);
                auto* sum = reinterpret_cast<__m128i*>(acc.data() + i);
                _mm_storeu_si128(sum, _mm_add_epi32(_mm_loadu_si128(sum), _mm_madd_epi16(side, wv)));
            }
        }
        auto* out = reinterpret_cast<std::uint32_t*>(dst.scanLine(y));
        for (int x = 0; x < dst.width(); ++x) {
            const __m128i v = _mm_srai_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(acc.data() + 4 * x)), kShift);
            out[x] = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(v, v), zero)));
        }
    }
}

#endif

// Ringing may leave a colour above its alpha, which premultiplied pixels
// cannot hold.
void keepUnderAlpha(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            line[x] = qRgba(std::min(qRed(line[x]), a), std::min(qGreen(line[x]), a), std::min(qBlue(line[x]), a), a);
        }
    }
}

} // namespace

// The pass across done as the rows come, into the picture the pass down reads.
struct Rows::Work {
    Work(QSize source, QSize size, QImage::Format format, Kernels kernels)
        : mid(size.width(), source.height(), format), out(size, format), across(tapsFor(source.width(), size.width())),
          down(tapsFor(source.height(), size.height())), kernels(kernels)
    {
#ifdef __SSE2__
        if (kernels == Kernels::Fastest)
            pairs = pairsOf(across, size.width());
#endif
    }
    void add(const std::uint8_t* row)
    {
        std::uint8_t* line = mid.scanLine(next++);
#ifdef __SSE2__
        if (kernels == Kernels::Fastest)
            return acrossVector(row, reinterpret_cast<std::uint32_t*>(line), mid.width(), across, pairs);
#endif
        acrossPlain(row, line, mid.width(), across);
    }
    QImage result()
    {
#ifdef __SSE2__
        if (kernels == Kernels::Fastest) {
            downVector(mid, out, down);
            return out;
        }
#endif
        downPlain(mid, out, down);
        return out;
    }
    QImage mid, out;
    Taps across, down;
    Kernels kernels;
    std::vector<std::int32_t> pairs;
    int next = 0;
};

Rows::Rows(QSize source, QSize size, Kernels kernels)
    : m_work(std::make_unique<Work>(source, size, QImage::Format_RGB32, kernels))
{
    if (m_work->mid.isNull() || m_work->out.isNull())
        m_work.reset();
}

Rows::~Rows() = default;

void Rows::add(const uchar* row) { m_work->add(row); }

QImage Rows::result() { return m_work->result(); }

QImage scaled(const QImage& picture, QSize size, Kernels kernels)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    if (size == picture.size())
        return picture;
    const bool alpha = picture.hasAlphaChannel();
    const QImage::Format work = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage src = picture.convertToFormat(work);
    Rows::Work rows(src.size(), size, work, kernels);
    if (rows.mid.isNull() || rows.out.isNull())
        return {};
    for (int y = 0; y < src.height(); ++y)
        rows.add(src.constScanLine(y));
    QImage out = rows.result();
    out.setDotsPerMeterX(picture.dotsPerMeterX());
    out.setDotsPerMeterY(picture.dotsPerMeterY());
    if (alpha) {
        keepUnderAlpha(out);
        return out.convertToFormat(QImage::Format_ARGB32);
    }
    return picture.format() == QImage::Format_Grayscale8 ? out.convertToFormat(QImage::Format_Grayscale8) : out;
}

} // namespace LanczosScale
