#include "gallery/generation/gallery_generator.h"

#include "gallery/generation/gallery_plan.h"
#include "gallery/templates/gallery_pictures.h"
#include "gallery/templates/template_tags.h"
#include "gallery/model/gallery_text_files.h"
#include "gallery/model/name_memory.h"
#include "gallery/model/settings_limits.h"
#include "shared/file_replace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

#include <thread>
#include <vector>

namespace GalleryGeneration {

using namespace GalleryPlan;

namespace {

// What the workers made of one element.
struct Item {
    bool ok = false;
    QString base;              // the generated files' name, without extension
    QString pictFile;          // the picture's and the thumbnail's file name
    QString orgFile;           // the original's file name, "" without originals
    QString thumbCaption, pictCaption;
    QString thumbAttrs, pictAttrs; // ` width="W" height="H`
    QSize thumb, pict, org;    // CSS pixels, and the source's pixels
    QString date;
    QString why;               // the system's reason for a file not written
};

// A file that could not be written, with the system's reason where there is one.
QString failure(const QString& name, const QString& why)
{
    return why.isEmpty() ? name : name + QStringLiteral(" (") + why + QLatin1Char(')');
}

bool isRealFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// The folders of the gallery, made when missing; false when one cannot be
// made or is a link (writing through it would leave the gallery folder).
bool makeFolders(const QDir& gallery, bool originals)
{
    if (!gallery.mkpath(QStringLiteral(".")) || !isRealFolder(gallery.path()))
        return false;
    for (const QString& sub : {kAnx, kPages, kThumbs, kPicts, kOrgs}) {
        if (sub == kOrgs && !originals)
            continue;
        if (!gallery.mkpath(sub) || !isRealFolder(gallery.filePath(sub)))
            return false;
    }
    return true;
}

bool sameBytes(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (QFileInfo(a).size() != QFileInfo(b).size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    }
    return true;
}

// Copies the original unless the copy there already holds its bytes; false,
// with the system's reason in `why`, when it could not.
bool copyOriginal(const QString& source, const QString& target, QString& why)
{
    const QFileInfo existing(target);
    if (existing.isFile() && !existing.isSymLink() && sameBytes(source, target))
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString();
        return false;
    }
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

// Decodes the element once, JPEGs at the reduced size the picture needs.
QImage decode(const QString& path, const Input& in, QSize& sourceSize)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    sourceSize = turned ? stored.transposed() : stored;
    if (stored.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize target = GalleryPictureSize::targetSize(sourceSize, in.params[kPictW], in.params[kPictH],
                                                            qint16(in.params[kPictFactor]));
        if (target.width() < sourceSize.width())
            reader.setScaledSize(turned ? target.transposed() : target);
    }
    const QImage image = reader.read();
    if (!stored.isValid())
        sourceSize = image.size();
    return image;
}

void makeItem(const Input& in, int i, Item& item, GalleryPictures& pictures, const QDir& gallery)
{
    const QString path = in.files[i].path();
    const QFileInfo info(path);
    QSize source;
    const QImage image = decode(path, in, source);
    if (image.isNull())
        return;
    const auto save = [&](const QString& sub, qint32 w, qint32 h, qint32 factor, QSize& css) {
        const QString attrs = pictures.SauvImg(image, w, h, qint16(factor), FolderItem(gallery.filePath(sub)),
                                               item.pictFile, in.update);
        css = QSize(pictures.TabTaillSauvImg[0], pictures.TabTaillSauvImg[1]);
        return attrs;
    };
    item.pictAttrs = save(kPicts, in.params[kPictW], in.params[kPictH], in.params[kPictFactor], item.pict);
    if (item.pictAttrs.isEmpty()) {
        item.why = pictures.lastWriteFailure;
        return;
    }
    item.thumbAttrs = save(kThumbs, in.params[kThumbW], in.params[kThumbH], in.params[kThumbFactor], item.thumb);
    if (item.thumbAttrs.isEmpty()) {
        item.why = pictures.lastWriteFailure;
        return;
    }
    if (in.originals) {
        item.orgFile = item.base + QLatin1Char('.') + info.suffix().toLower();
        if (!copyOriginal(path, gallery.filePath(kOrgs + QLatin1Char('/') + item.orgFile), item.why))
            return;
    }
    item.org = source;
    QDateTime when = in.creationDate ? info.birthTime() : QDateTime();
    if (!when.isValid())
        when = info.lastModified();
    item.date = when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    item.ok = true;
}

// The per-picture work on one thread per core; each worker owns its
// picture writer, so their working storage never meets.
void makeItems(const Input& in, QList<Item>& items, NameMemory& memory, const std::atomic<bool>& stop,
               std::atomic<qint32>& progress, const QDir& gallery)
{
    std::atomic<int> next{0};
    const auto work = [&] {
        GalleryPictures pictures(memory);
        pictures.generationRunning = [] { return true; };
        for (int i = next++; i < items.size() && !stop; i = next++) {
            makeItem(in, i, items[i], pictures, gallery);
            ++progress;
        }
    };
    const int count = int(qBound<qsizetype>(1, std::thread::hardware_concurrency(), items.size()));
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
    v.insert(QStringLiteral("anxurl"), up + kAnx + QLatin1Char('/'));
    v.insert(QStringLiteral("homeurl"), up + indexPageName(1));
    v.insert(QStringLiteral("pictcount"), number(pictures));
    v.insert(QStringLiteral("indexcount"), number(pages));
    v.insert(QStringLiteral("indexnum"), number(pageNumber));
    return v;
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
    return widest + GallerySettings::leadingNumber(add);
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
                        QStringLiteral("src=\"%1\" alt=\"%2\"").arg(thumbUrl, caption) + item.thumbAttrs);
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
    v.insert(QStringLiteral("pictimg"), QStringLiteral("src=\"%1\" alt=\"%2\"").arg(pict, caption) + item.pictAttrs);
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

// Update mode: removes from the five sub-folders the regular files this run
// did not write, and the index pages beyond the new count. Links and
// folders are never touched, nor anything else in the gallery folder.
void cleanUp(const QDir& gallery, const QHash<QString, QSet<QString>>& kept)
{
    static const QRegularExpression indexPage(QStringLiteral("^index_\\d+\\.html$"));
    const auto sweep = [&](const QString& folder, const QSet<QString>& keep, bool indexOnly) {
        const QDir dir(folder);
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (f.isSymLink() || !f.isFile() || keep.contains(f.fileName()))
                continue;
            if (!indexOnly || indexPage.match(f.fileName()).hasMatch())
                QFile::remove(f.filePath());
        }
    };
    for (const QString& sub : {kAnx, kPages, kThumbs, kPicts, kOrgs}) {
        if (isRealFolder(gallery.filePath(sub)))
            sweep(gallery.filePath(sub), kept.value(sub), false);
    }
    sweep(gallery.path(), kept.value(QString()), true);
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

bool isDirectChild(const FolderItem& gallery, const FolderItem& destination)
{
    const QString name = gallery.name();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')))
        return false;
    const QString parent = QFileInfo(gallery.parent().path()).canonicalFilePath();
    return !parent.isEmpty() && parent == QFileInfo(destination.path()).canonicalFilePath();
}

Result generate(const Input& in, NameMemory& memory, const std::atomic<bool>& stop, std::atomic<qint32>& progress)
{
    Result result;
    const QDir gallery(in.gallery.path());
    if (!makeFolders(gallery, in.originals)) {
        result.folderFailed = true;
        return result;
    }
    for (const QString& sub : {kAnx, kPages, kThumbs, kPicts, kOrgs})
        memory.MemEltsDoss(FolderItem(gallery.filePath(sub)), QString());

    QList<Item> items(in.files.size());
    for (int i = 0; i < items.size(); ++i) {
        const QString display = QFileInfo(in.files[i].name()).completeBaseName();
        items[i].base = formattedName(in.params[kFileName], in.purged.value(i), i + 1);
        items[i].pictFile = items[i].base + pictureExtension(in.files[i].name());
        items[i].thumbCaption = formattedName(in.params[kThumbCaption], display, i + 1);
        items[i].pictCaption = formattedName(in.params[kPictCaption], display, i + 1);
    }
    makeItems(in, items, memory, stop, progress, gallery);
    if (stop) {
        result.stopped = true;
        return result;
    }

    QHash<QString, QSet<QString>> kept;
    QList<const Item*> shown;
    for (int i = 0; i < items.size(); ++i) {
        if (!items[i].ok) {
            result.failed.append(failure(in.files[i].name(), items[i].why));
            continue;
        }
        shown.append(&items[i]);
        kept[kThumbs].insert(items[i].pictFile);
        kept[kPicts].insert(items[i].pictFile);
        kept[kOrgs].insert(items[i].orgFile);
    }
    result.written = int(shown.size());
    const Grid grid = gridFor(in.type, in.params[kRows], in.params[kColumns]);
    const int pages = indexCount(int(shown.size()), grid);
    const auto saveText = [&](const QString& text, const FolderItem& folder, const QString& name) {
        QString why;
        if (GalleryText::SauvTxt(text, folder, name, memory, &why))
            result.failed.append(failure(name, why));
    };
    const FolderItem pagesFolder(gallery.filePath(kPages));
    for (int i = 0; i < shown.size(); ++i) {
        const QString name = shown[i]->base + QStringLiteral(".html");
        kept[kPages].insert(name);
        saveText(picturePage(in, shown, grid, i, pages), pagesFolder, name);
    }
    for (int page = 1; page <= pages; ++page) {
        kept[QString()].insert(indexPageName(page));
        saveText(indexPage(in, shown, grid, page, pages), in.gallery, indexPageName(page));
    }
    const FolderItem anx(gallery.filePath(kAnx));
    const QString css = QStringLiteral("styl_gal.css");
    if (!in.css.isEmpty()) {
        kept[kAnx].insert(css);
        saveText(in.css, anx, css);
    }
    GalleryPictures pictures(memory);
    pictures.generationRunning = [] { return true; };
    for (const auto& [name, picture] : in.annexes) {
        if (picture.isNull())
            continue;
        kept[kAnx].insert(name);
        if (pictures.SauvImg(picture, 0, 0, 0, anx, name, true).isEmpty())
            result.failed.append(failure(name, pictures.lastWriteFailure));
    }
    if (in.update)
        cleanUp(gallery, kept);
    return result;
}

} // namespace GalleryGeneration
