/*
 * Fits pictures into a box and saves them, touching the disk only where the result would differ. A
 * save works out the pixel size, looks for an existing file, also under another letter case, and
 * in update mode loads it through LireMmBlkImg. It then makes the new picture and lets
 * CompareMmBlk decide whether the old bytes can stay. The steps hand their images and byte blocks
 * to each other through the object's working members, so saves on one object must not overlap, and
 * the members are emptied at the end of each.
 */
#include "gallery/templates/gallery_pictures.h"

#include "gallery/model/name_memory.h"
#include "platform/picture_resolution.h"
#include "shared/fncts_files.h"
#include "shared/lanczos_scale.h"

#include <QBuffer>
#include <QFile>

#include <cmath>
#include <cstring>
#include <thread>

namespace GalleryPictureSize {

namespace {

qint32 nearest(double value)
{
    return qint32(std::lround(value)); // halves away from zero
}

} // namespace

QSize targetSize(QSize picture, qint32 boxWidth, qint32 boxHeight, qint16 factor)
{
    if (factor <= 0)
        return picture;
    // Widened to 64 bits before multiplying, so a large box times the factor cannot overflow.
    const qint64 bw = qint64(boxWidth) * factor, bh = qint64(boxHeight) * factor;
    // The tighter side sets the scale, and the 1.0 forbids enlarging. A 4000 × 3000 picture in a
    // 200 × 200 box at factor 2 has 400 pixels each way: s = min(1, 0.1, 0.133) = 0.1, giving 400
    // × 300.
    const double s = std::min({1.0, double(bw) / picture.width(), double(bh) / picture.height()});
    // A side of 0 pixels makes no picture: a very thin one keeps 1.
    const auto side = [s](qint64 box, int own) { return qint32(std::max<qint64>(1, std::min<qint64>(box, nearest(own * s)))); };
    return {side(bw, picture.width()), side(bh, picture.height())};
}

QString sizeAttributes(QSize css)
{
    return QStringLiteral(" width=\"%1\" height=\"%2").arg(css.width()).arg(css.height());
}

int dpiOf(int dotsPerMetre)
{
    return nearest(PictureResolution::dotsPerInch(dotsPerMetre));
}

void setDpi(QImage& picture, int dpi)
{
    const int dpm = PictureResolution::dotsPerMetre(dpi);
    picture.setDotsPerMeterX(dpm);
    picture.setDotsPerMeterY(dpm);
}

} // namespace GalleryPictureSize

namespace {

using namespace GalleryPictureSize;

std::optional<Fncts::PictureFormat> formatOfName(const FolderItem& file)
{
    const QString extension = Fncts::Extension_f(file, true).toLower();
    for (Fncts::PictureFormat f : {Fncts::PictureFormat::Png, Fncts::PictureFormat::Jpeg, Fncts::PictureFormat::Bmp,
                                   Fncts::PictureFormat::Tiff, Fncts::PictureFormat::Gif})
        if (extension == Fncts::pictureExtension(f))
            return f;
    // SauvImg turns this into a failure before anything is written.
    return std::nullopt;
}

// The mean of the two resolutions, in whole dpi.
int meanDpi(const QImage& picture)
{
    return int(std::lround(PictureResolution::dotsPerInch(picture.dotsPerMeterX() + picture.dotsPerMeterY()) / 2));
}

} // namespace

QImage GalleryPictures::LireImg(const FolderItem& file)
{
    if (!file.exists() || file.isAlias())
        return {};
    return QImage(file.path());
}

QString GalleryPictures::SauvImg(const QImage& picture, qint32 boxWidth, qint32 boxHeight, qint16 factor,
                                 const FolderItem& folder, const QString& name, bool update)
{
    const QSize size = targetSize(picture.size(), boxWidth, boxHeight, factor);
    // Without a factor the picture keeps its own resolution, and this mean only serves the
    // comparison with the existing file.
    const int dpi = factor > 0 ? 72 * factor : meanDpi(picture);
    bool failed = false, write = false;
    FolderItem file, twin;
    lastWriteFailure.clear();
    if (folder.isNil()) {
        failed = true;
    } else {
        file = folder.child(name);
        // The file system tells letter cases apart: an existing file that a
        // generation remembers under another case stands for the file.
        const QString remembered = file.exists() ? QString() : m_memory.MemEltsDoss(folder, name);
        // The remembered name may be out of date, so the twin counts only if it is still on disk.
        if (!remembered.isEmpty() && folder.child(remembered).exists())
            twin = folder.child(remembered);
        const FolderItem existing = twin.isNil() ? file : twin;
        if (!existing.exists()) {
            write = true;
        } else if (!update) {
            failed = true;
        } else {
            write = true;
            // If the old file cannot be read or decoded, ThCpPctGal stays null and the save below
            // goes on as for a new file, without comparing.
            LireMmBlkImg(existing, true, false);
        }
    }
    if (write) {
        // The format comes from the name asked for, not from the twin's.
        const std::optional<Fncts::PictureFormat> format = formatOfName(file);
        if (format) {
            ThCpFmtSvImg = *format;
        } else {
            write = false;
            failed = true;
        }
    }
    if (write) {
        // With a readable old picture and no generation running, no new picture is made here; if
        // ThCpPctNvl is then null, the save ends as a failure and the old file stays.
        if (ThCpPctGal.isNull() || generationRunning()) {
            if (factor <= 0) {
                ThCpPctNvl = picture;
            } else {
                ThCpPctNvl = LanczosScale::scaled(picture, size);
                setDpi(ThCpPctNvl, dpi);
            }
        }
        if (ThCpPctNvl.isNull()) {
            write = false;
            failed = true;
        } else if (!ThCpPctGal.isNull()) {
            // Only a file of the very size and resolution can hold the same bytes.
            const QImage& old = ThCpPctGal;
            // The cheap tests come first, since CompareMmBlk may have to encode the whole new
            // picture and start threads.
            if (old.size() == size && dpiOf(old.dotsPerMeterX()) == dpi && dpiOf(old.dotsPerMeterY()) == dpi
                && CompareMmBlk())
                write = false;
        }
    }
    // Also due when the bytes are kept but the twin still has to be renamed.
    if (write || (!failed && !twin.isNil()))
        beforeWrite();
    if (write) {
        // The new file takes the old one's place at once, so a failed save
        // leaves the old file whole.
        const Fncts::ReplaceResult saved = Fncts::savePicture(ThCpPctNvl, ThCpFmtSvImg, file.path());
        lastWriteFailure = saved.reason;
        // The twin is removed only once the new file is in place: after a failed save the removal
        // is skipped and the old file survives. A true result from the removal counts as a
        // failure.
        failed = !saved.ok() || (!twin.isNil() && Fncts::RemoveFileOrFolder(twin, false));
    } else if (!failed && !twin.isNil()) {
        // The twin already holds the right bytes, so only its letter case has to change.
        failed = !QFile::rename(twin.path(), file.path());
    }
    // Done after failures too: the next save takes a non-null ThCpPctGal for its own existing
    // file, and CompareMmBlk would use a leftover new block instead of encoding the new picture.
    releaseWorkingStorage();
    if (failed) {
        TabTaillSauvImg = {0, 0};
        return {};
    }
    // Factor 0 gives the picture's own size (no caller reads it). A side
    // thinner than the density is still shown: at least 1 CSS pixel.
    const qint16 f = std::max<qint16>(factor, 1);
    // At factor 2, 400 × 300 pixels are shown as 200 × 150, and 201 × 1 as 100 × 1.
    TabTaillSauvImg = {std::max(1, size.width() / f), std::max(1, size.height() / f)};
    return sizeAttributes({TabTaillSauvImg[0], TabTaillSauvImg[1]});
}

void GalleryPictures::LireMmBlkImg(const FolderItem& file, bool decode, bool isNew)
{
    std::optional<QByteArray>& block = isNew ? ThCpMmBlkNvl : ThCpMmBlkGal;
    QImage& decoded = isNew ? ThCpPctNvl : ThCpPctGal;
    // Leaves before the reset below, so a missing file or an alias changes neither the block nor
    // the picture.
    if (!file.exists() || file.isAlias())
        return;
    QFile f(file.path());
    block.reset();
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        // readAll returns what it got even when it stops on an error, so the error state is
        // checked to keep a partial block from passing for the file.
        if (f.error() == QFileDevice::NoError)
            block = bytes;
    }
    // Decoded from the bytes just read, so the picture and the block describe the same state of
    // the file.
    if (decode && block && !block->isEmpty())
        decoded = QImage::fromData(*block);
}

bool GalleryPictures::CompareMmBlk()
{
    if (!ThCpMmBlkNvl || ThCpMmBlkNvl->isEmpty()) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // If the encoding fails the block stays unset, the size below is 0 and the answer is
        // false, so SauvImg goes on to write.
        ThCpMmBlkNvl.reset();
        if (Fncts::writePicture(ThCpPctNvl, ThCpFmtSvImg, buffer))
            ThCpMmBlkNvl = buffer.data();
    }
    const qint64 size = ThCpMmBlkNvl ? ThCpMmBlkNvl->size() : 0;
    if (size == 0 || !ThCpMmBlkGal || ThCpMmBlkGal->size() != size)
        return false;
    // Bounds fall on multiples of 8. For 1003 bytes a fifth is 1003 / 40 * 8 = 200, the bounds are
    // 0, 200, 400, 600, 800 and 1000, and the last 3 bytes are left to the loop at the end. Under
    // 40 bytes the first four ranges are empty and the fifth takes all the whole words.
    const qint64 fifth = size / 40 * 8;
    ThCpMmBlkTab = {0, fifth, 2 * fifth, 3 * fifth, 4 * fifth, size / 8 * 8};
    const char* a = ThCpMmBlkNvl->constData();
    const char* b = ThCpMmBlkGal->constData();
    const auto compareRange = [this, a, b](int k) {
        const qint64 from = ThCpMmBlkTab[k], to = ThCpMmBlkTab[k + 1];
        // memcmp compares the range's words as the five threads are meant to.
        if (std::memcmp(a + from, b + from, std::size_t(to - from)) != 0)
            ThCpMmBlkDp[k] = false;
    };
    std::array<std::thread, 5> workers;
    for (int k = 0; k < 5; ++k) {
        // Set before the thread starts, otherwise it could overwrite the thread's own false. An
        // empty range keeps true and so counts as equal.
        ThCpMmBlkDp[k] = true;
        if (ThCpMmBlkTab[k + 1] == ThCpMmBlkTab[k])
            continue;
        try {
            workers[k] = std::thread(compareRange, k);
        } catch (const std::system_error&) {
            compareRange(k); // no thread to be had: this one does the range
        }
    }
    // The flags are final only after the joins, and the threads read blocks that the caller
    // releases afterwards. Ranges that were empty or compared on this thread have nothing to join.
    for (std::thread& w : workers)
        if (w.joinable())
            w.join();
    bool equal = std::all_of(ThCpMmBlkDp.begin(), ThCpMmBlkDp.end(), [](const auto& d) { return bool(d); });
    // The at most 7 bytes after the last whole word, looked at only if the ranges were equal.
    for (qint64 i = ThCpMmBlkTab[5]; equal && i < size; ++i)
        equal = a[i] == b[i];
    return equal;
}

void GalleryPictures::releaseWorkingStorage()
{
    ThCpPctNvl = QImage();
    ThCpPctGal = QImage();
    ThCpMmBlkNvl.reset();
    ThCpMmBlkGal.reset();
}
