/*
 * Converts raw X image rows into a QImage, whatever the width and place of the colour channels.
 * Each mask is reduced to a shift and a bit count; toPicture() then copies whole rows when the
 * words already match RGB32, and otherwise looks each channel up in a table. It checks neither the
 * layout nor the buffer, so supported() must have accepted the layout and `data` must hold stride
 * × h bytes.
 */
#include "screen_pixels.h"

#include <QSysInfo>

#include <bit>
#include <cstring>
#include <vector>

namespace ScreenPixels {
namespace {

struct Channel {
    int shift;
    int bits;
};

Channel channelOf(uint32_t mask) { return {std::countr_zero(mask), std::popcount(mask)}; }

// One pixel's word from its bytes in the server's order.
uint32_t wordAt(const uchar* p, int bytes, bool msbFirst)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(p[i]) << (8 * (msbFirst ? bytes - 1 - i : i));
    return v;
}

} // namespace

bool supported(const Layout& layout)
{
    for (uint32_t mask : layout.masks) {
        const Channel c = channelOf(mask);
        // Mask 0xf800 has shift 11 and 5 bits, and 0xf800 >> 11 is 31 = 2^5 − 1; a split mask such
        // as 0xf0f fails. Zero is tested first because its shift would be 32, undefined for a
        // 32-bit word.
        const bool oneRun = mask != 0 && (mask >> c.shift) == (uint64_t(1) << c.bits) - 1;
        if (!oneRun || c.bits > 16 || c.shift + c.bits > layout.bitsPerPixel)
            return false;
    }
    return true;
}

bool isPlainRgb32(const Layout& layout)
{
    return layout.bitsPerPixel == 32 && layout.masks == std::array<uint32_t, 3>{0xff0000, 0xff00, 0xff}
           && layout.msbFirst == (QSysInfo::ByteOrder == QSysInfo::BigEndian);
}

QImage toPicture(const uchar* data, int w, int h, const Layout& layout)
{
    std::array<Channel, 3> channels{};
    bool deep = false;
    for (int i = 0; i < 3; ++i) {
        channels[i] = channelOf(layout.masks[i]);
        deep = deep || channels[i].bits > 8;
    }
    QImage out(w, h, deep ? QImage::Format_RGBX64 : QImage::Format_RGB32);
    if (out.isNull())
        return {};
    if (isPlainRgb32(layout)) {
        // The two strides may differ, so rows are copied one by one.
        for (int y = 0; y < h; ++y)
            std::memcpy(out.scanLine(y), data + qsizetype(y) * layout.stride, size_t(w) * 4);
        return out;
    }
    // Each channel's values scaled once, into a table.
    const int top = deep ? 65535 : 255;
    std::array<std::vector<uint16_t>, 3> scaled;
    for (int i = 0; i < 3; ++i) {
        const int max = (1 << channels[i].bits) - 1;
        scaled[i].resize(std::size_t(max) + 1);
        // Adding max / 2 rounds: 16 of 5 bits gives (4080 + 15) / 31 = 132. The product is 64-bit
        // because 65535 × 65535 overflows an int.
        for (int v = 0; v <= max; ++v)
            scaled[i][std::size_t(v)] = uint16_t((v * qint64(top) + max / 2) / max);
    }
    const int bytes = layout.bitsPerPixel / 8;
    for (int y = 0; y < h; ++y) {
        const uchar* row = data + qsizetype(y) * layout.stride;
        uchar* line = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const uint32_t word = wordAt(row + x * bytes, bytes, layout.msbFirst);
            uint16_t c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = scaled[i][(word & layout.masks[i]) >> channels[i].shift];
            if (deep)
                reinterpret_cast<QRgba64*>(line)[x] = QRgba64::fromRgba64(c[0], c[1], c[2], 65535);
            else
                reinterpret_cast<QRgb*>(line)[x] = qRgb(c[0], c[1], c[2]);
        }
    }
    return out;
}

} // namespace ScreenPixels
