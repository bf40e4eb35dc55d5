/*
 * Finds the orientation recorded in a PNG's eXIf chunk and turns an image by it. ofPng walks the
 * chunks and hands the chunk's data to fromTiff; transformation maps the resulting number to Qt's
 * flags, which applied carries out. Where no valid value is found the number is 1, which maps to
 * no change.
 */
#include "gallery/model/exif_orientation.h"

#include "platform/regular_file.h"

#include <QFile>
#include <QTransform>
#include <QtEndian>

namespace ExifOrientation {

namespace {

constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kShortType = 3;
constexpr qint64 kLongestExif = 1 << 20; // more than any camera writes

} // namespace

int fromTiff(QByteArrayView exif)
{
    if (exif.size() < 8)
        return 1;
    const bool little = exif.startsWith(QByteArrayView("II*\0", 4));
    if (!little && !exif.startsWith(QByteArrayView("MM\0*", 4)))
        return 1;
    const auto u16 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint16>(exif.data() + at) : qFromBigEndian<quint16>(exif.data() + at);
    };
    const auto u32 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint32>(exif.data() + at) : qFromBigEndian<quint32>(exif.data() + at);
    };
    // The offset counts from the start of the TIFF data; a value below 8 would point into the
    // header itself.
    const qsizetype directory = u32(4);
    if (directory < 8 || directory + 2 > exif.size())
        return 1;
    const int entries = u16(directory);
    for (int i = 0; i < entries; ++i) {
        // An entry takes 12 bytes, with its value at byte 8: in a directory at 8, the first entry
        // starts at 10 and its value at 18. The entry count comes from the file, so each entry is
        // checked against the end.
        const qsizetype at = directory + 2 + qsizetype(i) * 12;
        if (at + 12 > exif.size())
            break;
        if (u16(at) == kOrientationTag && u16(at + 2) == kShortType) {
            const int value = u16(at + 8);
            return value >= 1 && value <= 8 ? value : 1;
        }
    }
    return 1;
}

int ofPng(const QString& path)
{
    QFile file;
    if (!Platform::openRegularFile(file, path) || file.read(8) != QByteArrayView("\x89PNG\r\n\x1a\n", 8))
        return 1;
    // Chunk by chunk, skipping their data, up to the eXIf chunk or the end.
    while (true) {
        const QByteArray head = file.read(8);
        if (head.size() < 8)
            return 1;
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        const QByteArrayView type = QByteArrayView(head).sliced(4, 4);
        if (type == "IEND")
            return 1;
        if (type == "eXIf")
            return length <= kLongestExif ? fromTiff(file.read(length)) : 1;
        // The 4 bytes are the CRC that follows the data; the length field counts neither it nor
        // the 8 bytes of the head.
        if (!file.seek(file.pos() + qint64(length) + 4))
            return 1;
    }
}

QImageIOHandler::Transformations transformation(int orientation)
{
    using T = QImageIOHandler;
    switch (orientation) {
    case 2: return T::TransformationMirror;
    case 3: return T::TransformationRotate180;
    case 4: return T::TransformationFlip;
    case 5: return T::TransformationFlipAndRotate90;
    case 6: return T::TransformationRotate90;
    case 7: return T::TransformationMirrorAndRotate90;
    case 8: return T::TransformationRotate270;
    default: return T::TransformationNone;
    }
}

QImage applied(const QImage& image, QImageIOHandler::Transformations t)
{
    // This value holds the mirror, flip and quarter-turn bits together, so the steps below would
    // reach the same picture in two passes instead of one.
    if (t == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    QImage out = image.mirrored(t.testFlag(QImageIOHandler::TransformationMirror),
                                t.testFlag(QImageIOHandler::TransformationFlip));
    // The quarter turn must follow the mirroring: orientation 5 flips top to bottom, then turns
    // clockwise, which swaps rows and columns.
    return t.testFlag(QImageIOHandler::TransformationRotate90) ? out.transformed(QTransform().rotate(90)) : out;
}

} // namespace ExifOrientation
