// GIF output: giflib encodes, libimagequant picks the colours when a picture
// has more than a GIF palette can hold.

#include "platform/pixels/picture_formats.h"

#include "platform/pixels/parts_in_parallel.h"

#include <QIODevice>

#include <gif_lib.h>
#include <libimagequant.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Platform {
namespace {

constexpr int kMaxColours = 256;
constexpr int kGifMaxSide = 65535;

// One palette index per pixel, row after row, and the palette itself.
struct Indexed {
    std::vector<GifByteType> pixels;
    std::vector<GifColorType> colours;
    int transparent = -1;
};

struct LiqFree {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

bool clear(QRgb p) { return qAlpha(p) < 128; }

// The picture's own colours, when there are few enough of them.
bool exactPalette(const QImage& argb, Indexed& out)
{
    std::unordered_map<QRgb, GifByteType> index;
    const int w = argb.width();
    out.pixels.resize(std::size_t(w) * argb.height());
    GifByteType* dst = out.pixels.data();
    QRgb last = 0;
    GifByteType lastIndex = 0;
    bool haveLast = false;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb key = clear(line[x]) ? 0 : (line[x] | 0xFF000000u);
            if (!haveLast || key != last) {
                auto [it, added] = index.try_emplace(key, GifByteType(index.size()));
                if (added) {
                    if (index.size() > kMaxColours)
                        return false;
                    if (key == 0)
                        out.transparent = it->second;
                    out.colours.push_back({GifByteType(qRed(key)), GifByteType(qGreen(key)), GifByteType(qBlue(key))});
                }
                last = key;
                lastIndex = it->second;
                haveLast = true;
            }
            *dst++ = lastIndex;
        }
    }
    return true;
}

// Rows remapped as one part, each part on its own thread; the dithering's
// error starts afresh at the top of each part, which does not show.
constexpr int kRemapRows = 96;
// Full Floyd-Steinberg: on screens it keeps a higher PSNR than
// GraphicsMagick's and ImageMagick's GIFs of the same picture.
constexpr float kDithering = 1.0f;

// The palette index of `c`, the nearest colour of `palette`.
GifByteType nearest(const liq_palette& palette, const liq_color& c)
{
    int best = 0;
    long bestDistance = -1;
    for (unsigned i = 0; i < palette.count; ++i) {
        const liq_color& p = palette.entries[i];
        const long d = long(p.r - c.r) * (p.r - c.r) + long(p.g - c.g) * (p.g - c.g) + long(p.b - c.b) * (p.b - c.b)
                       + long(p.a - c.a) * (p.a - c.a);
        if (bestDistance < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return GifByteType(best);
}

// Rows [first, end) dithered to `palette`. libimagequant dithers one picture
// on one thread, so each part is a picture of its own whose colours are all
// fixed to the palette; its result orders them in its own way.
bool remapPart(void* const* rows, int w, int first, int end, const liq_palette& palette, GifByteType* out)
{
    omp_set_num_threads(1); // this thread's own team: see quantised()
    std::unique_ptr<liq_attr, LiqFree> attr(liq_attr_create());
    if (!attr)
        return false;
    liq_set_max_colors(attr.get(), int(palette.count));
    liq_set_speed(attr.get(), 10);
    std::unique_ptr<liq_image, LiqFree> image(
        liq_image_create_rgba_rows(attr.get(), const_cast<void**>(rows + first), w, end - first, 0));
    if (!image)
        return false;
    for (unsigned i = 0; i < palette.count; ++i)
        liq_image_add_fixed_color(image.get(), palette.entries[i]);
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
        return false;
    std::unique_ptr<liq_result, LiqFree> result(raw);
    liq_set_dithering_level(result.get(), kDithering);
    const std::size_t count = std::size_t(w) * std::size_t(end - first);
    if (liq_write_remapped_image(result.get(), image.get(), out, count) != LIQ_OK)
        return false;
    const liq_palette* own = liq_get_palette(result.get());
    GifByteType toPalette[kMaxColours]{};
    for (unsigned i = 0; i < own->count; ++i)
        toPalette[i] = nearest(palette, own->entries[i]);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = toPalette[out[i]];
    return true;
}

// 256 colours chosen and dithered by libimagequant.
bool quantised(const QImage& argb, Indexed& out, QString* error)
{
    const QImage rgba = argb.convertToFormat(QImage::Format_RGBA8888);
    std::vector<void*> rows(rgba.height());
    for (int y = 0; y < rgba.height(); ++y)
        rows[y] = const_cast<uchar*>(rgba.constScanLine(y)); // read only by libimagequant
    std::unique_ptr<liq_attr, LiqFree> attr(liq_attr_create());
    if (!attr)
        return false;
    liq_set_max_colors(attr.get(), kMaxColours);
    // Speed 8 is several times faster than the default for a barely visible
    // loss. One OpenMP thread: its spinning team is far slower on a busy
    // machine, and the remap below has threads of its own.
    liq_set_speed(attr.get(), 8);
    omp_set_num_threads(1);
    std::unique_ptr<liq_image, LiqFree> image(
        liq_image_create_rgba_rows(attr.get(), rows.data(), rgba.width(), rgba.height(), 0));
    liq_result* raw = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
        if (error)
            *error = QStringLiteral("the colours could not be reduced");
        return false;
    }
    std::unique_ptr<liq_result, LiqFree> result(raw);
    const liq_palette palette = *liq_get_palette(result.get());
    const int w = rgba.width(), h = rgba.height();
    out.pixels.resize(std::size_t(w) * h);
    std::atomic<bool> failed{false};
    forEachPart(std::size_t((h + kRemapRows - 1) / kRemapRows), [&](std::size_t part) {
        const int first = int(part) * kRemapRows, end = std::min(h, first + kRemapRows);
        if (!remapPart(rows.data(), w, first, end, palette, out.pixels.data() + std::size_t(first) * w))
            failed = true;
    });
    if (failed) {
        if (error)
            *error = QStringLiteral("the colours could not be reduced");
        return false;
    }
    // GIF has one transparent colour: every clear entry becomes that one.
    std::vector<GifByteType> remap(palette.count);
    for (unsigned i = 0; i < palette.count; ++i) {
        const liq_color& c = palette.entries[i];
        if (c.a < 128 && out.transparent >= 0) {
            remap[i] = GifByteType(out.transparent);
            continue;
        }
        if (c.a < 128)
            out.transparent = int(out.colours.size());
        remap[i] = GifByteType(out.colours.size());
        out.colours.push_back({c.r, c.g, c.b});
    }
    for (GifByteType& p : out.pixels)
        p = remap[p];
    return true;
}

int writeOut(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return int(device->write(reinterpret_cast<const char*>(bytes), length));
}

bool encode(const Indexed& in, int w, int h, QIODevice& out)
{
    int err = 0;
    GifFileType* gif = EGifOpen(&out, writeOut, &err);
    if (!gif)
        return false;
    const auto closer = [](GifFileType* g) { int e = 0; EGifCloseFile(g, &e); };
    std::unique_ptr<GifFileType, decltype(closer)> guard(gif, closer);
    int mapSize = 2;
    while (mapSize < int(in.colours.size()))
        mapSize *= 2;
    std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)> map(GifMakeMapObject(mapSize, nullptr),
                                                                     GifFreeMapObject);
    if (!map)
        return false;
    for (int i = 0; i < mapSize; ++i)
        map->Colors[i] = i < int(in.colours.size()) ? in.colours[i] : GifColorType{0, 0, 0};
    EGifSetGifVersion(gif, in.transparent >= 0);
    if (EGifPutScreenDesc(gif, w, h, 8, 0, map.get()) != GIF_OK)
        return false;
    if (in.transparent >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = in.transparent;
        GifByteType block[4];
        const std::size_t n = EGifGCBToExtension(&gcb, block);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), block) != GIF_OK)
            return false;
    }
    if (EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_OK)
        return false;
    for (int y = 0; y < h; ++y)
        if (EGifPutLine(gif, const_cast<GifByteType*>(in.pixels.data() + std::size_t(y) * w), w) != GIF_OK)
            return false;
    guard.release();
    return EGifCloseFile(gif, &err) == GIF_OK;
}

} // namespace

bool writeGif(const QImage& image, QIODevice& out, QString* error)
{
    if (image.isNull() || image.width() > kGifMaxSide || image.height() > kGifMaxSide) {
        if (error)
            *error = QStringLiteral("a GIF picture is at most 65535 pixels on each side");
        return false;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) {
        if (error)
            *error = QStringLiteral("not enough memory");
        return false;
    }
    Indexed indexed;
    if (!exactPalette(argb, indexed)) {
        indexed = {};
        if (!quantised(argb, indexed, error))
            return false;
    }
    if (encode(indexed, argb.width(), argb.height(), out))
        return true;
    if (error)
        *error = out.errorString().isEmpty() ? QStringLiteral("the GIF could not be written") : out.errorString();
    return false;
}

} // namespace Platform
