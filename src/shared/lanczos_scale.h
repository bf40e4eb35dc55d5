#pragma once
// Downscaling with a Lanczos-3 filter: the gallery's pictures and thumbnails.
// Qt's smooth scaling averages the source pixels under each target pixel,
// which blurs edges visibly at the factors a gallery uses; a windowed sinc
// keeps them as sharp as the target size allows.

#include <QImage>
#include <QSize>

#include <memory>

namespace LanczosScale {

// The sums' code: Fastest is the processor's vector instructions where the
// build has them (SSE2), else Plain, portable C++; both give the same pixels
// to the bit.
enum class Kernels { Fastest, Plain };

// `picture` resampled to `size` (each side no larger than the picture's, as
// a downscale is), separably, in 8-bit steps. Colours are filtered as they
// are stored; a picture with alpha is filtered premultiplied. The result is
// RGB32, ARGB32 for a picture with alpha, Grayscale8 for a grey one; the
// picture itself when the size is its own, null when either is empty.
QImage scaled(const QImage& picture, QSize size, Kernels kernels = Kernels::Fastest);

// The same filter fed the source a row at a time, for a decoder that then
// need not keep the whole picture: RGB32 rows of `source`'s width, top to
// bottom, all of them, then the RGB32 result, to the bit what scaled() makes
// of the whole picture.
class Rows {
public:
    Rows(QSize source, QSize size, Kernels kernels = Kernels::Fastest);
    ~Rows();
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    // No memory for its working pictures: add nothing.
    bool isNull() const { return !m_work; }
    void add(const uchar* row);
    QImage result();

    struct Work;

private:
    std::unique_ptr<Work> m_work;
};

} // namespace LanczosScale
