#pragma once
// Writes a picture in one of the five save formats; needs no window and is
// safe on a worker thread.
//
// Takes a QImage of any format and gives a file (or device content) in:
// - PNG through the program's own writer (platform/pixels/png_writer.h), BMP
//   and TIFF (LZW, lossless) through Qt's writers, each with the picture's
//   resolution from dotsPerMeterX/Y; a one-bit picture whose colours are not
//   black and white goes to TIFF as a palette;
// - JPEG through libjpeg at quality 100 without colour subsampling (4:4:4),
//   with the resolution in whole dpi; any pixel format is converted first;
// - GIF through giflib, size only (GIF has no resolution): the exact palette
//   when the picture has at most 256 colours, else 256 colours chosen and
//   dithered by libimagequant. Pixels under half opacity become the one
//   transparent colour; the rest are written opaque. At most 65535 × 65535.

#include "shared/file_replace.h"

#include <QImage>
#include <QString>

#include <optional>

class QIODevice;

namespace Fncts {

enum class PictureFormat { Png, Jpeg, Bmp, Tiff, Gif };

// The format a name gives ("Png", "JPEG", "tiff" …, any letter case).
std::optional<PictureFormat> pictureFormatNamed(const QString& name);

// The extension a saved file takes, with its dot: ".png", ".jpg", ".bmp",
// ".tiff", ".gif".
QString pictureExtension(PictureFormat format);

// Writes `image` to `out`; false when there is no picture or the writer
// fails (`error`, when given, then says why).
bool writePicture(const QImage& image, PictureFormat format, QIODevice& out, QString* error = nullptr);

// Writes `image` to the file `target` through replaceFile, so a failed write
// leaves an older file there whole.
ReplaceResult savePicture(const QImage& image, PictureFormat format, const QString& target);

// The GIF and JPEG halves of writePicture.
bool writeGif(const QImage& image, QIODevice& out, QString* error = nullptr);
bool writeJpeg(const QImage& image, QIODevice& out, QString* error = nullptr);

} // namespace Fncts
