#pragma once
// The pixels of a true-colour X screen as a picture: each channel read by
// its mask and scaled to the picture's range, v × max / (2^bits − 1)
// rounded, so that 8-bit channels stay as they are, fewer bits (a 16-bit
// screen) are spread over 0..255 exactly, and more (a 30-bit screen) become
// 16 bits a channel, which PNG and TIFF keep and the other formats reduce
// to 8. A pseudo-colour screen, whose pixels are colour-map entries, is not
// one of them.

#include <QImage>

#include <array>
#include <cstdint>

namespace ScreenPixels {

struct Layout {
    int bitsPerPixel = 0;               // 16, 24 or 32
    int stride = 0;                     // bytes of one row
    std::array<uint32_t, 3> masks = {}; // red, green, blue
    bool msbFirst = false;              // the server's byte order
};

// True when every mask is one run of 1 to 16 bits within the pixel.
bool supported(const Layout& layout);

// The layout of the usual screen: 0xRRGGBB words in the machine's order,
// which a picture can use as they are.
bool isPlainRgb32(const Layout& layout);

// The w × h pixels at `data` as an RGB32 picture, or RGBX64 when a channel
// has more than 8 bits; null when memory runs short.
QImage toPicture(const uchar* data, int w, int h, const Layout& layout);

} // namespace ScreenPixels
