#pragma once
// The picture formats the program writes, and their writers; needs no window
// and is safe on a worker thread. The viewer, the gallery and the capture
// helper write through here alike.
//
// Takes a QImage of any format and gives a file (or device content) in:
// - PNG through the program's own writer (png_writer.h), BMP and TIFF (LZW,
//   lossless) through Qt's writers, each with the picture's resolution from
//   dotsPerMeterX/Y; a one-bit picture whose colours are not black and white
//   goes to TIFF as a palette;
// - JPEG through libjpeg at quality 100 without colour subsampling (4:4:4),
//   with the resolution in whole dpi; any pixel format is converted first;
// - GIF through giflib, size only (GIF has no resolution): the exact palette
//   when the picture has at most 256 colours, else 256 colours chosen and
//   dithered by libimagequant. Pixels under half opacity become the one
//   transparent colour; the rest are written opaque. At most 65535 × 65535.
// PNG, JPEG and TIFF keep the picture's colour space (as sRGB or a profile);
// BMP and GIF hold none and get the picture's numbers as they are, as every
// program writes them. Every one of them is exact in size.

#include <QImage>
#include <QString>

#include <optional>

class QIODevice;

namespace Platform {

enum class PictureFormat { Png, Jpeg, Bmp, Tiff, Gif };

// The format a name gives ("Png", "JPEG", "tiff" …, any letter case).
std::optional<PictureFormat> pictureFormatNamed(const QString& name);

// The extension a saved file takes, with its dot: ".png", ".jpg", ".bmp",
// ".tiff", ".gif".
QString pictureExtension(PictureFormat format);

// Writes `image` to `out`; false when there is no picture or the writer
// fails (`error`, when given, then says why).
bool writePicture(const QImage& image, PictureFormat format, QIODevice& out, QString* error = nullptr);

// The GIF and JPEG halves of writePicture.
bool writeGif(const QImage& image, QIODevice& out, QString* error = nullptr);
bool writeJpeg(const QImage& image, QIODevice& out, QString* error = nullptr);

} // namespace Platform
