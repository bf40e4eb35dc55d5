#pragma once
// The gallery's picture reader and writer: navigation pictures of templates,
// and the thumbnails and pictures of a generation, scaled into a box at a
// density factor, with the update mode's byte-for-byte comparison that keeps
// a file already holding what would be written. It shows nothing and touches
// no widget: the generation thread calls it, and the template writer on the
// main thread, never both at once (the working storage below is one call's).

#include "shared/folder_item.h"
#include "shared/picture_writer.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

class NameMemory;

namespace GalleryPictureSize {

// The size in pixels of a picture saved into a box (CSS pixels) at a density
// factor: never enlarged, at most factor × the box, each side at least 1
// pixel. Factor 0: the picture's own size.
QSize targetSize(QSize picture, qint32 boxWidth, qint32 boxHeight, qint16 factor);

// The HTML size attributes of a picture of `css` CSS pixels:
// ` width="W" height="H`, without the closing quote, which the template writes.
QString sizeAttributes(QSize css);

// The resolution in dpi of a picture (dots per metre rounded to whole dpi),
// and a picture set to `dpi` both ways.
int dpiOf(int dotsPerMetre);
void setDpi(QImage& picture, int dpi);

} // namespace GalleryPictureSize

class GalleryPictures {
public:
    // `memory` gives the letter case of names a generation found on disk.
    explicit GalleryPictures(NameMemory& memory) : m_memory(memory) {}
    GalleryPictures(const GalleryPictures&) = delete;
    GalleryPictures& operator=(const GalleryPictures&) = delete;

    // The picture of `file`; a null picture when it is missing, an alias
    // (never followed) or no picture.
    static QImage LireImg(const FolderItem& file);

    // Saves `picture` as `name` in `folder`, in the format of the name's
    // extension (".png", ".jpg", ".bmp", ".tiff", ".gif", any letter case).
    // With a factor above 0 it is fitted into the box at factor × the box's
    // pixels and 72 × factor dpi. An existing file is a failure unless
    // `update`, which keeps it when it already holds the very bytes (and
    // replaces it otherwise). Returns ` width="W" height="H` (CSS pixels, no
    // closing quote) and sets TabTaillSauvImg; "" and 0, 0 on failure.
    QString SauvImg(const QImage& picture, qint32 boxWidth, qint32 boxHeight, qint16 factor,
                    const FolderItem& folder, const QString& name, bool update);

    // Reads the bytes of an existing file that is not an alias into
    // ThCpMmBlkNvl (`isNew`) or ThCpMmBlkGal; with `decode` also its picture
    // into ThCpPctNvl or ThCpPctGal. A failed read leaves the block unset.
    void LireMmBlkImg(const FolderItem& file, bool decode, bool isNew);

    // True when ThCpMmBlkNvl holds exactly the bytes of ThCpMmBlkGal; an
    // unset or empty new block is first made by encoding ThCpPctNvl in
    // ThCpFmtSvImg. False for blocks of different or zero size. The words are
    // compared by five threads, each over a fifth of the blocks.
    bool CompareMmBlk();

    // Width and height in CSS pixels of the last picture saved (each at
    // least 1, however thin the picture); 0, 0 after a failure.
    std::array<qint32, 2> TabTaillSauvImg{0, 0};
    // The system's reason why the last save could not write its file; ""
    // after a success or a failure of another kind.
    QString lastWriteFailure;

    // Working storage of one call, shared with the comparison threads.
    QImage ThCpPctNvl;                       // the new picture
    QImage ThCpPctGal;                       // the existing file's picture
    std::optional<QByteArray> ThCpMmBlkNvl;  // the new picture's bytes
    std::optional<QByteArray> ThCpMmBlkGal;  // the existing file's bytes
    Fncts::PictureFormat ThCpFmtSvImg = Fncts::PictureFormat::Png;
    std::array<qint64, 6> ThCpMmBlkTab{};    // the five ranges' bounds
    std::array<std::atomic<bool>, 5> ThCpMmBlkDp{}; // true while a range is equal

    // Whether a generation runs: only then does the update mode make a new
    // picture beside a readable existing one.
    std::function<bool()> generationRunning = [] { return false; };
    // Called before a save changes anything on disk (a write, a removal or
    // a rename), so that a generation can record first what it writes.
    std::function<void()> beforeWrite = [] {};

private:
    void releaseWorkingStorage();

    NameMemory& m_memory;
};
