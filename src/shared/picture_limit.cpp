/*
 * Sizes Qt's process-wide allocation limit from physical memory, and estimates a picture's decoded
 * size from its header so that refusal() can explain an excess without decoding it.
 */
#include "shared/picture_limit.h"

#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"

#include <QImageReader>

#include <algorithm>

#include <unistd.h>

namespace PictureLimit {
namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr int kQtDefaultMiB = 256;

qint64 physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // Sysconf gives -1 on failure; the 0 returned then leaves megabytes() at its floor.
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

} // namespace

int megabytes()
{
    // With 16 GiB this gives 4096; with 512 MiB a quarter is 128, so 256 holds.
    return int(std::max<qint64>(kQtDefaultMiB, physicalMemory() / 4 / kMiB));
}

void install() { QImageReader::setAllocationLimit(megabytes()); }

qint64 decodedBytes(QImageReader& reader)
{
    const QSize size = reader.size();
    if (!size.isValid())
        return 0;
    const QImage::Format format = reader.imageFormat();
    // An unknown format is counted at 32 bits a pixel.
    const int depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    // Widened before multiplying to avoid int overflow: 4000 × 3000 at 32 bits gives 48,000,000
    // bytes.
    return qint64(size.width()) * size.height() * std::max(depth, 8) / 8;
}

QString refusal(QImageReader& reader, const QString& shownName)
{
    const qint64 bytes = decodedBytes(reader);
    if (bytes <= qint64(QImageReader::allocationLimit()) * kMiB)
        return {};
    const QSize size = reader.size();
    // Rounded up to whole MiB, so an excess of one byte still shows above the limit.
    return Fncts::filledText(Localisation::Txt_ImgTropGrande(),
                             {shownName, QString::number(size.width()), QString::number(size.height()),
                              QString::number((bytes + kMiB - 1) / kMiB), QString::number(QImageReader::allocationLimit())});
}

} // namespace PictureLimit
