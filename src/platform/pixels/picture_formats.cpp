#include "platform/pixels/picture_formats.h"

#include "platform/pixels/png_writer.h"

#include <QImageWriter>
#include <QIODevice>

#include <array>

namespace Platform {
namespace {

struct FormatRow {
    PictureFormat format;
    const char* name;      // as the viewer's popup writes it
    const char* extension; // with its dot
    const char* qtFormat;  // Qt's writer; none for PNG, JPEG and GIF, which have their own
};

constexpr std::array<FormatRow, 5> kFormats{{
    {PictureFormat::Png, "Png", ".png", nullptr},
    {PictureFormat::Jpeg, "Jpeg", ".jpg", nullptr},
    {PictureFormat::Bmp, "Bmp", ".bmp", "bmp"},
    {PictureFormat::Tiff, "Tiff", ".tiff", "tiff"},
    {PictureFormat::Gif, "Gif", ".gif", nullptr},
}};

const FormatRow& rowOf(PictureFormat format)
{
    return kFormats[static_cast<std::size_t>(format)];
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Qt's TIFF writer stores a one-bit picture as black and white whatever its
// colour table says; any other table goes as an 8-bit palette.
QImage forTiff(const QImage& image)
{
    const bool oneBit = image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
    const QList<QRgb> table = image.colorTable();
    const bool blackAndWhite = table == QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}
                               || table == QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    return oneBit && !blackAndWhite ? image.convertToFormat(QImage::Format_Indexed8) : image;
}

} // namespace

std::optional<PictureFormat> pictureFormatNamed(const QString& name)
{
    for (const FormatRow& row : kFormats)
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.format;
    return std::nullopt;
}

QString pictureExtension(PictureFormat format)
{
    return QLatin1String(rowOf(format).extension);
}

bool writePicture(const QImage& image, PictureFormat format, QIODevice& out, QString* error)
{
    if (image.isNull()) {
        setError(error, QStringLiteral("no picture"));
        return false;
    }
    const FormatRow& row = rowOf(format);
    if (format == PictureFormat::Png)
        return writePng(image, out, error);
    if (format == PictureFormat::Gif)
        return writeGif(image, out, error);
    if (format == PictureFormat::Jpeg)
        return writeJpeg(image, out, error);
    QImageWriter writer(&out, row.qtFormat);
    if (format == PictureFormat::Tiff)
        writer.setCompression(1); // LZW: lossless, and far smaller than raw
    if (writer.write(format == PictureFormat::Tiff ? forTiff(image) : image))
        return true;
    setError(error, writer.errorString());
    return false;
}

} // namespace Platform
