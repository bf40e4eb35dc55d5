#include "gallery/generation/gallery_generator.h"

#include "gallery/generation/gallery_manifest.h"
#include "gallery/generation/gallery_plan.h"
#include "gallery/generation/reader_notes.h"
#include "gallery/templates/gallery_pictures.h"
#include "gallery/templates/template_tags.h"
#include "gallery/model/exif_orientation.h"
#include "gallery/model/gallery_text_files.h"
#include "gallery/model/name_memory.h"
#include "gallery/model/settings_limits.h"
#include "shared/file_replace.h"
#include "shared/fncts_files.h"
#include "shared/fncts_text_pieces.h"
#include "shared/lanczos_scale.h"
#include "shared/localisation.h"
#include "shared/picture_file.h"
#include "shared/progressive_jpeg.h"
#include "shared/scaled_jpeg.h"
#include "platform/pixels/usable_cores.h"
#include "platform/regular_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cerrno>
#include <fcntl.h>
#include <malloc.h>
#include <mutex>
#include <limits>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace GalleryGeneration {

using namespace GalleryPlan;

namespace {

// What the workers made of one element.
struct Item {
    bool ok = false;
    QString reason;            // why it is not in the gallery
    QString damage;            // what the reader said of a damaged source, "" for a sound one
    qint64 decodeCost = 0;     // the memory its decode takes, in bytes, from its header
    QList<std::pair<QString, GalleryManifest::Entry>> written; // its files, by relative path
    QString base;              // the generated files' name, without extension
    QString pictFile;          // the picture's and the thumbnail's file name
    QString orgFile;           // the original's file name, "" without originals
    QString thumbCaption, pictCaption;
    QString thumbAttrs, pictAttrs; // ` width="W" height="H`
    QSize thumb, pict, org;    // CSS pixels, and the source's pixels
    QString date;
};

// Why a file was not written: the system's reason, where it gave one.
QString notWritten(const QString& systemWhy)
{
    return systemWhy.isEmpty() ? Localisation::Txt_GalNonEcrit() : systemWhy;
}

QString reasonText(const QString& name, const QString& reason)
{
    return QStringLiteral("%1 (%2)").arg(name, reason);
}

// The folders of the gallery, made when missing; "" when they all stand,
// else the first that cannot take the gallery's files, by its path, and why.
QString makeFolders(const QDir& gallery, bool originals)
{
    QStringList paths{gallery.path()};
    for (const QString& sub : {kAnx, kPages, kThumbs, kPicts, kOrgs}) {
        if (sub != kOrgs || originals)
            paths << gallery.filePath(sub);
    }
    QDir().mkpath(QFileInfo(gallery.path()).path()); // the destination, as it was chosen
    for (const QString& path : paths) {
        QString why;
        if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST)
            why = qt_error_string(errno);
        else
            why = folderFault(path);
        if (!why.isEmpty())
            return reasonText(QDir::toNativeSeparators(path), why);
    }
    return {};
}

// Whether the file at `target` holds the bytes of the opened `in`, read
// from its start; `in` is left at its start.
bool sameBytes(QFile& in, const QString& target)
{
    QFile other;
    if (!Platform::openRegularFile(other, target) || other.size() != in.size())
        return false;
    bool same = true;
    while (same && !in.atEnd())
        same = in.read(1 << 20) == other.read(1 << 20);
    in.seek(0);
    return same;
}

// The record a run leaves before its first write: the earlier run's files
// that are still its own, and every file this run may write marked pending,
// so that a run that never ends (killed, or the machine went down) leaves
// the next update knowing its files. A run that writes nothing leaves the
// record as it was.
class Journal {
public:
    explicit Journal(const QString& gallery) : m_gallery(gallery) {}
    void plan(GalleryManifest::Manifest record) { m_record = std::move(record); }
    // Safe on every worker: the first call writes the record, the others
    // wait for it.
    void beforeWrite()
    {
        std::call_once(m_once, [this] { GalleryManifest::write(m_gallery, m_record); });
    }

private:
    QString m_gallery;
    GalleryManifest::Manifest m_record;
    std::once_flag m_once;
};

// What one run knows of the folder it writes into: the record of the files
// an earlier run wrote there, which alone may be replaced or removed while
// they are as it wrote them.
struct Run {
    const Input& in;
    QDir gallery;
    GalleryManifest::Manifest old;
    Journal& journal;

    QString root() const { return gallery.path(); }
    QString path(const QString& rel) const { return gallery.filePath(rel); }
    // Why the file at `rel` may not be written; "" where nothing stands or
    // where an earlier run's file still is as it wrote it.
    QString refusal(const QString& rel) const
    {
        const auto it = old.files.constFind(rel);
        if (it == old.files.cend())
            return Platform::statBeneath(root(), rel).kind == Platform::Beneath::Missing ? QString()
                                                                                         : Localisation::Txt_GalFichAutre();
        switch (GalleryManifest::stateOf(root(), rel, *it)) {
        case GalleryManifest::State::Missing:
        case GalleryManifest::State::Ours:
            return {};
        case GalleryManifest::State::ThroughLink:
            return Localisation::Txt_GalFichLien();
        case GalleryManifest::State::Changed:
            break;
        }
        return Localisation::Txt_GalFichModifie();
    }
    // The recorded entry when the file there is still what a run made of `recipe`.
    std::optional<GalleryManifest::Entry> unchanged(const QString& rel, const QString& recipe) const
    {
        const auto it = old.files.constFind(rel);
        if (!in.update || it == old.files.cend() || it->recipe != recipe
            || !GalleryManifest::stillWritten(root(), rel, *it))
            return std::nullopt;
        GalleryManifest::Entry entry = *it;
        entry.pending = false;
        return entry;
    }
    GalleryManifest::Entry stamp(const QString& rel, const QString& recipe = {}, QSize css = {}, QSize source = {}) const
    {
        return GalleryManifest::stamp(root(), rel, recipe, css, source);
    }
    void remove(const QString& rel, const GalleryManifest::Entry& entry) const
    {
        GalleryManifest::remove(root(), rel, entry);
    }
};

// Copies the original unless the copy there already holds its bytes; false,
// with the system's reason in `why`, when it could not.
bool copyOriginal(const Run& run, const QString& source, const QString& rel, QString& why)
{
    const QString target = run.path(rel);
    QFile in;
    Platform::NotOpened refused;
    if (!Platform::openRegularFile(in, source, &refused)) {
        why = Fncts::notOpenedText(refused);
        return false;
    }
    if (Platform::statBeneath(run.root(), rel).kind == Platform::Beneath::Regular && sameBytes(in, target))
        return true;
    run.journal.beforeWrite();
    const Fncts::ReplaceResult r = Fncts::replaceFile(target, [&](QIODevice& out) {
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            if (in.error() != QFileDevice::NoError || out.write(chunk) != chunk.size())
                return false;
        }
        return true;
    });
    why = in.error() != QFileDevice::NoError ? in.errorString() : r.reason;
    return r.ok();
}


// Makes a picture 8 bits a channel, as browsers and the page weight want.
void toEightBits(QImage& image)
{
    if (image.depth() > 32 || image.format() == QImage::Format_Grayscale16)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// One output of an element: its picture or its thumbnail.
struct Output {
    QString sub;
    qint32 width, height, factor;
    QString* attrs;
    QSize* css;
    QString recipe;
};

// The size a decode must give of the picture `reader` reads, as it is
// stored (before its turn): the largest its outputs need, or invalid for the
// whole picture; `sourceSize` is its upright size, or invalid when its
// header gives none.
QSize decodeSize(QImageReader& reader, const QList<Output*>& outputs, QSize& sourceSize)
{
    const QSize stored = reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    sourceSize = turned ? stored.transposed() : stored;
    if (!stored.isValid())
        return {};
    QSize target;
    for (const Output* o : outputs) {
        const QSize t = GalleryPictureSize::targetSize(sourceSize, o->width, o->height, qint16(o->factor));
        if (t.width() > target.width())
            target = t;
    }
    if (target.width() >= sourceSize.width())
        return {};
    return turned ? target.transposed() : target;
}

// How much larger than the target a reduced decode stays: the Lanczos
// filter then has the detail to work from, where a decode reduced right to
// the target would leave the reduction's blur in the picture.
constexpr int kDecodeMargin = 2;

// What a reduced decode of a picture of `stored` pixels must keep to make
// `wanted`: the margin over it, within the stored size.
QSize decodeNeeds(QSize stored, QSize wanted)
{
    return QSize(std::min(stored.width(), wanted.width() * kDecodeMargin),
                 std::min(stored.height(), wanted.height() * kDecodeMargin));
}

// The reduction at which the lean reader decodes a JPEG of `stored` pixels
// to make `wanted`; 1 where it is not used (at 1/2 it would keep as much as
// libjpeg).
int leanDenominator(QSize stored, QSize wanted)
{
    const int denominator = wanted.isValid() ? ProgressiveJpeg::denominatorFor(stored, decodeNeeds(stored, wanted)) : 1;
    return denominator >= 4 ? denominator : 1;
}

// The reduction at which libjpeg decodes a JPEG of `stored` pixels to make
// `wanted`: the largest that keeps what it needs.
int decodeDenominator(QSize stored, QSize wanted)
{
    return ProgressiveJpeg::denominatorFor(stored, decodeNeeds(stored, wanted));
}

// A progressive JPEG through the lean reader, reduced, as it is stored;
// null when that reader does not read it (it refuses a baseline file at its
// frame header, before any decoding).
QImage leanDecode(QImageReader& reader, const QString& path, QSize wanted)
{
    const int denominator = reader.format() == "jpeg" ? leanDenominator(reader.size(), wanted) : 1;
    return denominator > 1 ? ProgressiveJpeg::read(path, denominator) : QImage();
}

// Decodes the element once, at the largest size its outputs need (JPEGs
// reduced straight from the file, then filtered to that size), upright and
// 8 bits a channel; a null picture, with `why` when the file is no regular
// one or cannot be opened. `damage` takes what the reader said of a damaged
// file.
QImage decode(const QString& path, const QList<Output*>& outputs, QSize& sourceSize, QString& why, QString& damage)
{
    PictureFile file(path);
    if (!file.isOpen()) {
        why = file.why();
        return {};
    }
    const ReaderNotes notes;
    QImageReader& reader = file.reader();
    reader.setAutoTransform(true);
    const QSize wanted = decodeSize(reader, outputs, sourceSize);
    const bool png = reader.format() == "png"; // known only before the read
    QImage image = wanted.isValid() ? leanDecode(reader, path, wanted) : QImage();
    if (!image.isNull()) {
        image = ExifOrientation::applied(LanczosScale::scaled(image, wanted), reader.transformation());
    } else if (wanted.isValid() && reader.format() == "jpeg"
               && !(image = ScaledJpeg::readScaled(file.descriptor(), decodeDenominator(reader.size(), wanted), wanted,
                                                   qint64(reader.allocationLimit()) << 20)).isNull()) {
        image = ExifOrientation::applied(image, reader.transformation());
    } else {
        if (wanted.isValid() && reader.format() == "jpeg") {
            // What ScaledJpeg does not read (damage, other colour spaces) at
            // the same reduction: Qt's reader divides the stored size by the
            // scaled size to choose it.
            const QSize stored = reader.size();
            const int d = decodeDenominator(stored, wanted);
            if (d > 1)
                reader.setScaledSize(QSize(stored.width() / d, stored.height() / d));
        }
        image = reader.read();
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        if (wanted.isValid() && !image.isNull())
            image = LanczosScale::scaled(image, turned ? wanted.transposed() : wanted);
    }
    if (!sourceSize.isValid())
        sourceSize = image.size();
    if (png) {
        // Qt's PNG reader leaves the camera's orientation to us.
        const auto t = ExifOrientation::transformation(ExifOrientation::ofPng(path));
        image = ExifOrientation::applied(image, t);
        if (t.testFlag(QImageIOHandler::TransformationRotate90))
            sourceSize.transpose();
    }
    toEightBits(image);
    damage = notes.words().join(QStringLiteral("; "));
    return image;
}

// The outputs of an element: its picture, then its thumbnail.
std::array<Output, 2> outputsOf(const Input& in, Item& item)
{
    return {Output{kPicts, in.params[kPictW], in.params[kPictH], in.params[kPictFactor], &item.pictAttrs, &item.pict, {}},
            Output{kThumbs, in.params[kThumbW], in.params[kThumbH], in.params[kThumbFactor], &item.thumbAttrs,
                   &item.thumb, {}}};
}

// The settings an output is made with, for its recipe.
QString outputSettings(const Output& o, const QString& file)
{
    return QStringLiteral("%1 %2x%3@%4 %5").arg(o.sub).arg(o.width).arg(o.height).arg(o.factor).arg(file);
}

void makeItem(const Run& run, int i, Item& item, GalleryPictures& pictures)
{
    const Input& in = run.in;
    const QString path = in.files[i].path();
    const QFileInfo info(path);
    std::array<Output, 2> outputs = outputsOf(in, item);
    QList<Output*> needed;
    for (Output& o : outputs) {
        const QString rel = o.sub + QLatin1Char('/') + item.pictFile;
        item.reason = run.refusal(rel);
        if (!item.reason.isEmpty())
            return;
        o.recipe = GalleryManifest::recipe(info, outputSettings(o, item.pictFile));
        if (const auto entry = run.unchanged(rel, o.recipe)) {
            // Nothing changed since it was written: nothing to decode or encode.
            *o.css = entry->css;
            *o.attrs = GalleryPictureSize::sizeAttributes(entry->css);
            item.org = entry->source;
            item.written.append({rel, *entry});
        } else {
            needed.append(&o);
        }
    }
    if (!needed.isEmpty()) {
        QString why;
        const QImage image = decode(path, needed, item.org, why, item.damage);
        if (image.isNull()) {
            item.reason = why.isEmpty() ? Localisation::Txt_GalNonLisible() : why;
            return;
        }
        for (Output* o : needed) {
            *o->attrs = pictures.SauvImg(image, o->width, o->height, qint16(o->factor),
                                         FolderItem(run.path(o->sub)), item.pictFile, in.update);
            *o->css = QSize(pictures.TabTaillSauvImg[0], pictures.TabTaillSauvImg[1]);
            if (o->attrs->isEmpty()) {
                item.reason = notWritten(pictures.lastWriteFailure);
                return;
            }
            const QString rel = o->sub + QLatin1Char('/') + item.pictFile;
            item.written.append({rel, run.stamp(rel, o->recipe, *o->css, item.org)});
        }
    }
    if (in.originals) {
        const QString rel = kOrgs + QLatin1Char('/') + item.orgFile;
        const QString recipe = GalleryManifest::recipe(info, kOrgs);
        item.reason = run.refusal(rel);
        if (!item.reason.isEmpty())
            return;
        QString why;
        if (const auto entry = run.unchanged(rel, recipe)) {
            item.written.append({rel, *entry});
        } else if (copyOriginal(run, path, rel, why)) {
            item.written.append({rel, run.stamp(rel, recipe)});
        } else {
            item.reason = notWritten(why);
            return;
        }
    }
    QDateTime when = in.creationDate ? info.birthTime() : QDateTime();
    if (!when.isValid())
        when = info.lastModified();
    item.date = when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    item.ok = true;
}

// The memory the decodes in flight may take together, so that the peak
// follows this bound and the number of workers, never the number of photos.
constexpr qint64 kDecodeBudget = qint64(224) << 20;

// The elements still to do, largest first. A worker takes the largest one
// whose decode fits in what the others leave of the budget, so the long
// pictures start first and no tail is left, while the small ones fill the
// other cores; one element always runs, however large.
class WorkQueue {
public:
    explicit WorkQueue(const QList<Item>& items)
    {
        for (int i = 0; i < items.size(); ++i)
            m_todo.push_back({i, qMin(kDecodeBudget, items[i].decodeCost)});
        std::stable_sort(m_todo.begin(), m_todo.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
    }
    struct Job {
        int index = -1; // -1: nothing left
        qint64 cost = 0;
    };
    Job take(const std::atomic<bool>& stop)
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            if (m_todo.empty() || stop)
                return {};
            const auto fits = std::find_if(m_todo.begin(), m_todo.end(),
                                           [&](const Job& j) { return m_used == 0 || m_used + j.cost <= kDecodeBudget; });
            if (fits != m_todo.end()) {
                const Job job = *fits;
                m_todo.erase(fits);
                m_used += job.cost;
                return job;
            }
            m_freed.wait(lock);
        }
    }
    void done(const Job& job)
    {
        {
            std::lock_guard lock(m_mutex);
            m_used -= job.cost;
        }
        m_freed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    std::vector<Job> m_todo;
    qint64 m_used = 0;
};

// The per-picture work on one thread per core; each worker owns its picture
// writer, so their working storage never meets.
void makeItems(const Run& run, QList<Item>& items, NameMemory& memory, const std::atomic<bool>& stop,
               std::atomic<qint16>& progress)
{
    WorkQueue queue(items);
    // A decode's large buffers go straight back to the system when freed:
    // kept in the allocator's per-thread pools they would add up over the
    // photos instead of staying within the budget. The smaller ones stay
    // up to 32 MiB a pool, not to be faulted in again photo after photo
    // (a tenth of the run's time went to the kernel). The workers share one
    // pool: a pool of its own for each worker kept what it had freed, which
    // added a pool's worth a core to the peak (585 MB on 15 cores for 640
    // photos at @2x, 317 MB with one pool, at 2 % of the time).
    static const bool mapped = mallopt(M_MMAP_THRESHOLD, 8 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 32 << 20) == 1
        && mallopt(M_ARENA_MAX, 1) == 1;
    Q_UNUSED(mapped);
    const auto work = [&] {
        GalleryPictures pictures(memory);
        pictures.generationRunning = [] { return true; };
        pictures.beforeWrite = [&run] { run.journal.beforeWrite(); };
        for (WorkQueue::Job job = queue.take(stop); job.index >= 0; job = queue.take(stop)) {
            makeItem(run, job.index, items[job.index], pictures);
            queue.done(job);
            ++progress;
        }
    };
    const int count = int(qBound<qsizetype>(1, qsizetype(Platform::usableCores()), items.size()));
    std::vector<std::thread> workers;
    for (int k = 1; k < count; ++k)
        workers.emplace_back(work);
    work();
    for (std::thread& w : workers)
        w.join();
}

QString number(qint64 n) { return QString::number(n); }

// The values every page has; `up` is "" on index pages, "../" on picture pages.
Values pageValues(const Input& in, const QString& up, int pictures, int pages, int pageNumber)
{
    Values v;
    addMarkerRemovals(v);
    v.insert(QStringLiteral("galtitle"), htmlEscape(in.title));
    v.insert(QStringLiteral("lang"), htmlEscape(Localisation::currentLanguage()));
    v.insert(QStringLiteral("anxurl"), up + kAnx + QLatin1Char('/'));
    v.insert(QStringLiteral("homeurl"), up + indexPageName(1));
    v.insert(QStringLiteral("pictcount"), number(pictures));
    v.insert(QStringLiteral("indexcount"), number(pages));
    v.insert(QStringLiteral("indexnum"), number(pageNumber));
    return v;
}

// An alt text that says which picture it is, not what its caption shows
// beside it: "Picture 3 of 12".
QString altText(const QString& text, int number, int count)
{
    return htmlEscape(Fncts::FracTexte(text, 1) + QString::number(number) + Fncts::FracTexte(text, 2)
                      + QString::number(count) + Fncts::FracTexte(text, 3));
}

QString off(bool nowhere) { return nowhere ? QStringLiteral("off") : QString(); }

QString pageUrl(const Item& item) { return urlSegment(item.base + QStringLiteral(".html")); }

qint32 listSize(const Input& in, const QList<const Item*>& shown)
{
    const bool horizontal = in.type.compare(QLatin1String("ListH"), Qt::CaseInsensitive) == 0;
    qint32 widest = 0;
    for (const Item* item : shown)
        widest = qMax(widest, horizontal ? item->thumb.height() : item->thumb.width());
    const QString add = TemplateText::directiveValue(in.index.TxtGdeb, TemplateTags::kListAadd);
    // A template may add any 32-bit number: the sum is kept within its range.
    return qint32(qBound<qint64>(qint64(std::numeric_limits<qint32>::min()),
                                 qint64(widest) + GallerySettings::leadingNumber(add),
                                 qint64(std::numeric_limits<qint32>::max())));
}

QString indexPage(const Input& in, const QList<const Item*>& shown, const Grid& grid, int page, int pages)
{
    Values v = pageValues(in, QString(), int(shown.size()), pages, page);
    v.insert(QStringLiteral("indexprvurl"), indexPageName(qMax(1, page - 1)));
    v.insert(QStringLiteral("indexnxturl"), indexPageName(qMin(pages, page + 1)));
    v.insert(QStringLiteral("indexprvoff"), off(page == 1));
    v.insert(QStringLiteral("indexnxtoff"), off(page == pages));
    v.insert(QStringLiteral("listsize"), number(listSize(in, shown)));

    QString text = fill(in.index.TxtGdeb, v);
    const int first = (page - 1) * grid.perPage();
    const int end = qMin<int>(int(shown.size()), first + grid.perPage());
    for (int rowStart = first; rowStart < end; rowStart += grid.columns) {
        text += fill(in.index.TxtLdeb, v);
        for (int i = rowStart; i < qMin(end, rowStart + grid.columns); ++i) {
            const Item& item = *shown[i];
            Values cell = v;
            const QString thumbUrl = kThumbs + QLatin1Char('/') + urlSegment(item.pictFile);
            const QString caption = htmlEscape(item.thumbCaption);
            cell.insert(QStringLiteral("pictnum"), number(i + 1));
            cell.insert(QStringLiteral("pageurl"), kPages + QLatin1Char('/') + pageUrl(item));
            cell.insert(QStringLiteral("thumbimg"),
                        QStringLiteral("src=\"%1\" alt=\"%2\"")
                                .arg(thumbUrl, altText(Localisation::Txt_GalAltVignette(), i + 1, int(shown.size())))
                            + item.thumbAttrs);
            cell.insert(QStringLiteral("thumbcaption"), caption);
            cell.insert(QStringLiteral("thumbw"), number(item.thumb.width()));
            cell.insert(QStringLiteral("thumbh"), number(item.thumb.height()));
            cell.insert(QStringLiteral("framew"), number(in.variableFrame ? item.thumb.width() : in.params[kThumbW]));
            cell.insert(QStringLiteral("frameh"), number(in.variableFrame ? item.thumb.height() : in.params[kThumbH]));
            text += fill(in.index.TxtLign, cell);
        }
        text += fill(in.index.TxtLfin, v);
    }
    return text + fill(in.index.TxtGfin, v);
}

QString picturePage(const Input& in, const QList<const Item*>& shown, const Grid& grid, int i, int pages)
{
    const Item& item = *shown[i];
    const int page = indexOf(i, grid);
    const int last = int(shown.size()) - 1;
    Values v = pageValues(in, QStringLiteral("../"), int(shown.size()), pages, page);
    const QString pict = QStringLiteral("../") + kPicts + QLatin1Char('/') + urlSegment(item.pictFile);
    const QString caption = htmlEscape(item.pictCaption);
    v.insert(QStringLiteral("pictnum"), number(i + 1));
    v.insert(QStringLiteral("pictcaption"), caption);
    v.insert(QStringLiteral("pictimg"),
             QStringLiteral("src=\"%1\" alt=\"%2\"").arg(pict, altText(Localisation::Txt_GalAltImage(), i + 1, last + 1))
                 + item.pictAttrs);
    v.insert(QStringLiteral("pictw"), number(item.pict.width()));
    v.insert(QStringLiteral("picth"), number(item.pict.height()));
    v.insert(QStringLiteral("orgurl"), item.orgFile.isEmpty()
                                           ? pict
                                           : QStringLiteral("../") + kOrgs + QLatin1Char('/') + urlSegment(item.orgFile));
    v.insert(QStringLiteral("orgw"), number(item.org.width()));
    v.insert(QStringLiteral("orgh"), number(item.org.height()));
    v.insert(QStringLiteral("pictdate"), htmlEscape(item.date));
    v.insert(QStringLiteral("pictprvurl"), pageUrl(*shown[qMax(0, i - 1)]));
    v.insert(QStringLiteral("pictnxturl"), pageUrl(*shown[qMin(last, i + 1)]));
    v.insert(QStringLiteral("pictprvoff"), off(i == 0));
    v.insert(QStringLiteral("pictnxtoff"), off(i == last));
    v.insert(QStringLiteral("indexurl"), QStringLiteral("../") + indexPageName(page));
    return fill(in.page, v);
}

// Update mode: removes the files an earlier run wrote that this run did not
// write again, while they are as it wrote them; gives the ones left (the
// user's since, or behind a link), each with why. Nothing the record does
// not list is touched.
QStringList cleanUp(const Run& run, const QSet<QString>& now)
{
    QStringList left;
    for (auto it = run.old.files.cbegin(); it != run.old.files.cend(); ++it) {
        if (now.contains(it.key()))
            continue;
        int error = 0;
        switch (GalleryManifest::remove(run.root(), it.key(), it.value(), &error)) {
        case Platform::Removal::Removed:
        case Platform::Removal::Missing:
            break;
        case Platform::Removal::ThroughLink:
            left << reasonText(it.key(), Localisation::Txt_GalFichLien());
            break;
        case Platform::Removal::Kept:
            left << reasonText(it.key(), Localisation::Txt_GalFichModifie());
            break;
        case Platform::Removal::Failed:
            left << reasonText(it.key(), QString::fromLocal8Bit(std::strerror(error)));
            break;
        }
    }
    return left;
}

// The memory the decode of the element at `path` takes, from its header: a
// JPEG's picture at its reduction where it is kept whole and the filter's
// two pictures, plus, for a progressive one, its coefficients, which libjpeg
// keeps whole whatever size it decodes at (the lean reader's own working
// memory where it reads the file); other formats decode whole, at up to 8
// bytes a pixel.
qint64 decodeCost(const QString& path, const QList<Output*>& outputs)
{
    PictureFile file(path);
    if (!file.isOpen())
        return 0; // nothing will be decoded
    QImageReader& reader = file.reader();
    QSize upright;
    const QSize wanted = decodeSize(reader, outputs, upright);
    const QSize size = reader.size();
    const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    if (reader.format() != "jpeg")
        return pixels * 8;
    const bool progressive = ProgressiveJpeg::isProgressive(path);
    const int lean = progressive ? leanDenominator(size, wanted) : 1;
    const int d = lean > 1 || !wanted.isValid() ? lean : decodeDenominator(size, wanted);
    // The filter's pass across (the target's width, the decode's height) and its result.
    const qint64 filter = wanted.isValid()
        ? (qint64(wanted.width()) * (size.height() / d + 1) + qint64(wanted.width()) * wanted.height()) * 4 : 0;
    if (lean > 1) {
        if (const qint64 bytes = ProgressiveJpeg::workingBytes(path, lean); bytes > 0)
            return bytes + filter;
    }
    // A progressive file's coefficients libjpeg keeps whole, about 4 bytes a
    // pixel at the usual sampling. A colour picture goes into the filter as
    // it is decoded (ScaledJpeg), so it is never whole; a grey one is, and
    // so is one Qt's reader reads (damage, CMYK), which this takes as rare.
    const bool streamed = wanted.isValid() && reader.imageFormat() == QImage::Format_RGB32;
    return (streamed ? 0 : pixels / (qint64(d) * d) * 4) + (progressive ? pixels * 4 : 0) + filter;
}

// The longest name a file of the gallery may take, in bytes.
int nameLimit(const QDir& gallery)
{
    const long limit = ::pathconf(QFile::encodeName(gallery.path()).constData(), _PC_NAME_MAX);
    return limit > 0 ? int(qMin<long>(limit, 1024)) : 255;
}

// The generated names: base, picture file and captions of every element.
void nameItems(const Input& in, QList<Item>& items, const QDir& gallery)
{
    QStringList wanted;
    int longestExtension = int(QByteArrayLiteral(".html").size());
    for (int i = 0; i < items.size(); ++i) {
        wanted << formattedName(in.params[kFileName], in.purged.value(i), i + 1);
        if (in.originals)
            longestExtension = qMax(longestExtension, int(in.files[i].name().section(QLatin1Char('.'), -1).toUtf8().size()) + 1);
    }
    const QStringList bases = fileBases(wanted, nameLimit(gallery) - longestExtension);
    for (int i = 0; i < items.size(); ++i) {
        const QString display = QFileInfo(in.files[i].name()).completeBaseName();
        items[i].base = bases[i];
        items[i].pictFile = bases[i] + pictureExtension(in.files[i].name());
        if (in.originals)
            items[i].orgFile = bases[i] + QLatin1Char('.') + QFileInfo(in.files[i].name()).suffix().toLower();
        items[i].thumbCaption = formattedName(in.params[kThumbCaption], display, i + 1);
        items[i].pictCaption = formattedName(in.params[kPictCaption], display, i + 1);
        std::array<Output, 2> outputs = outputsOf(in, items[i]);
        items[i].decodeCost = decodeCost(in.files[i].path(), {&outputs[0], &outputs[1]});
    }
}

// Lets the name memory know only the files this program wrote: the user's
// own never take another letter case.
void rememberOwnNames(const Run& run, NameMemory& memory)
{
    for (const QString& sub : {kAnx, kPages, kThumbs, kPicts, kOrgs}) {
        QStringList own;
        for (const QString& name : QDir(run.path(sub)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                 | QDir::NoDotAndDotDot)) {
            const QString rel = sub + QLatin1Char('/') + name;
            const auto entry = run.old.files.constFind(rel);
            if (entry != run.old.files.cend()
                && GalleryManifest::stateOf(run.root(), rel, *entry) == GalleryManifest::State::Ours)
                own << name;
        }
        memory.remember(FolderItem(run.path(sub)), own);
    }
}

// What the journal lists: the earlier run's files that are still its own,
// and every file this run may write, pending (the earlier run's among them
// too: once rewritten, their stamps no longer tell them).
GalleryManifest::Manifest planned(const Run& run, const QList<Item>& items, const Grid& grid)
{
    GalleryManifest::Manifest m;
    m.found = true;
    for (auto it = run.old.files.cbegin(); it != run.old.files.cend(); ++it) {
        if (GalleryManifest::stateOf(run.root(), it.key(), it.value()) == GalleryManifest::State::Ours)
            m.files.insert(it.key(), it.value());
    }
    const auto plan = [&](const QString& rel) {
        if (const auto it = m.files.find(rel); it != m.files.end())
            it->pending = true;
        else if (run.refusal(rel).isEmpty())
            m.files[rel].pending = true;
    };
    for (const Item& item : items) {
        for (const QString& sub : {kThumbs, kPicts})
            plan(sub + QLatin1Char('/') + item.pictFile);
        if (!item.orgFile.isEmpty())
            plan(kOrgs + QLatin1Char('/') + item.orgFile);
        plan(kPages + QLatin1Char('/') + item.base + QStringLiteral(".html"));
    }
    for (int page = 1; page <= indexCount(int(items.size()), grid); ++page)
        plan(indexPageName(page));
    if (!run.in.css.isEmpty())
        plan(kAnx + QStringLiteral("/styl_gal.css"));
    for (const auto& [name, picture] : run.in.annexes) {
        if (!picture.isNull())
            plan(kAnx + QLatin1Char('/') + name);
    }
    return m;
}

} // namespace

QList<std::pair<QString, QImage>> annexes(const TemplateLoad::NavPictures& p, const QString& type)
{
    const bool vertical = TemplateLoad::isType(type, QLatin1String("ListV"));
    return {{QStringLiteral("ImgPrv.png"), p.prv}, {QStringLiteral("ImgNxt.png"), p.nxt},
            {QStringLiteral("ImgGal.png"), p.gal}, {QStringLiteral("ImgZum.png"), p.zum},
            {QStringLiteral("ImgHom.png"), p.hom}, {QStringLiteral("ImgMdw.png"), p.mdw},
            {vertical ? QStringLiteral("ImgDwn.png") : QStringLiteral("ImgRht.png"), p.fin},
            {vertical ? QStringLiteral("ImgUpw.png") : QStringLiteral("ImgLft.png"), p.deb}};
}

QString folderFault(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return Localisation::Txt_GalDossLien();
    if (!info.exists())
        return {};
    if (!info.isDir())
        return qt_error_string(ENOTDIR);
    // Asked with the rights the writes will have, not the real user's.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return qt_error_string(errno);
    return {};
}

bool isDirectChild(const FolderItem& gallery, const FolderItem& destination)
{
    const QString name = gallery.name();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')))
        return false;
    const QString parent = QFileInfo(gallery.parent().path()).canonicalFilePath();
    return !parent.isEmpty() && parent == QFileInfo(destination.path()).canonicalFilePath();
}

Result generate(const Input& in, NameMemory& memory, const std::atomic<bool>& stop, std::atomic<qint16>& progress)
{
    Result result;
    const QDir gallery(in.gallery.path());
    if (const QString fault = makeFolders(gallery, in.originals); !fault.isEmpty()) {
        result.folderFailed = true;
        result.failed << fault;
        return result;
    }
    Journal journal(gallery.path());
    const Run run{in, gallery, GalleryManifest::read(gallery.path()), journal};
    rememberOwnNames(run, memory);
    GalleryManifest::Manifest record;
    record.found = true;
    const auto own = [&](const QString& rel, const GalleryManifest::Entry& entry) { record.files.insert(rel, entry); };

    QList<Item> items(in.files.size());
    nameItems(in, items, gallery);
    const Grid grid = gridFor(in.type, in.params[kRows], in.params[kColumns]);
    journal.plan(planned(run, items, grid));
    ReaderNotes::listen();
    makeItems(run, items, memory, stop, progress);
    for (Item& item : items) {
        for (const auto& [rel, entry] : item.written) {
            if (item.ok)
                own(rel, entry);
            else
                run.remove(rel, entry); // ours, and of a picture left out
        }
    }
    if (stop) {
        // What is on disk now: this run's files and the earlier run's.
        for (auto it = run.old.files.cbegin(); it != run.old.files.cend(); ++it) {
            if (!record.files.contains(it.key())
                && GalleryManifest::stateOf(run.root(), it.key(), it.value()) == GalleryManifest::State::Ours)
                own(it.key(), it.value());
        }
        GalleryManifest::write(gallery.path(), record);
        result.stopped = true;
        return result;
    }

    QList<const Item*> shown;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].ok)
            shown.append(&items[i]);
        else
            result.failed.append(reasonText(in.files[i].name(), items[i].reason));
        if (items[i].ok && !items[i].damage.isEmpty())
            result.damaged.append(
                reasonText(in.files[i].name(), Fncts::filledText(Localisation::Txt_GalEndommage(), items[i].damage)));
    }
    // A text file is written where the record allows; "" when it was, else why not.
    const auto writeText = [&](const QString& text, const QString& sub, const QString& name) {
        const QString rel = sub.isEmpty() ? name : sub + QLatin1Char('/') + name;
        const QString refused = record.files.contains(rel) ? QString() : run.refusal(rel);
        if (!refused.isEmpty())
            return refused;
        if (GalleryText::LireTxt(FolderItem(run.path(rel))) != GalleryText::asWritten(text))
            journal.beforeWrite();
        QString why;
        if (GalleryText::SauvTxt(text, FolderItem(run.path(sub)), name, memory, &why))
            return notWritten(why);
        own(rel, run.stamp(rel));
        return QString();
    };
    // A picture whose page cannot be written leaves every page, so the pages
    // are made again without it until each one was written.
    for (bool again = true; again;) {
        again = false;
        const int pages = indexCount(int(shown.size()), grid);
        for (int i = 0; i < shown.size(); ++i) {
            const QString name = shown[i]->base + QStringLiteral(".html");
            const QString reason = writeText(picturePage(in, shown, grid, i, pages), kPages, name);
            if (reason.isEmpty())
                continue;
            const Item* item = shown.takeAt(i);
            result.failed.append(reasonText(in.files[int(item - items.constData())].name(), reason));
            for (const auto& [rel, entry] : item->written) {
                record.files.remove(rel);
                run.remove(rel, entry);
            }
            again = true;
            break;
        }
    }
    result.written = int(shown.size());
    const int pages = indexCount(int(shown.size()), grid);
    for (int page = 1; page <= pages; ++page) {
        const QString reason = writeText(indexPage(in, shown, grid, page, pages), QString(), indexPageName(page));
        if (!reason.isEmpty())
            result.failed.append(reasonText(indexPageName(page), reason));
    }
    const QString css = QStringLiteral("styl_gal.css");
    if (!in.css.isEmpty()) {
        const QString reason = writeText(in.css, kAnx, css);
        if (!reason.isEmpty())
            result.failed.append(reasonText(css, reason));
    }
    GalleryPictures pictures(memory);
    pictures.generationRunning = [] { return true; };
    pictures.beforeWrite = [&journal] { journal.beforeWrite(); };
    const FolderItem anx(run.path(kAnx));
    for (const auto& [name, picture] : in.annexes) {
        if (picture.isNull())
            continue;
        const QString rel = kAnx + QLatin1Char('/') + name;
        const QString refused = run.refusal(rel);
        if (!refused.isEmpty())
            result.failed.append(reasonText(name, refused));
        else if (pictures.SauvImg(picture, 0, 0, 0, anx, name, true).isEmpty())
            result.failed.append(reasonText(name, notWritten(pictures.lastWriteFailure)));
        else
            own(rel, run.stamp(rel));
    }
    if (in.update)
        result.failed += cleanUp(run, QSet<QString>(record.files.keyBegin(), record.files.keyEnd()));
    if (!GalleryManifest::write(gallery.path(), record))
        result.failed.append(reasonText(GalleryManifest::kFileName, Localisation::Txt_GalNonEcrit()));
    return result;
}

} // namespace GalleryGeneration
