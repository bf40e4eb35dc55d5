#pragma once
// The program's one PNG writer, for screenshots, turned pictures and every
// PNG the viewer or the gallery saves; safe on any thread.
//
// Lossless always: the file reads back to the picture's own pixels (8 bits a
// channel, 16 for the deep formats, grey kept grey, transparency kept where
// the picture has an alpha channel). It stores the picture's dotsPerMeterX/Y
// as they are and its colour space (sRGB, or its ICC profile; for a grey
// picture its tone curve: sRGB's or a gamma). The rows are
// compressed for speed on screen content (flat areas, sharp edges); a large
// picture is compressed in stripes on several threads, which still form one
// ordinary PNG stream.

#include <QImage>
#include <QString>

class QIODevice;

namespace Platform {

// Writes `image` to `out` as PNG; false when there is no picture, when
// memory runs short or when `out` refuses the bytes (`error`, when given,
// then says why; part of the file may have been written).
bool writePng(const QImage& image, QIODevice& out, QString* error = nullptr);

} // namespace Platform
