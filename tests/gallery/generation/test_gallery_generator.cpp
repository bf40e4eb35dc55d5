#include "gallery/generation/gallery_generator.h"

#include "built_in_input.h"
#include "gallery/templates/template_load.h"
#include "gallery/model/gallery_names.h"
#include "gallery/model/name_memory.h"
#include "support/file_size_limit.h"
#include "support/temp_tree.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

using namespace GalleryGeneration;

namespace {

class GalleryGeneratorTest : public ::testing::Test {
protected:
    // `count` pictures, alternately landscape 640×480 and portrait 300×400.
    void addPictures(int count, const QString& prefix = QStringLiteral("photo "))
    {
        for (int i = 0; i < count; ++i)
            addPicture(QStringLiteral("%1%2.jpg").arg(prefix).arg(i + 1, 2, 10, QLatin1Char('0')),
                       i % 2 ? QSize(300, 400) : QSize(640, 480), Qt::GlobalColor(Qt::red + i % 10));
    }
    void addPicture(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = tree.folder(QStringLiteral("src")) + QLatin1Char('/') + name;
        ASSERT_TRUE(image.save(path, "JPEG"));
        files << FolderItem(path);
        purged << GalleryNames::webSafe(QFileInfo(name).completeBaseName(), true);
    }
    Input input(int templateRow)
    {
        Input in = builtInInput(templateRow);
        in.gallery = FolderItem(tree.path(QStringLiteral("dest/Trip")));
        in.title = QStringLiteral("Trip <b>&</b>");
        in.files = files;
        in.purged = purged;
        in.params = {3, 4, 200, 150, 2, 800, 600, 1, 0, 0, 1};
        return in;
    }
    Result run(const Input& in)
    {
        std::atomic<bool> stop{false};
        std::atomic<qint32> progress{-1};
        const Result r = generate(in, memory, stop, progress);
        EXPECT_EQ(progress, in.files.size() - 1);
        return r;
    }
    QString read(const QString& rel) const
    {
        QFile f(tree.path(QStringLiteral("dest/Trip/") + rel));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Every href and src of every page that points into the gallery, as a
    // path relative to the gallery folder, with the page it is on.
    QList<std::pair<QString, QString>> references() const
    {
        static const QRegularExpression ref(QStringLiteral("(?:href|src)=\"([^\"#]*)"));
        QList<std::pair<QString, QString>> out;
        const QDir gallery(tree.path(QStringLiteral("dest/Trip")));
        QDirIterator it(gallery.path(), {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString page = it.next();
            QFile f(page);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            for (const auto& m : ref.globalMatch(QString::fromUtf8(f.readAll()))) {
                if (m.captured(1).isEmpty())
                    continue;
                const QString target = QFileInfo(page).dir().filePath(QUrl::fromPercentEncoding(m.captured(1).toUtf8()));
                out.append({gallery.relativeFilePath(page), gallery.relativeFilePath(QDir::cleanPath(target))});
            }
        }
        return out;
    }
    QDateTime modified(const QString& rel) const { return QFileInfo(tree.path(QStringLiteral("dest/Trip/") + rel)).lastModified(); }

    TempTree tree;
    QList<FolderItem> files;
    QStringList purged;
    NameMemory memory;
};

TEST_F(GalleryGeneratorTest, EachBuiltInTemplateWritesAGalleryWhoseLinksResolve)
{
    addPictures(5);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        QDir(tree.path(QStringLiteral("dest"))).removeRecursively();
        const Result r = run(input(row));
        EXPECT_FALSE(r.folderFailed);
        EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(',').toStdString();
        EXPECT_EQ(r.written, 5);
        const auto refs = references();
        EXPECT_GT(refs.size(), 5 * 6);
        for (const auto& [page, target] : refs)
            EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("dest/Trip/") + target)).isFile())
                << page.toStdString() << " -> " << target.toStdString();
        // The title reaches the pages escaped, and no tag of ours is left.
        const QString index = read(QStringLiteral("index.html"));
        EXPECT_TRUE(index.contains(QStringLiteral("Trip &lt;b&gt;&amp;&lt;/b&gt;")));
        EXPECT_FALSE(index.contains(QStringLiteral("{Bvk-Soft:RowBegin}")));
        EXPECT_FALSE(read(QStringLiteral("pages/photo_03.html")).contains(QStringLiteral("{Bvk-Soft:Pict")));
    }
}

TEST_F(GalleryGeneratorTest, GridOfThreeByFourSplitsThirtyPicturesOverThreePages)
{
    addPictures(30);
    run(input(0));
    static const QRegularExpression cell(QStringLiteral("<li class=\"cell\""));
    EXPECT_EQ(read(QStringLiteral("index.html")).count(cell), 12);
    EXPECT_EQ(read(QStringLiteral("index_2.html")).count(cell), 12);
    EXPECT_EQ(read(QStringLiteral("index_3.html")).count(cell), 6);
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("dest/Trip/index_4.html"))));
    // Picture 13 is on the second page, and its page links back there.
    EXPECT_TRUE(read(QStringLiteral("index_2.html")).contains(QStringLiteral("id=\"p13\"")));
    EXPECT_TRUE(read(QStringLiteral("pages/photo_13.html")).contains(QStringLiteral("../index_2.html#p13")));
    EXPECT_EQ(read(QStringLiteral("index.html")).count(QStringLiteral("<ul class=\"row\"")), 3);
}

TEST_F(GalleryGeneratorTest, PicturesAndThumbnailsTakeTheirBoxesAtTheirDensity)
{
    addPictures(2);
    Input in = input(0);
    in.originals = true;
    run(in);
    // Thumbnails at @2x in a 200×150 box, pictures at @1x in 800×600.
    const struct {
        const char* file;
        QSize pixels;
        int dpi;
    } cases[] = {{"thumbs/photo_01.jpg", {400, 300}, 144},
                 {"thumbs/photo_02.jpg", {225, 300}, 144},
                 {"picts/photo_01.jpg", {640, 480}, 72},
                 {"picts/photo_02.jpg", {300, 400}, 72}};
    for (const auto& c : cases) {
        const QImage image(tree.path(QStringLiteral("dest/Trip/") + QLatin1String(c.file)));
        EXPECT_EQ(image.size(), c.pixels) << c.file;
        EXPECT_EQ(qRound(image.dotsPerMeterX() * 0.0254), c.dpi) << c.file;
    }
    EXPECT_TRUE(read(QStringLiteral("index.html")).contains(QStringLiteral("width=\"200\" height=\"150\"")));
    EXPECT_TRUE(read(QStringLiteral("index.html")).contains(QStringLiteral("width=\"112\" height=\"150\"")));
    // The originals are copied byte for byte and linked from their pages.
    QFile org(tree.path(QStringLiteral("dest/Trip/orgs/photo_01.jpg"))), src(files[0].path());
    ASSERT_TRUE(org.open(QIODevice::ReadOnly) && src.open(QIODevice::ReadOnly));
    EXPECT_EQ(org.readAll(), src.readAll());
    EXPECT_TRUE(read(QStringLiteral("pages/photo_01.html")).contains(QStringLiteral("href=\"../orgs/photo_01.jpg\"")));
}

TEST_F(GalleryGeneratorTest, UpdateKeepsWhatIsUnchangedAndRemovesOnlyWhatNoLongerBelongs)
{
    addPictures(13);
    Input in = input(0);
    in.update = true;
    run(in);
    tree.file(QStringLiteral("dest/Trip/notes.txt"), "mine");
    tree.file(QStringLiteral("outside.html"), "keep");
    tree.link(QStringLiteral("dest/Trip/pages/link.html"), tree.path(QStringLiteral("outside.html")));
    const QStringList before = tree.listing(QStringLiteral("dest"));
    QHash<QString, QDateTime> times;
    for (const QString& rel : before)
        times.insert(rel, QFileInfo(tree.path(QStringLiteral("dest/") + rel)).lastModified());

    QThread::msleep(20);
    run(in);
    EXPECT_EQ(tree.listing(QStringLiteral("dest")), before);
    for (const QString& rel : before)
        EXPECT_EQ(QFileInfo(tree.path(QStringLiteral("dest/") + rel)).lastModified(), times[rel]) << rel.toStdString();

    // Picture 2 replaced, picture 13 (alone on the second page) removed: every
    // page shows the picture count, so all pages change; no other picture does.
    QImage changed(500, 500, QImage::Format_RGB32);
    changed.fill(Qt::white);
    ASSERT_TRUE(changed.save(files[1].path(), "JPEG"));
    in.files.removeLast();
    in.purged.removeLast();
    QThread::msleep(20);
    const Result r = run(in);
    EXPECT_TRUE(r.failed.isEmpty());
    for (const char* gone : {"thumbs/photo_13.jpg", "picts/photo_13.jpg", "pages/photo_13.html", "index_2.html"})
        EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("dest/Trip/") + QLatin1String(gone)))) << gone;
    for (const char* rewritten : {"thumbs/photo_02.jpg", "picts/photo_02.jpg", "pages/photo_02.html", "index.html",
                                  "pages/photo_12.html"})
        EXPECT_NE(modified(QLatin1String(rewritten)), times[QStringLiteral("Trip/") + QLatin1String(rewritten)]) << rewritten;
    for (const char* kept : {"thumbs/photo_01.jpg", "picts/photo_03.jpg", "anx/ImgPrv.png", "anx/styl_gal.css",
                             "notes.txt"})
        EXPECT_EQ(modified(QLatin1String(kept)), times[QStringLiteral("Trip/") + QLatin1String(kept)]) << kept;
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("dest/Trip/pages/link.html"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("outside.html"))));
}

TEST_F(GalleryGeneratorTest, HostileNamesGiveEscapedTextAndEncodedReferences)
{
    addPicture(QStringLiteral("<script>alert(1) \"x\" & 'é'.jpg"), {100, 80}, Qt::blue);
    Input in = input(0);
    in.params[kFileName] = 0;
    in.purged = {QStringLiteral("<script>\"é&")}; // as unsafe as a purged name can never be
    const Result r = run(in);
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(',').toStdString();
    const QString index = read(QStringLiteral("index.html"));
    EXPECT_FALSE(index.contains(QStringLiteral("<script>alert")));
    EXPECT_TRUE(index.contains(QStringLiteral("&lt;script&gt;alert(1) &quot;x&quot; &amp; &#39;é&#39;")));
    EXPECT_TRUE(index.contains(QStringLiteral("href=\"pages/%3Cscript%3E%22%C3%A9%26.html\"")));
    QStringList pages;
    for (const auto& [page, target] : references()) {
        EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("dest/Trip/") + target)).isFile()) << target.toStdString();
        pages << tree.path(QStringLiteral("dest/Trip/") + page);
    }
    pages.removeDuplicates();
    // Valid HTML by a strict parser, every picture with its alt text.
    QProcess check;
    check.start(QStringLiteral("/usr/bin/python3"), // Debian's, with its html5lib
                QStringList{QStringLiteral(LUMARIND_TESTS_DIR "/gallery/templates/check_pages.py")} + pages);
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
}

TEST_F(GalleryGeneratorTest, AFailedPictureIsNamedAndLeftOutOfThePages)
{
    addPictures(3);
    tree.file(QStringLiteral("src/broken.jpg"), "not a picture");
    files.insert(1, FolderItem(tree.path(QStringLiteral("src/broken.jpg"))));
    purged.insert(1, QStringLiteral("broken"));
    const Result r = run(input(0));
    EXPECT_EQ(r.failed, QStringList{QStringLiteral("broken.jpg")});
    EXPECT_EQ(r.written, 3);
    EXPECT_FALSE(read(QStringLiteral("index.html")).contains(QStringLiteral("broken")));
    for (const auto& [page, target] : references())
        EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("dest/Trip/") + target)).isFile()) << target.toStdString();
}

TEST_F(GalleryGeneratorTest, EachFileThatCouldNotBeWrittenIsListedWithTheSystemsReason)
{
    addPictures(3);
    Result r;
    {
        const FileSizeLimit full(2048);
        r = run(input(0));
    }
    const QString reason = QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(strerror(EFBIG)));
    ASSERT_FALSE(r.failed.isEmpty());
    for (const QString& entry : r.failed)
        EXPECT_TRUE(entry.endsWith(reason)) << entry.toStdString();
    EXPECT_TRUE(r.failed.contains(QStringLiteral("photo 01.jpg") + reason));
}

TEST_F(GalleryGeneratorTest, AStopEndsTheRunWithoutPages)
{
    addPictures(4);
    std::atomic<bool> stop{true};
    std::atomic<qint32> progress{-1};
    const Result r = generate(input(0), memory, stop, progress);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("dest/Trip/index.html"))));
}

TEST(GalleryFolder, IsADirectChildOfItsDestination)
{
    TempTree tree;
    const FolderItem dest(tree.folder(QStringLiteral("dest")));
    tree.folder(QStringLiteral("elsewhere"));
    tree.link(QStringLiteral("dest/away"), tree.path(QStringLiteral("elsewhere")));
    EXPECT_TRUE(isDirectChild(dest.child(QStringLiteral("Trip")), dest));
    for (const char* name : {"", ".", ".."})
        EXPECT_FALSE(isDirectChild(dest.child(QLatin1String(name)), dest)) << name;
    EXPECT_FALSE(isDirectChild(FolderItem(tree.path(QStringLiteral("dest/away/Trip"))), dest));
}

} // namespace
