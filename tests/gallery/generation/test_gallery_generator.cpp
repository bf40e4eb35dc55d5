/*
 * Runs GalleryGeneration::generate on real files in a temporary folder and checks what ends up on
 * disk: pages, thumbnails, pictures, copied originals and the record by which an update knows its
 * own files. The fixture's picture helpers fill two parallel lists, input() turns them into a
 * generation's input with fixed settings, run() generates and checks the progress, and the reading
 * helpers look at the result. Update tests run twice or more on the same folder and change
 * sources, settings or written files in between. Failures are provoked with real links, FIFOs,
 * permissions, a size limit and a killed process.
 */
#include "gallery/generation/gallery_generator.h"

#include "built_in_input.h"
#include "gallery/templates/template_load.h"
#include "gallery/model/gallery_names.h"
#include "gallery/generation/gallery_manifest.h"
#include "gallery/model/name_memory.h"
#include "support/fifo_watch.h"
#include "support/file_size_limit.h"
#include "support/jpeg_fixture.h"
#include "support/picture_reference.h"
#include "shared/localisation.h"
#include "support/temp_tree.h"
#include "support/without_file_override.h"
#include "shared/fncts_text_pieces.h"

#include <QBuffer>
#include <QDirIterator>
#include <QtEndian>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <sys/stat.h>

#include <functional>

using namespace GalleryGeneration;

namespace {

// Holds one test's temporary tree, its source pictures and the name memory that its runs share.
// files and purged are parallel: entry i of purged is the output name of picture i, so a test that
// inserts or removes in one must do the same in the other.
class GalleryGeneratorTest : public ::testing::Test {
protected:
    // `count` pictures, alternately landscape 640×480 and portrait 300×400.
    void addPictures(int count, const QString& prefix = QStringLiteral("photo "))
    {
        // The index is zero-based and the names start at 01, so photo 01 is landscape, photo 02
        // portrait and so on. Two digits are a minimum width, which keeps name order and list
        // order the same up to 99.
        for (int i = 0; i < count; ++i)
            addPicture(QStringLiteral("%1%2.jpg").arg(prefix).arg(i + 1, 2, 10, QLatin1Char('0')),
                       i % 2 ? QSize(300, 400) : QSize(640, 480), Qt::GlobalColor(Qt::red + i % 10));
    }
    // Saves a one-colour JPEG under src and enters it in both lists. A failed save ends this
    // helper before either list grows, so they stay parallel.
    void addPicture(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = tree.folder(QStringLiteral("src")) + QLatin1Char('/') + name;
        ASSERT_TRUE(image.save(path, "JPEG"));
        files << FolderItem(path);
        purged << GalleryNames::webSafe(QFileInfo(name).completeBaseName(), true);
    }
    // Settings shared by the tests: 3 rows of 4 cells, thumbnails in a 200 x 150 box at factor 2,
    // pictures in 800 x 600 at factor 1. The title carries markup on purpose, so pages that fail
    // to escape it can be told. The lists are copied as they stand, so pictures have to be added
    // before this is called.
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
    // Generates without a stop and expects the progress to end on the index of the last picture, 4
    // for five files, even when some of them fail. Runs that are stopped or whose folder fails
    // call generate directly instead, as they need not get that far.
    Result run(const Input& in)
    {
        std::atomic<bool> stop{false};
        std::atomic<qint16> progress{-1};
        const Result r = generate(in, memory, stop, progress);
        EXPECT_EQ(progress, in.files.size() - 1);
        return r;
    }
    // Takes a path relative to the gallery folder. A file that is absent or cannot be opened reads
    // as empty text, so a test that cares whether a page exists has to check that separately.
    QString read(const QString& rel) const
    {
        QFile f(tree.path(QStringLiteral("dest/Trip/") + rel));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Every href and src of every page that points into the gallery, as a
    // path relative to the gallery folder, with the page it is on.
    QList<std::pair<QString, QString>> references() const
    {
        // The capture ends at a quote or a #, so ../index_2.html#p13 gives ../index_2.html and a
        // link within the page gives an empty text, which is skipped below.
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
                // Decoding comes after the fragment has been cut from the raw text, so an encoded
                // # in a file name stays part of the name. The target is then resolved from the
                // page's own folder: ../index_2.html on a page in pages becomes index_2.html.
                const QString target = QFileInfo(page).dir().filePath(QUrl::fromPercentEncoding(m.captured(1).toUtf8()));
                out.append({gallery.relativeFilePath(page), gallery.relativeFilePath(QDir::cleanPath(target))});
            }
        }
        return out;
    }
    void expectEveryLinkResolves() const
    {
        for (const auto& [page, target] : references())
            EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("dest/Trip/") + target)).isFile())
                << page.toStdString() << " -> " << target.toStdString();
    }
    // The path is relative to the temporary tree, unlike those of read() and modified(), so that
    // files outside the gallery can be compared too.
    QByteArray bytes(const QString& rel) const
    {
        QFile f(tree.path(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QDateTime modified(const QString& rel) const { return QFileInfo(tree.path(QStringLiteral("dest/Trip/") + rel)).lastModified(); }

    TempTree tree;
    QList<FolderItem> files;
    QStringList purged;
    // Kept across the runs of one test, as generate takes it by name each time.
    NameMemory memory;
};

TEST_F(GalleryGeneratorTest, EachBuiltInTemplateWritesAGalleryWhoseLinksResolve)
{
    addPictures(5);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // Each template starts without a destination, so no file of the template before can
        // satisfy a link.
        QDir(tree.path(QStringLiteral("dest"))).removeRecursively();
        const Result r = run(input(row));
        EXPECT_FALSE(r.folderFailed);
        EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(',').toStdString();
        EXPECT_EQ(r.written, 5);
        const auto refs = references();
        // Without a lower bound the loop below would pass on an empty list, for instance if the
        // pages were not written or the pattern matched nothing.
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

// A page holds 3 x 4 = 12 cells, so thirty pictures fill 12, 12 and 6 and leave no fourth page.
// Picture 13 is the first one past the first page, which makes it the one to check for the link
// back.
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
        // A 640 x 480 picture fits 200 x 150 exactly and is stored at twice that, 400 x 300 at 144
        // dpi. The 300 x 400 one is limited by its height: 112.5 x 150 in the box, 225 x 300
        // stored, and 112 as the width given in the page. The 800 x 600 box is larger than both
        // pictures, which keep their own size.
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
        // QImage holds whole dots per metre, so 144 dpi comes back as slightly less or more; a
        // metre value times 0.0254 is dots per inch, and rounding takes the difference away.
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

// Three runs on one folder: the first writes 13 pictures, the second must touch nothing, and the
// third must rewrite or remove only what a replaced and a removed picture affect. A file and a
// link that the generator did not make lie among its output throughout.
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

    // Lets the clock move on, so that a file written again would show another modification time
    // than the one noted.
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
    // Twelve pictures are left, exactly one index page, so index_2.html has to go along with the
    // three files of picture 13.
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
    // The untouched pictures, the template's own files and the user's note must keep the times of
    // the first run, which shows that they were not written again with the same content.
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
    // Replaces the name that addPicture derived, so the page's file name itself holds characters
    // that need encoding in a link: é becomes its two UTF-8 bytes, %C3%A9.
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
    // references() names a page once for each of its links, and the checker needs each page only
    // once.
    pages.removeDuplicates();
    // Valid HTML by a strict parser, every picture with its alt text.
    QProcess check;
    check.start(QStringLiteral("/usr/bin/python3"), // Debian's, with its html5lib
                QStringList{QStringLiteral(LUMARIND_TESTS_DIR "/gallery/templates/check_pages.py")} + pages);
    // The wait is bounded, so a checker that hangs or cannot be started fails the test here,
    // before its exit code is read.
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
}

TEST_F(GalleryGeneratorTest, AFailedPictureIsNamedAndLeftOutOfThePages)
{
    addPictures(3);
    tree.file(QStringLiteral("src/broken.jpg"), "not a picture");
    // Inserted between two good pictures, so the links from the first page on have to step over
    // it. Both lists get their entry at the same place to stay parallel.
    files.insert(1, FolderItem(tree.path(QStringLiteral("src/broken.jpg"))));
    purged.insert(1, QStringLiteral("broken"));
    // A FIFO is refused unopened: reading it would wait for a writer.
    const QString fifo = tree.path(QStringLiteral("src/pic.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    files.append(FolderItem(fifo));
    purged.append(QStringLiteral("pic"));
    const Result r = run(input(0));
    // The failures come in the order of the input files: the broken one stands second and the FIFO
    // last. The second one is refused for what it is, not for its content.
    EXPECT_EQ(r.failed, QStringList({QStringLiteral("broken.jpg (%1)").arg(Localisation::Txt_GalNonLisible()),
                                     QStringLiteral("pic.jpg (%1)").arg(Localisation::Txt_EstTube())}));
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
        // Within this scope a file cannot grow beyond 2048 bytes, and the system reports EFBIG.
        // The braces end the limit before the results are checked.
        const FileSizeLimit full(2048);
        r = run(input(0));
    }
    const QString reason = QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(strerror(EFBIG)));
    ASSERT_FALSE(r.failed.isEmpty());
    // Whatever could not be written, picture or page, has to end with the same system reason; the
    // check after the loop makes sure that a source picture is among the entries, under its own
    // name.
    for (const QString& entry : r.failed)
        EXPECT_TRUE(entry.endsWith(reason)) << entry.toStdString();
    EXPECT_TRUE(r.failed.contains(QStringLiteral("photo 01.jpg") + reason));
}

TEST_F(GalleryGeneratorTest, APictureThatCannotBeOpenedIsNamedWithTheSystemsReason)
{
    addPictures(1);
    addPicture(QStringLiteral("unread.jpg"), {40, 30}, Qt::blue);
    addPicture(QStringLiteral("gone.jpg"), {40, 30}, Qt::green);
    ::chmod(QFile::encodeName(files[1].path()).constData(), 0);
    // The file is removed after it was entered in the lists, as a picture deleted between choosing
    // and generating would be. The one before it still exists but has no read permission.
    QFile::remove(files[2].path());
    Result r;
    {
        // Root may read a file whatever its mode, so the run is made without that privilege;
        // otherwise the mode of 0 would stop nothing and EACCES would not appear.
        const WithoutFileOverride asUser;
        r = run(input(0));
    }
    EXPECT_EQ(r.failed, (QStringList{QStringLiteral("unread.jpg (%1)").arg(qt_error_string(EACCES)),
                                     QStringLiteral("gone.jpg (%1)").arg(qt_error_string(ENOENT))}));
    EXPECT_EQ(r.written, 1);
}

TEST_F(GalleryGeneratorTest, AFolderThatCannotTakeTheGalleryIsNamedWithWhy)
{
    addPictures(1);
    const QString trip = tree.path(QStringLiteral("dest/Trip"));
    // One obstacle: make() puts it in place, and folder and why are the two parts of the single
    // message expected for it.
    struct Case {
        const char* what;
        std::function<void()> make;
        QString folder, why;
    };
    const Case cases[] = {
        {"pages a file", [&] { tree.file(QStringLiteral("dest/Trip/pages")); }, trip + QStringLiteral("/pages"),
         qt_error_string(ENOTDIR)},
        {"thumbs read-only",
         [&] { ::chmod(QFile::encodeName(tree.folder(QStringLiteral("dest/Trip/thumbs"))).constData(), 0555); },
         trip + QStringLiteral("/thumbs"), qt_error_string(EACCES)},
        {"the gallery a link", [&] { tree.link(QStringLiteral("dest/Trip"), tree.folder(QStringLiteral("elsewhere"))); },
         trip, Localisation::Txt_GalDossLien()},
    };
    for (const Case& c : cases) {
        // Clears away the obstacle of the case before. Trip is removed separately as well, since
        // in the last case it is a link and not a folder.
        QDir(tree.path(QStringLiteral("dest"))).removeRecursively();
        QFile::remove(trip);
        c.make();
        // generate is called directly, because run() would expect the progress to reach the last
        // picture, and here the folder fails.
        std::atomic<bool> stop{false};
        std::atomic<qint16> progress{-1};
        Result r;
        {
            const WithoutFileOverride asUser;
            r = generate(input(0), memory, stop, progress);
        }
        EXPECT_TRUE(r.folderFailed) << c.what;
        // Comparing the whole list shows that the folder is named once and that no picture is
        // reported on top of it.
        EXPECT_EQ(r.failed, QStringList{QStringLiteral("%1 (%2)").arg(c.folder, c.why)}) << c.what;
    }
    // The last case linked the gallery to this folder; it stays empty only if nothing was written
    // through the link.
    EXPECT_TRUE(tree.listing(QStringLiteral("elsewhere")).isEmpty());
}

TEST_F(GalleryGeneratorTest, ADamagedJpegIsPublishedAndNamedWithTheReadersWords)
{
    addPictures(2);
    // Pixels that vary everywhere spread the compressed data over the whole file, so cutting it in
    // half loses real picture content.
    QImage noise(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    // Cut in its middle, as a transfer that broke off leaves it.
    for (const bool progressive : {false, true}) {
        const QString name = progressive ? QStringLiteral("cut progressive.jpg") : QStringLiteral("cut.jpg");
        JpegOptions options;
        options.progressive = progressive;
        const QByteArray whole = jpegBytes(noise, options);
        // Keeping the first half leaves the header intact: the reader can start and deliver a
        // picture, and notices the damage only on the way.
        files << FolderItem(tree.file(QStringLiteral("src/") + name, whole.left(whole.size() / 2)));
        purged << QFileInfo(name).completeBaseName().replace(' ', '_');
    }
    const Result r = run(input(0));
    // A damaged picture is not a failed one. It counts as written, gets its pages, and is named in
    // damaged instead, so all four pictures count here.
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(',').toStdString();
    EXPECT_EQ(r.written, 4);
    ASSERT_EQ(r.damaged.size(), 2);
    // The two cut files follow the two good ones in the list, so entry i of damaged belongs to
    // file 2 + i.
    for (int i = 0; i < 2; ++i) {
        const QString entry = r.damaged[i];
        EXPECT_TRUE(entry.startsWith(files[2 + i].name() + QStringLiteral(" ("))) << entry.toStdString();
        EXPECT_TRUE(entry.contains(Fncts::FracTexte(Localisation::Txt_GalEndommage(), 1))) << entry.toStdString();
        EXPECT_TRUE(entry.contains(QStringLiteral("JPEG"))) << entry.toStdString(); // libjpeg's own words
    }
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("dest/Trip/picts/cut.jpg"))).isFile());
}

// In a box 600 high the 20000 rows shrink by 0.03, and one column becomes 0.03 pixels wide, or
// 0.06 at factor 2. Plain rounding would give 0, an image without width; both the files and the
// width attributes must hold at least 1.
TEST_F(GalleryGeneratorTest, AVeryThinPictureKeepsAPixelOnItsPages)
{
    QImage thin(1, 20000, QImage::Format_RGB32);
    thin.fill(Qt::black);
    ASSERT_TRUE(thin.save(tree.folder(QStringLiteral("src")) + QStringLiteral("/thin.png")));
    files << FolderItem(tree.path(QStringLiteral("src/thin.png")));
    purged << QStringLiteral("thin");
    Input in = input(0);
    in.params[kPictFactor] = 2;
    const Result r = run(in);
    ASSERT_EQ(r.written, 1);
    for (const auto& [page, sub] : {std::pair{QStringLiteral("index.html"), QStringLiteral("thumbs")},
                                    std::pair{QStringLiteral("pages/thin.html"), QStringLiteral("picts")}}) {
        // The pattern relies on the order of the attributes in the templates, src, then alt, then
        // width, so a template that changes it has to change this too.
        const QRegularExpression width(sub + QStringLiteral("/thin.png\" alt=\"[^\"]*\" width=\"(\\d+)\""));
        const auto m = width.match(read(page));
        ASSERT_TRUE(m.hasMatch()) << page.toStdString();
        EXPECT_EQ(m.captured(1), QStringLiteral("1")) << page.toStdString();
    }
    for (const QString& picture : {QStringLiteral("dest/Trip/picts/thin.png"), QStringLiteral("dest/Trip/thumbs/thin.png")})
        EXPECT_GE(QImage(tree.path(picture)).width(), 1) << picture.toStdString();
}

// The folder holds files but no record, so an update has nothing that shows any of them as its
// own. Two of the four lie exactly where gallery files would go and two only beside them; all four
// must survive both runs byte for byte.
TEST_F(GalleryGeneratorTest, AFolderWithoutARecordKeepsEveryFileOfTheUser)
{
    addPictures(3);
    // A web site's folder: its own pages and pictures, where the gallery's go.
    const QStringList users{QStringLiteral("dest/Trip/index.html"), QStringLiteral("dest/Trip/pages/about.html"),
                            QStringLiteral("dest/Trip/picts/family.jpg"), QStringLiteral("dest/Trip/picts/photo_02.jpg")};
    for (const QString& rel : users)
        tree.file(rel, "the user's " + rel.toUtf8());
    Input in = input(0);
    in.update = true;
    const Result r = run(in);
    const QString foreign = Localisation::Txt_GalFichAutre();
    // The picture in the way is named by its source file and the page by its own path. Pictures
    // are handled before the index, hence the order.
    EXPECT_EQ(r.failed, (QStringList{QStringLiteral("photo 02.jpg (%1)").arg(foreign),
                                     QStringLiteral("index.html (%1)").arg(foreign)}));
    for (const QString& rel : users)
        EXPECT_EQ(bytes(rel), "the user's " + rel.toUtf8()) << rel.toStdString();
    // The rest of the gallery is written beside them, without the picture in the way.
    EXPECT_EQ(r.written, 2);
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("dest/Trip/pages/photo_03.html"))));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("dest/Trip/thumbs/photo_02.jpg"))));
    EXPECT_FALSE(read(QStringLiteral("pages/photo_01.html")).contains(QStringLiteral("photo_02")));

    // The record lists only what this program wrote, so the next update
    // removes nothing of the user's either.
    const GalleryManifest::Manifest m = GalleryManifest::read(tree.path(QStringLiteral("dest/Trip")));
    EXPECT_TRUE(m.found);
    EXPECT_TRUE(m.files.contains(QStringLiteral("pages/photo_01.html")));
    // Leaves out the ten characters of dest/Trip/, since the record's paths are relative to the
    // gallery folder.
    for (const QString& rel : users)
        EXPECT_FALSE(m.files.contains(rel.mid(10))) << rel.toStdString();
    // With only the first picture left, the second run does have files to remove. The page of
    // picture 3 goes because the record lists it, while the user's files stay because it does not.
    in.files = {files[0]};
    in.purged = {purged[0]};
    run(in);
    for (const QString& rel : users)
        EXPECT_EQ(bytes(rel), "the user's " + rel.toUtf8()) << rel.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("dest/Trip/pages/photo_03.html"))));
}

TEST_F(GalleryGeneratorTest, AnUpdateNeverRemovesThroughALinkAndNamesWhatItLeft)
{
    addPictures(2);
    Input in = input(0);
    in.update = true;
    in.originals = true;
    run(in);
    // The user moves the originals elsewhere and leaves a link in their
    // place; a hostile record lists a file behind another link.
    const QString elsewhere = tree.path(QStringLiteral("elsewhere"));
    // The folder is moved and not copied, so the files keep the size and time that the record
    // holds for them. Only the link in the path tells that they are no longer in the gallery.
    ASSERT_TRUE(QDir().rename(tree.path(QStringLiteral("dest/Trip/orgs")), elsewhere));
    tree.link(QStringLiteral("dest/Trip/orgs"), elsewhere);
    tree.file(QStringLiteral("outside/victim.txt"), "the user's");
    tree.link(QStringLiteral("dest/Trip/linkdir"), tree.path(QStringLiteral("outside")));
    QFile record(tree.path(QStringLiteral("dest/Trip/") + GalleryManifest::kFileName));
    ASSERT_TRUE(record.open(QIODevice::ReadWrite));
    QByteArray text = record.readAll();
    // The entry goes in front of the existing ones, which is why it can end in a comma. The text
    // only grows, so writing it from position 0 covers the old content without cutting the file.
    text.replace("\"files\": {", "\"files\": {\"linkdir/victim.txt\": {\"size\": 10, \"modified\": 0, \"pending\": true},");
    ASSERT_TRUE(record.seek(0) && record.write(text) == text.size());
    record.close();
    const QByteArray original = bytes(QStringLiteral("elsewhere/photo_01.jpg"));

    // Without originals the orgs files no longer belong to the gallery, which makes them
    // candidates for removal, as is the added entry behind linkdir.
    in.originals = false;
    const Result r = run(in);
    EXPECT_EQ(bytes(QStringLiteral("elsewhere/photo_01.jpg")), original);
    EXPECT_FALSE(bytes(QStringLiteral("elsewhere/photo_02.jpg")).isEmpty());
    EXPECT_EQ(bytes(QStringLiteral("outside/victim.txt")), "the user's");
    const QString link = Localisation::Txt_GalFichLien();
    // The files left in place are named in path order, each with the link as the reason. Both
    // pictures still count as written, since none of these files is needed for their pages.
    EXPECT_EQ(r.failed, (QStringList{QStringLiteral("linkdir/victim.txt (%1)").arg(link),
                                     QStringLiteral("orgs/photo_01.jpg (%1)").arg(link),
                                     QStringLiteral("orgs/photo_02.jpg (%1)").arg(link)}));
    EXPECT_EQ(r.written, 2);
}

// Unlike a folder without a record, these two paths are listed, but with another size and time
// than the files now have. The generator must take that as a change by the user, neither overwrite
// nor remove them, and then give them up.
TEST_F(GalleryGeneratorTest, AFileTheUserRewroteIsTheirsToKeep)
{
    addPictures(3);
    Input in = input(0);
    in.update = true;
    run(in);
    // Their own page where the third picture's was, their own picture in
    // place of the second one's: same names, other sizes and times.
    const QByteArray page(103, 'p');
    tree.file(QStringLiteral("dest/Trip/pages/photo_03.html"), page);
    tree.file(QStringLiteral("dest/Trip/picts/photo_02.jpg"), "their photo");
    QThread::msleep(20);
    in.files.removeLast();
    in.purged.removeLast();
    const Result r = run(in);
    EXPECT_EQ(bytes(QStringLiteral("dest/Trip/pages/photo_03.html")), page);
    EXPECT_EQ(bytes(QStringLiteral("dest/Trip/picts/photo_02.jpg")), "their photo");
    const QString changed = Localisation::Txt_GalFichModifie();
    // The photo is left out, and both files are named as kept.
    EXPECT_EQ(r.failed, (QStringList{QStringLiteral("photo 02.jpg (%1)").arg(changed),
                                     QStringLiteral("pages/photo_03.html (%1)").arg(changed),
                                     QStringLiteral("picts/photo_02.jpg (%1)").arg(changed)}));
    EXPECT_EQ(r.written, 1);
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("dest/Trip/thumbs/photo_02.jpg"))));
    // Theirs for good: the record no longer lists them.
    const GalleryManifest::Manifest m = GalleryManifest::read(tree.path(QStringLiteral("dest/Trip")));
    EXPECT_FALSE(m.files.contains(QStringLiteral("pages/photo_03.html")));
    EXPECT_FALSE(m.files.contains(QStringLiteral("picts/photo_02.jpg")));
    // In the next run the record no longer knows the file, so the reason changes from modified to
    // belonging to someone else. The page of picture 3 is not mentioned any more, as nothing is to
    // be written or removed there.
    EXPECT_EQ(run(in).failed, QStringList{QStringLiteral("photo 02.jpg (%1)").arg(Localisation::Txt_GalFichAutre())});
    EXPECT_EQ(bytes(QStringLiteral("dest/Trip/pages/photo_03.html")), page);
}

TEST_F(GalleryGeneratorTest, AFifoInPlaceOfTheRecordIsNeitherWaitedOnNorReplaced)
{
    addPictures(2);
    const QString fifo = tree.path(QStringLiteral("dest/Trip/") + GalleryManifest::kFileName);
    // The folder has to exist before the watch below, which needs a place for the FIFO.
    tree.folder(QStringLiteral("dest/Trip"));
    const FifoWatch watch(fifo);
    // Opening a FIFO for reading normally blocks until a writer comes, so the read runs on a
    // thread of its own while the watch looks on. A record that is not a regular file must count
    // as not found.
    auto reading = std::async(std::launch::async, [this] { return GalleryManifest::read(tree.path("dest/Trip")); });
    EXPECT_FALSE(reading.get().found);
    Input in = input(0);
    in.update = true;
    const Result r = run(in);
    EXPECT_FALSE(watch.caught());
    EXPECT_EQ(r.written, 2);
    // The gallery itself is complete; only the record could not be written, and it is named by its
    // file name.
    EXPECT_EQ(r.failed, QStringList{QStringLiteral("%1 (%2)").arg(GalleryManifest::kFileName,
                                                                   Localisation::Txt_GalNonEcrit())});
    struct stat st;
    // lstat looks at the entry itself, so this shows that the FIFO is still there and was not
    // replaced by a regular file under the same name.
    EXPECT_TRUE(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
}

TEST_F(GalleryGeneratorTest, AKilledRunLeavesTheNextUpdateKnowingItsFiles)
{
    // Enough pictures that the child is still busy with them when it is killed; the two assertions
    // after the kill check that this was so.
    addPictures(40);
    QProcess child;
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lumarind_test_killed_gallery_run"),
                {tree.path(QStringLiteral("src")), tree.path(QStringLiteral("dest/Trip"))});
    // The first output of the child is the signal that it has got under way. SIGKILL cannot be
    // caught, so no cleanup in the child can tidy the folder or finish the record.
    ASSERT_TRUE(child.waitForReadyRead(60000)) << child.errorString().toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    // Cut short: some pictures written, no page yet.
    ASSERT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("dest/Trip/index.html"))));
    ASSERT_FALSE(QDir(tree.path(QStringLiteral("dest/Trip/thumbs"))).entryList(QDir::Files).isEmpty());

    Input in = input(0);
    in.update = true;
    const Result r = run(in);
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(',').toStdString();
    // The files of the killed run must be recognised as the generator's own. Taken for a user's,
    // they would be kept and their pictures reported as failed.
    EXPECT_EQ(r.written, 40);
    expectEveryLinkResolves();
    // Every file there is in the record as written: none left to nobody.
    const GalleryManifest::Manifest m = GalleryManifest::read(tree.path(QStringLiteral("dest/Trip")));
    QStringList files;
    for (const QString& rel : tree.listing(QStringLiteral("dest/Trip"))) {
        // Folders end in a slash in the listing and are not recorded, and the record does not list
        // itself.
        if (!rel.endsWith(QLatin1Char('/')) && rel != GalleryManifest::kFileName)
            files << rel;
    }
    EXPECT_EQ(files, m.files.keys());
    // An entry still pending would mean that a file was announced in the record but never
    // confirmed as written.
    for (auto it = m.files.cbegin(); it != m.files.cend(); ++it)
        EXPECT_FALSE(it->pending) << it.key().toStdString();
}

TEST_F(GalleryGeneratorTest, AnUnchangedUpdateDecodesNothingAndAChangedSettingRewrites)
{
    addPictures(2);
    Input in = input(0);
    in.update = true;
    run(in);
    // The record trusts a source of unchanged size and time: its bytes are
    // not even read, so a garbled copy of the same size still counts.
    const QString source = files[0].path();
    // Taken before the file is opened for writing, so that it can be put back afterwards.
    const QDateTime time = QFileInfo(source).lastModified();
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    // The same number of bytes is written over the old ones, so the size stays. They are flushed
    // before the time is set, because a write that came later, on closing, would give the file a
    // new time.
    ASSERT_TRUE(f.write(QByteArray(size, 'x')) == size && f.flush());
    f.setFileTime(time, QFileDevice::FileModificationTime);
    f.close();
    const QDateTime thumb = modified(QStringLiteral("thumbs/photo_01.jpg"));
    QThread::msleep(20);
    // The source can no longer be decoded, so a run without failures shows that it was not tried.
    // The index still has the right width and height, so these came from somewhere other than the
    // picture.
    EXPECT_TRUE(run(in).failed.isEmpty());
    EXPECT_EQ(modified(QStringLiteral("thumbs/photo_01.jpg")), thumb);
    EXPECT_TRUE(read(QStringLiteral("index.html")).contains(QStringLiteral("width=\"200\" height=\"150\"")));
    // Another thumbnail box is another recipe: the thumbnail is made again
    // (and the garbled source now fails, named).
    in.params[kThumbW] = 100;
    const Result r = run(in);
    EXPECT_EQ(r.failed, QStringList{QStringLiteral("photo 01.jpg (%1)").arg(Localisation::Txt_GalNonLisible())});
    // The old thumbnail must not remain: it was made for another box, and its picture is no longer
    // on the pages.
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("dest/Trip/thumbs/photo_01.jpg"))));
}

TEST_F(GalleryGeneratorTest, EveryNameFitsTheFileSystemAndEveryLinkResolves)
{
    // With .jpg the name has 255 bytes, the most that common Linux file systems take. A page ends
    // in .html, one byte more, so the base has to be cut to 250, and there the second name, which
    // differs only in its last letter, becomes the same as the first.
    const QString longName(251, QLatin1Char('a'));
    addPicture(longName + QStringLiteral(".jpg"), {100, 80}, Qt::blue);
    addPicture(longName.left(250) + QStringLiteral("b.jpg"), {100, 80}, Qt::green); // the same once cut
    addPicture(QStringLiteral("🌅.jpg"), {100, 80}, Qt::red);                         // no web-safe character
    // Nothing is left of this name, so the page takes the picture's position in the list, 3.
    ASSERT_EQ(purged[2], QString());
    Input in = input(0);
    in.originals = true;
    const Result r = run(in);
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(',').toStdString();
    EXPECT_EQ(r.written, 3);
    for (const QString& name : QDir(tree.path(QStringLiteral("dest/Trip/pages"))).entryList(QDir::Files))
        EXPECT_LE(QFile::encodeName(name).size(), 255) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("dest/Trip/pages/3.html"))));
    // Three files show that the two names that became equal were told apart again and did not
    // overwrite each other.
    EXPECT_EQ(QDir(tree.path(QStringLiteral("dest/Trip/pages"))).entryList(QDir::Files).size(), 3);
    const auto refs = references();
    EXPECT_GT(refs.size(), 3 * 6);
    expectEveryLinkResolves();
}

TEST_F(GalleryGeneratorTest, APictureWhosePageCannotBeWrittenLeavesEveryPage)
{
    addPictures(3);
    // A folder at the page's path makes writing the page fail after the picture itself could be
    // made, so what was prepared for picture 2 has to be taken back.
    tree.folder(QStringLiteral("dest/Trip/pages/photo_02.html")); // stands where its page goes
    const Result r = run(input(0));
    ASSERT_EQ(r.failed.size(), 1) << r.failed.join('|').toStdString();
    EXPECT_TRUE(r.failed[0].startsWith(QStringLiteral("photo 02.jpg ("))) << r.failed[0].toStdString();
    EXPECT_EQ(r.written, 2);
    EXPECT_FALSE(read(QStringLiteral("index.html")).contains(QStringLiteral("photo_02")));
    // Page 1 leads directly to page 3; a link to the missing page would have broken the chain.
    EXPECT_TRUE(read(QStringLiteral("pages/photo_01.html")).contains(QStringLiteral("href=\"photo_03.html\"")));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("dest/Trip/picts/photo_02.jpg"))));
    expectEveryLinkResolves();
}

TEST_F(GalleryGeneratorTest, PicturesAreUprightAndEightBitsAChannel)
{
    // A 40 × 20 PNG whose eXIf chunk says "turned 90° clockwise", left half red.
    QImage wide(40, 20, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            wide.setPixel(x, y, qRgb(255, 0, 0));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(wide.save(&buffer, "PNG"));
    const QByteArray exif = QByteArray::fromHex("4d4d002a00000008000101120003000000010006000000000000");
    // Builds a PNG chunk: the length of the data as four big-endian bytes, the type, the data, and
    // a checksum. The length counts neither the type nor the checksum, while the checksum covers
    // the type but not the length.
    const auto chunk = [](const QByteArray& type, const QByteArray& data) {
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), out.data());
        quint32 crc = 0xffffffff; // PNG's CRC-32 over the type and the data
        for (const char byte : type + data) {
            crc ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                crc = crc & 1 ? 0xedb88320 ^ (crc >> 1) : crc >> 1;
        }
        QByteArray tail(4, '\0');
        qToBigEndian<quint32>(~crc, tail.data());
        return out + type + data + tail;
    };
    QByteArray png = buffer.data();
    // The signature takes 8 bytes and the IHDR chunk 25, namely 4 for the length, 4 for the type,
    // 13 of data and 4 for the checksum, so the next chunk starts at 33.
    png.insert(33, chunk("eXIf", exif)); // after IHDR
    tree.file(QStringLiteral("src/turned.png"), png);
    files << FolderItem(tree.path(QStringLiteral("src/turned.png")));
    purged << QStringLiteral("turned");
    // A 16-bit PNG.
    QImage deep(80, 50, QImage::Format_RGBA64);
    deep.fill(QColor(10, 200, 30));
    ASSERT_TRUE(deep.save(tree.path(QStringLiteral("src/deep.png")), "PNG"));
    files << FolderItem(tree.path(QStringLiteral("src/deep.png")));
    purged << QStringLiteral("deep");
    Input in = input(0);
    in.params[kPictFactor] = 1;
    EXPECT_TRUE(run(in).failed.isEmpty());

    const QImage upright(tree.path(QStringLiteral("dest/Trip/picts/turned.png")));
    // The turn has to be made in the pixels, 40 x 20 becoming 20 x 40, so that it shows without
    // the orientation entry. The page must give the upright size as well.
    ASSERT_EQ(upright.size(), QSize(20, 40));
    EXPECT_EQ(upright.pixelColor(10, 5), QColor(Qt::red));  // the left half is now on top
    EXPECT_EQ(upright.pixelColor(10, 35), QColor(Qt::blue));
    EXPECT_TRUE(read(QStringLiteral("pages/turned.html")).contains(QStringLiteral("20 × 40")));
    // Byte 24 follows the signature (8), the chunk's length and type (8) and the width and height
    // (8). A 16-bit source would show 16 here if its depth were passed on.
    for (const char* rel : {"picts/deep.png", "thumbs/deep.png"})
        EXPECT_EQ(bytes(QStringLiteral("dest/Trip/") + QLatin1String(rel)).at(24), 8) << rel; // IHDR bit depth
}

TEST_F(GalleryGeneratorTest, AProgressivePhotoReadAtAReducedSizeIsUprightAndTrue)
{
    // 1600 × 1200 as stored, left half red, turned 90° clockwise by its EXIF
    // orientation; its 200 × 150 box takes it at an eighth.
    QImage stored(1600, 1200, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    // Fills half of each row directly in memory, which Format_RGB32 allows because a pixel there
    // is one QRgb.
    for (int y = 0; y < 1200; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(stored.scanLine(y)), 800, qRgb(255, 0, 0));
    JpegOptions turned;
    turned.orientation = 6;
    tree.file(QStringLiteral("src/turned.jpg"), jpegBytes(stored, turned));
    files << FolderItem(tree.path(QStringLiteral("src/turned.jpg")));
    purged << QStringLiteral("turned");
    Input in = input(0);
    // The box is small enough that the reader can decode at a reduced size, and factor 1 keeps the
    // stored pixels equal to the box.
    in.params[kPictW] = 200, in.params[kPictH] = 150, in.params[kPictFactor] = 1;
    in.params[kThumbW] = 100, in.params[kThumbH] = 75, in.params[kThumbFactor] = 1;
    ASSERT_TRUE(run(in).failed.isEmpty());

    const QImage picture(tree.path(QStringLiteral("dest/Trip/picts/turned.jpg")));
    // Upright the photo is 1200 x 1600, so the height limits it: 150 / 1600 of 1200 is 112.5,
    // rounded up to 113. Fitting the size as stored would have given 200 x 150.
    ASSERT_EQ(picture.size(), QSize(113, 150));
    // JPEG does not keep colours exactly, so each channel may be off by up to 11. The points
    // compared lie well away from the edge between red and blue.
    const auto near = [](QColor c, QColor want) {
        return std::abs(c.red() - want.red()) < 12 && std::abs(c.green() - want.green()) < 12
               && std::abs(c.blue() - want.blue()) < 12;
    };
    EXPECT_TRUE(near(picture.pixelColor(56, 30), Qt::red));  // the left half is now on top
    EXPECT_TRUE(near(picture.pixelColor(56, 120), Qt::blue));
    const QImage thumbnail(tree.path(QStringLiteral("dest/Trip/thumbs/turned.jpg")));
    EXPECT_EQ(thumbnail.height(), 75);
    EXPECT_TRUE(near(thumbnail.pixelColor(thumbnail.width() / 2, 10), Qt::red));
    EXPECT_TRUE(read(QStringLiteral("pages/turned.html")).contains(QStringLiteral("1200 × 1600")));
}

// Fine detail, as photos of foliage, fabric or text have: gratings of
// periods from 9 to 60 pixels, turned every way, over sharp-edged blocks.
QImage fineDetail(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The period grows from 9 pixels at the left edge to nearly 60 at the right, and the
            // direction turns from 0 to nearly 3 radians from top to bottom, so coarse and fine
            // detail meet the filter at many angles.
            const double period = 9 + 51.0 * x / size.width(), angle = 3.0 * y / size.height();
            const double wave = std::sin(2 * M_PI * (x * std::cos(angle) + y * std::sin(angle)) / period);
            const int block = ((x / 37) + (y / 23)) % 2 ? 60 : -60;
            const auto v = [](double c) { return std::clamp(int(c), 0, 255); };
            // The amplitudes leave room: red runs from 128 - 120 = 8 to 128 + 120 = 248, and the
            // other two stay nearer the middle, so no detail is lost to the clamp.
            line[x] = qRgb(v(128 + 60 * wave + block), v(128 - 50 * wave + block / 2), v(128 + block - 30 * wave));
        }
    }
    return image;
}

TEST_F(GalleryGeneratorTest, PicturesAndThumbnailsAreAsSharpAsALanczosFilterMakesThem)
{
    // A 1600 × 1200 photo into a 200 × 150 picture and a 100 × 75
    // thumbnail, progressive (read reduced by the lean reader) and baseline
    // (by Qt's reader), each against the original scaled by Lanczos-3.
    // A filter that averages the pixels under each target pixel scores
    // 30 and 28 dB on this detail (40 and 47 with Lanczos-3).
    const QImage original = fineDetail({1600, 1200});
    for (const bool progressive : {true, false}) {
        JpegOptions o;
        o.progressive = progressive;
        o.h = o.v = 1;
        o.quality = 100;
        const QString name = progressive ? QStringLiteral("progressive") : QStringLiteral("baseline");
        tree.file(QStringLiteral("src/%1.jpg").arg(name), jpegBytes(original, o));
        files << FolderItem(tree.path(QStringLiteral("src/%1.jpg").arg(name)));
        purged << name;
    }
    Input in = input(0);
    in.params[kPictW] = 200, in.params[kPictH] = 150, in.params[kPictFactor] = 1;
    in.params[kThumbW] = 100, in.params[kThumbH] = 75, in.params[kThumbFactor] = 1;
    ASSERT_TRUE(run(in).failed.isEmpty());
    // The reference starts from the decoded JPEG and not from the drawn picture, so the loss of
    // encoding the source does not count against the scaling. Only the first file is decoded, and
    // it serves for both names.
    const QImage decoded(files[0].path()); // what the JPEG holds, at full size
    for (const QString& name : {QStringLiteral("progressive"), QStringLiteral("baseline")})
        for (const auto& [folder, size] : {std::pair{"picts", QSize(200, 150)}, std::pair{"thumbs", QSize(100, 75)}}) {
            const QImage made(tree.path(QStringLiteral("dest/Trip/%1/%2.jpg").arg(QLatin1String(folder), name)));
            ASSERT_EQ(made.size(), size) << folder;
            // The limit of 36 dB lies between the two filters for both sizes: above the 30 and 28
            // of averaging, below the 40 and 47 of Lanczos-3, with room for the loss of saving the
            // result as JPEG.
            EXPECT_GE(PictureReference::psnr(PictureReference::lanczos3Scaled(decoded, size), made), 36.0)
                << name.toStdString() << " " << folder;
        }
}

TEST_F(GalleryGeneratorTest, PagesSayTheirLanguageAndAltTextsDoNotRepeatCaptions)
{
    addPictures(2);
    Input in = input(1); // the vertical list, whose index head adds ListAadd
    // Adds a directive with a number far beyond 32 bits and a paragraph that prints the resulting
    // size, so the limit can be read from the page: 2147483647 is 2^31 - 1.
    in.index.TxtGdeb.prepend(QStringLiteral("<!-- {Bvk-Soft:ListAadd}=1e10 --><p>{Bvk-Soft:ListSize}</p>\n"));
    run(in);
    const QString index = read(QStringLiteral("index.html"));
    EXPECT_TRUE(index.contains(QStringLiteral("<p>2147483647</p>"))); // the sum is kept within 32 bits
    const QString lang = QStringLiteral("<html lang=\"%1\">").arg(Localisation::currentLanguage());
    EXPECT_TRUE(index.contains(lang));
    const QString page = read(QStringLiteral("pages/photo_01.html"));
    EXPECT_TRUE(page.contains(lang));
    // Only images from thumbs and picts count; navigation pictures come from another folder and
    // are left out.
    static const QRegularExpression alt(QStringLiteral("<img src=\"[^\"]*(?:thumbs|picts)/[^\"]*\" alt=\"([^\"]*)\""));
    QStringList alts;
    for (const QString& text : {index, page})
        for (const auto& m : alt.globalMatch(text))
            alts << m.captured(1);
    // Two thumbnails on the index and one picture on its page. The index is read first, so the
    // first two texts belong to different pictures and must differ.
    ASSERT_EQ(alts.size(), 3);
    for (const QString& a : alts) {
        EXPECT_FALSE(a.isEmpty());
        EXPECT_FALSE(a.contains(QStringLiteral("photo"))) << a.toStdString();
    }
    EXPECT_NE(alts[0], alts[1]);
}

// The stop is already set when the run starts, so the result does not depend on timing. run()
// cannot be used, as it has its own stop flag and expects the progress to reach the end.
TEST_F(GalleryGeneratorTest, AStopEndsTheRunWithoutPages)
{
    addPictures(4);
    std::atomic<bool> stop{true};
    std::atomic<qint16> progress{-1};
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
    // An empty name and a single dot stand for the destination itself and two dots for the folder
    // above it, so a gallery of that name would be written into one of those.
    for (const char* name : {"", ".", ".."})
        EXPECT_FALSE(isDirectChild(dest.child(QLatin1String(name)), dest)) << name;
    // Here the path leads through dest/away, a link to elsewhere, so the folder would lie neither
    // directly in the destination nor under it at all.
    EXPECT_FALSE(isDirectChild(FolderItem(tree.path(QStringLiteral("dest/away/Trip"))), dest));
}

} // namespace
