#pragma once
// Writes a whole gallery folder: pictures, thumbnails and originals on a pool
// of worker threads (one per core, each with its own picture writer), then
// the index pages, the picture pages and the template's annexes, and in
// update mode the removal of what no longer belongs. Shows nothing and
// touches no widget: the generation thread runs it.

#include "gallery/templates/template_load.h"
#include "gallery/templates/template_text.h"
#include "shared/folder_item.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>

class NameMemory;

namespace GalleryGeneration {

// The parameter table's entries.
enum Param {
    kRows, kColumns, kThumbW, kThumbH, kThumbFactor, kPictW, kPictH, kPictFactor,
    kThumbCaption, kPictCaption, kFileName, kParamCount
};

struct Input {
    FolderItem gallery;              // the gallery folder, a direct child of the destination
    QString title;
    QList<FolderItem> files;         // the elements, in gallery order
    QStringList purged;              // their purged names
    QString type;                    // "GridG", "ListV" or "ListH"
    TemplateText::IndexPieces index;
    QString page;                    // the picture page template
    QString css;                     // "" when the template has none
    QList<std::pair<QString, QImage>> annexes; // navigation pictures by file name
    std::array<qint32, kParamCount> params{};
    bool originals = false;
    bool update = false;
    bool variableFrame = false;
    bool creationDate = false;       // dates from creation instead of modification
};

struct Result {
    bool folderFailed = false; // the gallery folder or its sub-folders could not be made:
                               // the first of `failed` names the folder, and why
    bool stopped = false;      // the stop request ended the run early
    QStringList failed;        // the items that could not be written, by file name and
                               // with the system's reason in brackets where there is one
    QStringList damaged;       // the damaged sources, by file name and with the reader's
                               // words: what could be read of them is in the gallery
    int written = 0;           // pictures in the gallery
};

// The navigation pictures of a template of `type` under their file names.
QList<std::pair<QString, QImage>> annexes(const TemplateLoad::NavPictures& p, const QString& type);

// Runs the generation. `stop` is polled between items; `progress` counts
// the pictures handled.
Result generate(const Input& input, NameMemory& memory, const std::atomic<bool>& stop,
                std::atomic<qint16>& progress);

// Why the folder at `path` cannot take a gallery's files, in words for the
// user: a link (never written through: it would lead out of the gallery),
// not a folder, or not to be written into; "" for a real folder the program
// may write into, or when nothing stands there yet.
QString folderFault(const QString& path);

// Whether `gallery` is a usable gallery folder inside `destination`: its
// name is neither empty, "." nor "..", and its canonical parent is the
// destination's canonical path.
bool isDirectChild(const FolderItem& gallery, const FolderItem& destination);

} // namespace GalleryGeneration
