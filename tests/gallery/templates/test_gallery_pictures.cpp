// The gallery's picture reader and writer: sizes in a box at a density, the
// five formats, existing files with and without the update mode, and the
// byte comparison that keeps identical files.
#include "gallery/templates/gallery_pictures.h"
#include "gallery/model/name_memory.h"
#include "support/temp_tree.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cstring>

using GalleryPictureSize::dpiOf;
using GalleryPictureSize::targetSize;

namespace {

// Saves small one-colour pictures into a temporary thumbs folder and reads the files back. save()
// wraps SauvImg: a written or kept picture answers with its width and height attributes, a refusal
// with an empty text, and TabTaillSauvImg holds the size as numbers. What happens to an existing
// file depends on the update argument, on the generationRunning callback and on the names loaded
// into NameMemory, so tests set these before they save. The size calculation and CompareMmBlk are
// also tested on their own.
QImage picture(int w, int h, QRgb colour = qRgb(200, 40, 90))
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    // A fixed starting density, so that results do not hang on the one Qt gives a new image.
    GalleryPictureSize::setDpi(img, 72);
    return img;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives no bytes, so comparing it with a real picture's bytes
    // fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file made long ago, so that a rewrite shows in its modification time.
void age(const QString& path)
{
    QFile f(path);
    // setFileTime needs an open file, and ReadWrite opens it without emptying it, as WriteOnly
    // would.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5)), QFileDevice::FileModificationTime));
}

QDateTime modified(const QString& path)
{
    // A new QFileInfo each time, because one that is kept may answer from its cache.
    return QFileInfo(path).lastModified();
}

class PicturesTest : public ::testing::Test {
protected:
    QString save(const QImage& img, qint32 box, qint16 factor, const QString& name, bool update = false)
    {
        return pictures.SauvImg(img, box, box, factor, FolderItem(tree.path("thumbs")), name, update);
    }
    QString path(const QString& name) const { return tree.path("thumbs/" + name); }

    // The order of these members counts: folder is made inside tree, and pictures is built from
    // memory, so each must come after what it uses.
    TempTree tree;
    QString folder = tree.folder("thumbs");
    NameMemory memory;
    GalleryPictures pictures{memory};
};

} // namespace

TEST(GalleryPictureSize, FitsTheBoxAtTheFactorWithoutEverEnlarging)
{
    struct Case {
        QSize picture;
        qint32 boxW, boxH;
        qint16 factor;
        QSize expected;
    };
    // The box times the factor is the room in pixels: 200 at factor 2 allows 400, so 1000 by 500
    // becomes 400 by 200, while 100 by 50 stays as it is. The tighter side decides, so 300 by 300
    // in 100 by 50 gives 50 by 50. Factor 0 leaves the size alone.
    const Case cases[] = {
        {{1000, 500}, 200, 200, 2, {400, 200}},
        {{100, 50}, 200, 200, 2, {100, 50}},
        {{101, 51}, 200, 200, 2, {101, 51}},
        {{333, 100}, 100, 100, 1, {100, 30}},
        {{300, 300}, 100, 50, 1, {50, 50}},
        {{1001, 3}, 100, 100, 3, {300, 1}},
        // A hair-thin picture keeps a side of one pixel.
        {{5000, 1}, 10, 10, 1, {10, 1}},
        {{1, 5000}, 10, 10, 2, {1, 20}},
        {{640, 480}, 0, 0, 0, {640, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(targetSize(c.picture, c.boxW, c.boxH, c.factor), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " factor " << c.factor;
}

TEST_F(PicturesTest, SavesScaledAtTheDensityAndGivesTheSizeInCssPixels)
{
    struct Case {
        QSize picture;
        qint32 box;
        qint16 factor;
        QSize file;
        int dpi;
        QString attributes;
    };
    // The file size is in pixels, the attributes are that size divided by the factor with the
    // remainder dropped: 101 by 51 at factor 2 reads 50 by 25. The density is 72 times the factor.
    // The last quote is left open.
    const Case cases[] = {
        {{1000, 500}, 200, 2, {400, 200}, 144, " width=\"200\" height=\"100"},
        {{101, 51}, 200, 2, {101, 51}, 144, " width=\"50\" height=\"25"},
        {{333, 100}, 100, 1, {100, 30}, 72, " width=\"100\" height=\"30"},
        {{900, 300}, 100, 3, {300, 100}, 216, " width=\"100\" height=\"33"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case, since without the update mode an existing file is refused.
        const QString name = QStringLiteral("p%1.png").arg(++n);
        EXPECT_EQ(save(picture(c.picture.width(), c.picture.height()), c.box, c.factor, name), c.attributes);
        EXPECT_EQ(pictures.TabTaillSauvImg[0], c.file.width() / c.factor);
        const QImage back(path(name));
        EXPECT_EQ(back.size(), c.file) << name.toStdString();
        // Images hold their density in whole dots per metre, about 2835 for 72 dpi, so dpiOf has
        // to round back to the exact value.
        EXPECT_EQ(dpiOf(back.dotsPerMeterX()), c.dpi);
        EXPECT_EQ(dpiOf(back.dotsPerMeterY()), c.dpi);
    }
    // Factor 0 writes the picture as it is, with its own resolution.
    QImage own = picture(48, 48);
    // 144 differs from the 72 that picture() sets, so finding it in the file shows that the
    // picture's own density was kept.
    GalleryPictureSize::setDpi(own, 144);
    EXPECT_FALSE(save(own, 0, 0, "ImgPrv.png").isEmpty());
    EXPECT_EQ(QImage(path("ImgPrv.png")).size(), QSize(48, 48));
    EXPECT_EQ(dpiOf(QImage(path("ImgPrv.png")).dotsPerMeterX()), 144);
}

TEST_F(PicturesTest, TheExtensionNamesTheFormatAndOnlyFiveAreTaken)
{
    const QImage img = picture(64, 40);
    for (const char* name : {"a.JPG", "b.gif", "c.Tiff", "d.bmp", "e.png"}) {
        EXPECT_EQ(save(img, 100, 1, name), " width=\"64\" height=\"40") << name;
        QImageReader reader(path(name));
        // Qt calls the format "jpeg", so the "jpg" suffix is changed before the comparison; the
        // other suffixes are already Qt's names.
        const QByteArray expectedFormat = QFileInfo(name).suffix().toLower().replace("jpg", "jpeg").toLatin1();
        EXPECT_EQ(reader.format(), expectedFormat) << name;
        const QImage back = reader.read();
        EXPECT_EQ(back.size(), img.size()) << name;
        // JPEG is near, the others exact.
        const QRgb got = back.pixel(10, 10), want = img.pixel(10, 10);
        // The shifts pick blue, green and red; these pictures have no alpha to compare.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR((got >> shift) & 0xff, (want >> shift) & 0xff, expectedFormat == "jpeg" ? 3 : 0) << name;
    }
    // Apart from letter case the extension must match exactly: "jpeg" and "tif" are refused
    // although "jpg" and "tiff" are taken. A refusal also sets the sizes left by the last save
    // back to 0.
    for (const char* refused : {"f.jpeg", "g.tif", "h.pct", "noextension"}) {
        EXPECT_EQ(save(img, 100, 1, refused), QString()) << refused;
        EXPECT_EQ(pictures.TabTaillSauvImg, (std::array<qint32, 2>{0, 0}));
        EXPECT_FALSE(QFile::exists(path(refused))) << refused;
    }
    EXPECT_EQ(pictures.SauvImg(img, 100, 100, 1, FolderItem(), "a.png", false), QString());
}

TEST_F(PicturesTest, AnExistingFileIsKeptOnlyInUpdateModeWhenItHoldsTheSameBytes)
{
    const QImage img = picture(300, 200);
    ASSERT_FALSE(save(img, 100, 2, "a.jpg").isEmpty());
    const QByteArray first = bytesOf(path("a.jpg"));
    age(path("a.jpg"));
    // Read back from the disk, so that later comparisons use the time as the file system stores
    // it.
    const QDateTime old = modified(path("a.jpg"));

    // Update off: refused, the file untouched.
    EXPECT_EQ(save(picture(300, 200, qRgb(0, 0, 255)), 100, 2, "a.jpg"), QString());
    EXPECT_EQ(pictures.TabTaillSauvImg, (std::array<qint32, 2>{0, 0}));
    EXPECT_EQ(bytesOf(path("a.jpg")), first);

    // Outside a generation the update mode makes no new picture beside a
    // readable one.
    EXPECT_EQ(save(img, 100, 2, "a.jpg", true), QString());
    EXPECT_EQ(modified(path("a.jpg")), old);

    // From here on saves run as within a generation, where the update mode may compare and replace
    // a readable picture.
    pictures.generationRunning = [] { return true; };
    // The same picture again: kept, and the answer is a written one's.
    EXPECT_EQ(save(img, 100, 2, "a.jpg", true), " width=\"100\" height=\"66");
    EXPECT_EQ(modified(path("a.jpg")), old);
    EXPECT_EQ(bytesOf(path("a.jpg")), first);
    // Other pixels of the same size: replaced after the comparison.
    EXPECT_FALSE(save(picture(300, 200, qRgb(0, 0, 255)), 100, 2, "a.jpg", true).isEmpty());
    EXPECT_NE(bytesOf(path("a.jpg")), first);
    // Another size or resolution: replaced without one.
    age(path("a.jpg"));
    EXPECT_FALSE(save(img, 100, 1, "a.jpg", true).isEmpty());
    // At factor 1 the height is 66.67 and rounds to 67, which is not the 66 reported above from
    // halving 133.
    EXPECT_EQ(QImage(path("a.jpg")).size(), QSize(100, 67));
    // A file that is no picture: replaced.
    tree.file("thumbs/b.png", "not a picture");
    // Switched off again to show that an unreadable file is replaced even outside a generation.
    pictures.generationRunning = [] { return false; };
    EXPECT_FALSE(save(img, 100, 1, "b.png", true).isEmpty());
    EXPECT_EQ(QImage(path("b.png")).size(), QSize(100, 67));
}

TEST_F(PicturesTest, AnAliasAtTheTargetIsReplacedAndItsTargetLeftAlone)
{
    const QString elsewhere = tree.file("elsewhere.png", "precious");
    tree.link("thumbs/a.png", elsewhere);
    EXPECT_EQ(save(picture(20, 10), 100, 1, "a.png"), QString());
    // The callback is not set in this test, yet the link gives way to a real file.
    EXPECT_FALSE(save(picture(20, 10), 100, 1, "a.png", true).isEmpty());
    EXPECT_FALSE(QFileInfo(path("a.png")).isSymLink());
    EXPECT_EQ(QImage(path("a.png")).size(), QSize(20, 10));
    // Writing through the link would have changed these bytes.
    EXPECT_EQ(bytesOf(elsewhere), "precious");
}

TEST_F(PicturesTest, AFileRememberedInAnotherLetterCaseTakesTheNameAskedFor)
{
    pictures.generationRunning = [] { return true; };
    const QImage img = picture(40, 40);
    ASSERT_FALSE(save(img, 100, 1, "IMG.png").isEmpty());
    const QByteArray first = bytesOf(path("IMG.png"));
    // Loaded only now, when IMG.png exists, so that the next save finds it among the remembered
    // names. It is loaded again further down because that save changes the name on disk.
    memory.MemEltsDoss(FolderItem(folder), QString());
    // Kept: the same bytes under the new name.
    EXPECT_FALSE(save(img, 100, 1, "img.png", true).isEmpty());
    // The listing shows the letter case on disk and that no second file was left beside it.
    EXPECT_EQ(tree.listing("thumbs"), QStringList{"img.png"});
    EXPECT_EQ(bytesOf(path("img.png")), first);
    // Replaced: the new picture under the new name, its twin gone.
    memory.MemEltsDoss(FolderItem(folder), QString());
    EXPECT_FALSE(save(picture(40, 40, qRgb(1, 2, 3)), 100, 1, "Img.png", true).isEmpty());
    EXPECT_EQ(tree.listing("thumbs"), QStringList{"Img.png"});
    EXPECT_NE(bytesOf(path("Img.png")), first);
}

TEST_F(PicturesTest, LireImgReadsPicturesOnly)
{
    // Written by Qt directly, so that the reader is tested apart from SauvImg.
    picture(12, 8).save(path("real.png"));
    tree.file("thumbs/text.png", "hello");
    tree.link("thumbs/alias.png", path("real.png"));
    EXPECT_EQ(GalleryPictures::LireImg(FolderItem(path("real.png"))).size(), QSize(12, 8));
    // The alias leads to a readable picture and still gives a null image: links are not followed
    // here.
    for (const char* none : {"text.png", "alias.png", "missing.png"})
        EXPECT_TRUE(GalleryPictures::LireImg(FolderItem(path(none))).isNull()) << none;
}

TEST_F(PicturesTest, CompareMmBlkAgreesWithMemcmp)
{
    auto* random = QRandomGenerator::global();
    // Sizes 1 and 7 are shorter than an 8-byte word, 40 is exactly five words, and 83 and 4099
    // leave three bytes after the last whole word.
    for (const qint64 size : {qint64(1), qint64(7), qint64(40), qint64(83), qint64(4099), qint64(10'000'000)}) {
        QByteArray block(size, Qt::Uninitialized);
        // fillRange counts in 4-byte words, so the loop after it fills the rest: for size 7, one
        // word and then bytes 4 to 6.
        random->fillRange(reinterpret_cast<quint32*>(block.data()), size / 4);
        for (qint64 i = size / 4 * 4; i < size; ++i)
            block[i] = char(random->bounded(256));
        // The first, a middle and the last byte, either side of each range
        // bound, and the tail after the last whole word.
        const qint64 fifth = size / 40 * 8;
        QList<qint64> spots{0, size / 2, size - 1, size / 8 * 8};
        for (int k = 1; k <= 4; ++k)
            spots << k * fifth - 1 << k * fifth;
        std::optional<bool> equalOnce;
        for (const qint64 at : spots) {
            // Small blocks give places outside the data: below 40 bytes fifth is 0 and k * fifth -
            // 1 is -1, and for size 40 the tail would start at 40.
            if (at < 0 || at >= size)
                continue;
            QByteArray other = block;
            // XOR with a value other than 0 changes the byte whatever it held, so the blocks
            // differ in exactly one place.
            other[at] = char(other[at] ^ 0x5a);
            pictures.ThCpMmBlkNvl = block;
            pictures.ThCpMmBlkGal = other;
            EXPECT_EQ(pictures.CompareMmBlk(), std::memcmp(block.data(), other.data(), size) == 0)
                << "size " << size << " at " << at;
        }
        pictures.ThCpMmBlkNvl = block;
        // Built from the raw data to get a buffer of its own; assigning block would let both
        // arrays share the same memory.
        pictures.ThCpMmBlkGal = QByteArray(block.data(), size);
        EXPECT_TRUE(pictures.CompareMmBlk()) << size;
        // One byte shorter and otherwise equal: a difference in length alone must count.
        pictures.ThCpMmBlkGal = block.left(size - 1);
        EXPECT_FALSE(pictures.CompareMmBlk()) << size;
    }
    // Size 0, and no existing block, compare as different.
    pictures.ThCpMmBlkNvl = QByteArray();
    pictures.ThCpMmBlkGal = QByteArray();
    EXPECT_FALSE(pictures.CompareMmBlk());
    pictures.ThCpMmBlkNvl = QByteArray("abc");
    // reset() leaves no block at all, which is a different state from the empty array above.
    pictures.ThCpMmBlkGal.reset();
    EXPECT_FALSE(pictures.CompareMmBlk());
}
