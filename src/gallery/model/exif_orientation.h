#pragma once
// The orientation a camera records in EXIF data, for the formats whose Qt
// reader does not apply it (PNG's eXIf chunk); JPEG and TIFF readers do.

#include <QByteArrayView>
#include <QImage>
#include <QImageIOHandler>
#include <QString>

namespace ExifOrientation {

// The orientation (1 to 8) that EXIF data in TIFF form ("II*\0" or
// "MM\0*" and its first directory) records; 1 when it records none.
int fromTiff(QByteArrayView exif);
// The orientation of the PNG file at `path`, from its eXIf chunk; 1 when it
// has none or is no PNG.
int ofPng(const QString& path);
// The turn and mirror that show a picture of `orientation` upright, as Qt
// names them.
QImageIOHandler::Transformations transformation(int orientation);
// `image` turned and mirrored by `t`.
QImage applied(const QImage& image, QImageIOHandler::Transformations t);

} // namespace ExifOrientation
