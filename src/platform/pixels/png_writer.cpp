#include "platform/pixels/png_writer.h"

#include "platform/pixels/parts_in_parallel.h"

#include <QByteArray>
#include <QColorSpace>
#include <QIODevice>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace Platform {
namespace {

// Level 1 with the Sub filter: on screen content about ten times faster than
// zlib's default level with a search of every filter, for files a third or
// so larger.
constexpr int kLevel = 1;
constexpr std::uint8_t kFilterSub = 1;
// Stripes of about this many bytes of rows are compressed at once; a small
// picture is one stripe, on the calling thread.
constexpr std::size_t kStripeBytes = 512 * 1024;
constexpr std::size_t kWindow = 32 * 1024;

// How the picture's pixels become PNG samples.
struct Layout {
    QImage::Format format; // the picture converted to this first
    int colourType;
    int bitDepth;
    int channels;    // in the file
    int srcChannels; // in `format`
};

// The formats of more than 8 bits a channel that are 32 bits a pixel.
bool deep(QImage::Format f)
{
    switch (f) {
    case QImage::Format_BGR30:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_RGB30:
    case QImage::Format_A2RGB30_Premultiplied:
        return true;
    default:
        return false;
    }
}

Layout layoutOf(const QImage& image)
{
    const QImage::Format f = image.format();
    if (f == QImage::Format_Grayscale8)
        return {f, PNG_COLOR_TYPE_GRAY, 8, 1, 1};
    if (f == QImage::Format_Grayscale16)
        return {f, PNG_COLOR_TYPE_GRAY, 16, 1, 1};
    const bool alpha = image.hasAlphaChannel();
    if (image.depth() > 32 || deep(f))
        return alpha ? Layout{QImage::Format_RGBA64, PNG_COLOR_TYPE_RGB_ALPHA, 16, 4, 4}
                     : Layout{QImage::Format_RGBX64, PNG_COLOR_TYPE_RGB, 16, 3, 4};
    return alpha ? Layout{QImage::Format_RGBA8888, PNG_COLOR_TYPE_RGB_ALPHA, 8, 4, 4}
                 : Layout{QImage::Format_RGB888, PNG_COLOR_TYPE_RGB, 8, 3, 3};
}

struct Rows {
    const QImage& image;
    Layout layout;
    std::size_t rowBytes; // samples of one row, without the filter byte
    int bytesPerPixel;

    // 8-bit RGB and RGBA are packed straight from the picture's own rows.
    bool direct() const
    {
        return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    }

    // Rows [first, end) of the picture in the layout's format, unless packed
    // straight from the picture.
    QImage converted(int first, int end) const
    {
        if (direct())
            return {};
        QImage part(image.constScanLine(first), image.width(), end - first, image.bytesPerLine(), image.format());
        if (part.format() == QImage::Format_Indexed8 || part.format() == QImage::Format_Mono
            || part.format() == QImage::Format_MonoLSB)
            part.setColorTable(image.colorTable());
        const QImage out = part.convertToFormat(layout.format);
        if (out.isNull())
            throw std::bad_alloc();
        return out;
    }

    // Row y of the picture (row y - first of `part`) as the file holds its
    // samples: big-endian, no padding channel.
    void pack(const QImage& part, int first, int y, std::uint8_t* out) const
    {
        const int w = image.width();
        if (direct()) {
            const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const bool alpha = layout.channels == 4;
            for (int x = 0; x < w; ++x) {
                *out++ = std::uint8_t(qRed(px[x]));
                *out++ = std::uint8_t(qGreen(px[x]));
                *out++ = std::uint8_t(qBlue(px[x]));
                if (alpha)
                    *out++ = std::uint8_t(qAlpha(px[x]));
            }
            return;
        }
        const uchar* src = part.constScanLine(y - first);
        if (layout.bitDepth == 8) {
            std::memcpy(out, src, rowBytes);
            return;
        }
        const auto* words = reinterpret_cast<const std::uint16_t*>(src);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < layout.channels; ++c) {
                const std::uint16_t v = words[x * layout.srcChannels + c];
                *out++ = std::uint8_t(v >> 8);
                *out++ = std::uint8_t(v & 0xFF);
            }
    }
};

// Each thread keeps its buffers from stripe to stripe: fresh large blocks
// would cost a page fault for every page, more than the compression itself.
thread_local std::vector<std::uint8_t> tFiltered;
thread_local std::vector<std::uint8_t> tDeflated;

// Rows [first, end) filtered with Sub, each behind its filter byte, into
// tFiltered.
void filter(const Rows& rows, int first, int end)
{
    const QImage part = rows.converted(first, end);
    const std::size_t line = rows.rowBytes + 1;
    tFiltered.resize(line * std::size_t(end - first));
    const std::size_t bpp = std::size_t(rows.bytesPerPixel);
    for (int y = first; y < end; ++y) {
        std::uint8_t* dst = tFiltered.data() + line * std::size_t(y - first);
        *dst++ = kFilterSub;
        rows.pack(part, first, y, dst);
        for (std::size_t i = rows.rowBytes; i-- > bpp;)
            dst[i] = std::uint8_t(dst[i] - dst[i - bpp]);
    }
}

// One stripe of the stream: raw deflate data that ends on a byte boundary
// (the last one ends the stream), primed with the previous stripe's last
// 32 KiB so that the seams cost little.
struct Stripe {
    int first = 0;
    int end = 0;
    QByteArray deflated;
    uLong adler = 1;
    uLong length = 0;
    bool failed = false;
};

void compress(const Rows& rows, Stripe& s, bool last)
{
    const std::size_t line = rows.rowBytes + 1;
    const int primeRows = s.first == 0 ? 0 : std::min<int>(s.first, int((kWindow + line - 1) / line));
    filter(rows, s.first - primeRows, s.end);
    const std::size_t primed = line * std::size_t(primeRows);
    const std::size_t dictionary = std::min(primed, kWindow);
    const std::uint8_t* in = tFiltered.data() + primed;
    s.length = uLong(tFiltered.size() - primed);
    s.adler = adler32(1, in, uInt(s.length));

    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        s.failed = true;
        return;
    }
    if (dictionary)
        deflateSetDictionary(&z, in - dictionary, uInt(dictionary));
    tDeflated.resize(deflateBound(&z, s.length) + 64);
    z.next_in = const_cast<std::uint8_t*>(in);
    z.avail_in = uInt(s.length);
    z.next_out = tDeflated.data();
    z.avail_out = uInt(tDeflated.size());
    const int r = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    s.failed = last ? r != Z_STREAM_END : (r != Z_OK || z.avail_in != 0 || z.avail_out == 0);
    s.deflated = QByteArray(reinterpret_cast<const char*>(tDeflated.data()), qsizetype(z.total_out));
    deflateEnd(&z);
}

std::vector<Stripe> compressed(const Rows& rows)
{
    const int h = rows.image.height();
    const std::size_t line = rows.rowBytes + 1;
    const int perStripe = int(std::max<std::size_t>(1, kStripeBytes / line));
    std::vector<Stripe> stripes;
    for (int y = 0; y < h; y += perStripe)
        stripes.push_back(Stripe{y, std::min(h, y + perStripe), {}, 1, 0, false});
    std::atomic<bool> noMemory{false};
    forEachPart(stripes.size(), [&](std::size_t i) {
        try {
            compress(rows, stripes[i], i + 1 == stripes.size());
        } catch (const std::bad_alloc&) {
            noMemory = true;
            stripes[i].failed = true;
        }
    });
    if (noMemory)
        throw std::bad_alloc();
    return stripes;
}

// The zlib stream around the stripes: its header, then the stripes as they
// are, then the checksum of every filtered row.
std::vector<QByteArray> zlibStream(const std::vector<Stripe>& stripes)
{
    std::vector<QByteArray> pieces;
    pieces.emplace_back("\x78\x01", 2); // deflate, 32 KiB window, fastest level
    uLong adler = 1;
    for (const Stripe& s : stripes) {
        adler = adler32_combine(adler, s.adler, z_off_t(s.length));
        pieces.push_back(s.deflated);
    }
    const char sum[4] = {char(adler >> 24), char(adler >> 16), char(adler >> 8), char(adler)};
    pieces.back().append(sum, 4);
    return pieces;
}

struct Sink {
    QIODevice* out;
    QString why;
};

void writeBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (sink->out->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length)) {
        sink->why = sink->out->errorString();
        png_error(png, "write failed");
    }
}

void flushNothing(png_structp) {}

// libpng would print its errors and warnings on standard error; the error
// reaches the caller instead.
void noWarning(png_structp, png_const_charp) {}
[[noreturn]] void backToCaller(png_structp png, png_const_charp) { png_longjmp(png, 1); }

struct Header {
    int width;
    int height;
    Layout layout;
    int dpmX;
    int dpmY;
    bool sRgb;
    double gamma; // of the file's samples (gAMA), 0 for none
    QByteArray icc;
};

// How the file says its colour space. A grey file may hold neither an RGB
// profile (libpng refuses it) nor primaries, so a grey picture keeps its
// tone curve alone: sRGB's, or a plain gamma.
void describeSpace(const QColorSpace& space, bool grey, Header& h)
{
    if (!space.isValid())
        return;
    if (space == QColorSpace(QColorSpace::SRgb)) {
        h.sRgb = true;
    } else if (!grey) {
        h.icc = space.iccProfile();
    } else if (space.transferFunction() == QColorSpace::TransferFunction::SRgb) {
        h.sRgb = true;
    } else if (space.transferFunction() == QColorSpace::TransferFunction::Gamma && space.gamma() > 0) {
        h.gamma = 1.0 / double(space.gamma());
    } else if (space.transferFunction() == QColorSpace::TransferFunction::Linear) {
        h.gamma = 1.0;
    }
}

// libpng returns here on an error, so nothing with a destructor lives in
// this frame.
bool writeFile(png_structp png, png_infop info, const Header& h, const std::vector<QByteArray>& pieces)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(h.width), png_uint_32(h.height), h.layout.bitDepth, h.layout.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (h.dpmX > 0 || h.dpmY > 0)
        png_set_pHYs(png, info, png_uint_32(std::max(h.dpmX, 0)), png_uint_32(std::max(h.dpmY, 0)),
                     PNG_RESOLUTION_METER);
    if (h.sRgb)
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    else if (!h.icc.isEmpty())
        png_set_iCCP(png, info, "ICC profile", PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(h.icc.constData()), png_uint_32(h.icc.size()));
    else if (h.gamma > 0)
        png_set_gAMA(png, info, h.gamma);
    png_write_info(png, info);
    // The rows are compressed already: they go out as IDAT chunks of their own.
    for (const QByteArray& piece : pieces)
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"),
                        reinterpret_cast<png_const_bytep>(piece.constData()), png_size_t(piece.size()));
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_write_flush(png);
    return true;
}

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool writePng(const QImage& image, QIODevice& out, QString* error)
{
    if (image.isNull())
        return fail(error, QStringLiteral("no picture"));
    const Layout layout = layoutOf(image);
    const int bytesPerPixel = layout.channels * layout.bitDepth / 8;
    const Rows rows{image, layout, std::size_t(image.width()) * std::size_t(bytesPerPixel), bytesPerPixel};
    std::vector<QByteArray> pieces;
    try {
        const std::vector<Stripe> stripes = compressed(rows);
        if (std::any_of(stripes.begin(), stripes.end(), [](const Stripe& s) { return s.failed; }))
            return fail(error, QStringLiteral("the picture could not be compressed"));
        pieces = zlibStream(stripes);
    } catch (const std::bad_alloc&) {
        return fail(error, QStringLiteral("not enough memory"));
    }
    Header header{image.width(), image.height(), layout, image.dotsPerMeterX(), image.dotsPerMeterY(), false, 0, {}};
    describeSpace(image.colorSpace(), layout.colourType == PNG_COLOR_TYPE_GRAY, header);
    Sink sink{&out, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, backToCaller, noWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return fail(error, QStringLiteral("not enough memory"));
    }
    png_set_write_fn(png, &sink, writeBytes, flushNothing);
    const bool written = writeFile(png, info, header, pieces);
    png_destroy_write_struct(&png, &info);
    if (!written)
        return fail(error, sink.why.isEmpty() ? QStringLiteral("the PNG could not be written") : sink.why);
    return true;
}

} // namespace Platform
