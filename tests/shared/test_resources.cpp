/*
 * Checks how texts, pictures and sounds are loaded from the resources folder, first with files
 * made up on the spot, then with the shipped ones. The fixture installs a temporary folder in
 * place of the real one, so a test can make a file appear, change or vanish between two reads and
 * see which result is kept. The later tests compare the shipped files' sizes, pixels and WAV
 * headers with fixed expectations. Loaded pictures and sounds are handed out as shared pointers,
 * which is why pointers themselves are compared.
 */
#include "platform/resources_folder.h"
#include "shared/resources.h"
#include "support/scoped_install.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// 144 dots per inch in the unit QImage uses: 144 / 0.0254 = 5669.29, cut to a whole number.
constexpr int kDpm144 = 5669;

// The folder is looked up at each call, so the result depends on what is installed at that moment.
QString shipped(const QString& name)
{
    return Platform::resourcesFolder() + QLatin1Char('/') + name;
}

// Points the resources folder at an empty temporary folder for one test.
class ResourcesInTempFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }

    // Replaces the whole content if the file exists. The file is closed on return, so a read that
    // follows sees the bytes. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(tmp.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The order of these members matters: `folder` needs the path of `tmp`, and being destroyed
    // first it is gone before the directory is deleted.
    QTemporaryDir tmp;
    const QString shippedBip = shipped("Bip.wav"); // taken before the folder is pointed away
    ScopedInstall<QString> folder{Platform::installResourcesFolder, tmp.path()};
};

TEST_F(ResourcesInTempFolder, TextIsReadOnceForItsFolderAndKeptEvenWhenMissingAtFirst)
{
    Resources::TextResource missing("late.html");
    EXPECT_TRUE(missing.get().isEmpty());
    write("late.html", "<p>now here</p>");
    // The failed read counts as the one read for this folder, so the file written since goes
    // unnoticed.
    EXPECT_TRUE(missing.get().isEmpty());

    write("page.html", "<p>Élan – 写真</p>");
    Resources::TextResource page("page.html");
    EXPECT_EQ(page.get(), QString::fromUtf8("<p>Élan – 写真</p>"));
    write("page.html", "changed");
    EXPECT_EQ(page.get(), QString::fromUtf8("<p>Élan – 写真</p>"));

    write("empty.css", "");
    EXPECT_TRUE(Resources::TextResource("empty.css").get().isEmpty());

    // Another folder installed: the text is read from it, and from the
    // first one again once that is back.
    QTemporaryDir other;
    QFile f(other.filePath("page.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("other") == 5);
    // QFile buffers what is written; closing puts the five bytes on disk before get() opens the
    // same path.
    f.close();
    {
        ScopedInstall<QString> moved{Platform::installResourcesFolder, other.path()};
        EXPECT_EQ(page.get(), "other");
        EXPECT_TRUE(missing.get().isEmpty());
    }
    // Texts seen earlier under this folder were not kept beside the other folder's. Coming back
    // reads afresh, so both files now show what was written after their first read.
    EXPECT_EQ(page.get(), "changed");
    EXPECT_EQ(missing.get(), "<p>now here</p>");
}

TEST_F(ResourcesInTempFolder, PictureIsLookedForUntilFoundThenShared)
{
    Resources::PictureResource picture("ImgLate");
    EXPECT_EQ(picture.get(), nullptr);
    // Bytes that do not decode count as not found, and unlike a text the miss is not kept: the
    // next get() tries again.
    write("ImgLate.png", "not a picture");
    EXPECT_EQ(picture.get(), nullptr);

    QImage drawn(6, 4, QImage::Format_ARGB32);
    drawn.fill(Qt::red);
    ASSERT_TRUE(drawn.save(tmp.filePath("ImgLate.png")));
    QImage* found = picture.get();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->size(), QSize(6, 4));
    EXPECT_EQ(found->pixelColor(2, 2), QColor(Qt::red));

    // The resolution serves as a mark on the shared image. With the file gone a reload would fail,
    // so finding 5669 again proves that the same object was kept.
    found->setDotsPerMeterX(kDpm144);
    QFile::remove(tmp.filePath("ImgLate.png"));
    EXPECT_EQ(picture.get(), found);
    EXPECT_EQ(picture.get()->dotsPerMeterX(), kDpm144);
}

TEST_F(ResourcesInTempFolder, SoundIsOpenedOnceAndKeptEvenWhenMissingAtFirst)
{
    Resources::SoundResource missing("Late.wav");
    EXPECT_EQ(missing.get(), nullptr);
    ASSERT_TRUE(QFile::copy(shippedBip, tmp.filePath("Late.wav")));
    EXPECT_EQ(missing.get(), nullptr);

    write("Broken.wav", "RIFF but not a sound");
    EXPECT_EQ(Resources::SoundResource("Broken.wav").get(), nullptr);

    // A miss is remembered by the object, not by the name: a new SoundResource finds the file that
    // `missing` still denies.
    Resources::SoundResource present("Late.wav");
    Sound* sound = present.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isValid());
    EXPECT_EQ(present.get(), sound);
}

TEST(Resources, ShippedPicturesLoadAtTheirSizesAndResolution)
{
    struct Case { const char* name; QImage* (*get)(); QSize size; };
    const Case cases[] = {
        {"ImgPrv", Resources::ImgPrv, {48, 48}}, {"ImgGal", Resources::ImgGal, {48, 48}},
        {"ImgNxt", Resources::ImgNxt, {48, 48}}, {"ImgDwn", Resources::ImgDwn, {48, 48}},
        {"ImgUpw", Resources::ImgUpw, {48, 48}}, {"ImgRht", Resources::ImgRht, {48, 48}},
        {"ImgLft", Resources::ImgLft, {48, 48}}, {"ImgZum", Resources::ImgZum, {48, 48}},
        {"ImgHom", Resources::ImgHom, {48, 48}}, {"ImgMdw", Resources::ImgMdw, {48, 48}},
        {"IconApp_128", Resources::IconApp_128, {128, 128}},
        {"Kwelt_Logo_Lm", Resources::Kwelt_Logo_Lm, {34, 22}}, // the tag alone: the window writes the words
        {"Kwelt_Logo_Dm", Resources::Kwelt_Logo_Dm, {34, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage* img = c.get();
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->size(), c.size);
        EXPECT_EQ(img->dotsPerMeterX(), kDpm144);
        EXPECT_EQ(img->dotsPerMeterY(), kDpm144);
        EXPECT_EQ(img->pixelColor(0, 0).alpha(), 0);  // transparent outside the mark
        EXPECT_EQ(c.get(), img);
    }
}

// Light and dark pixels of a picture, counting only the nearly opaque ones.
std::pair<int, int> lightAndDark(const QImage& img)
{
    int light = 0, dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() < 230)
                continue;
            // Each comparison adds 0 or 1. A lightness from 90 to 200 counts as neither, so the
            // two sums may fall short of the opaque pixels.
            light += c.lightness() > 200;
            dark += c.lightness() < 90;
        }
    return {light, dark};
}

TEST(Resources, NavigationPicturesAreALightGlyphOnADarkDiscAndLogosSuitTheirMode)
{
    for (QImage* (*get)() : {Resources::ImgPrv, Resources::ImgGal, Resources::ImgNxt, Resources::ImgDwn,
                             Resources::ImgUpw, Resources::ImgRht, Resources::ImgLft, Resources::ImgZum,
                             Resources::ImgHom, Resources::ImgMdw}) {
        const auto [light, dark] = lightAndDark(*get());
        EXPECT_GT(light, 150);
        EXPECT_GT(dark, 600);
    }
    const auto [lmLight, lmDark] = lightAndDark(*Resources::Kwelt_Logo_Lm());
    const auto [dmLight, dmDark] = lightAndDark(*Resources::Kwelt_Logo_Dm());
    EXPECT_GT(lmDark, 200);
    // Zero, not merely few: one nearly opaque pixel of the wrong tone would fail the logo for its
    // mode.
    EXPECT_EQ(lmLight, 0);
    EXPECT_GT(dmLight, 200);
    EXPECT_EQ(dmDark, 0);
}

TEST(Resources, PreviousAndNextAreMirroredChevronsWithoutASkipBar)
{
    const auto light = [](const QImage& img, int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return c.alpha() >= 230 && c.lightness() > 200;
    };
    const QImage& prv = *Resources::ImgPrv();
    const QImage& nxt = *Resources::ImgNxt();
    // A skip mark has a bar and a filled triangle nearly as tall as the
    // disc (over 18 light pixels in a column); a chevron's strokes are short.
    int tallest = 0, lit = 0, unmirrored = 0;
    for (int x = 0; x < nxt.width(); ++x) {
        int column = 0;
        for (int y = 0; y < nxt.height(); ++y) {
            column += light(nxt, x, y);
            // Column x is held against its mirror image in the other picture: 0 against 47, 1
            // against 46.
            unmirrored += light(nxt, x, y) != light(prv, nxt.width() - 1 - x, y);
        }
        tallest = std::max(tallest, column);
        lit += column;
    }
    EXPECT_GT(tallest, 4);
    EXPECT_LT(tallest, 17);
    // About one light pixel in twenty may differ: with 200 lit, at most 9. An unlit picture fails
    // too, since 0 is not below 0.
    EXPECT_LT(unmirrored, lit / 20);
}

// Format and length of a WAV file, from its fmt and data chunks.
struct WavInfo { int format = 0, channels = 0, rate = 0, bits = 0; double seconds = 0; };

WavInfo wavInfo(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    const auto u16 = [&](qsizetype at) { return int(qFromLittleEndian<quint16>(b.constData() + at)); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    WavInfo w;
    // The first chunk starts after the 12 bytes of RIFF, size and WAVE. Each step skips an 8-byte
    // chunk header and its body: a 16-byte fmt chunk at 12 leads to 12 + 8 + 16 = 36.
    for (qsizetype pos = 12; pos + 8 <= b.size(); pos += 8 + u32(pos + 4)) {
        if (b.mid(pos, 4) == "fmt ") {
            w.format = u16(pos + 8), w.channels = u16(pos + 10), w.rate = int(u32(pos + 12)), w.bits = u16(pos + 22);
        } else if (b.mid(pos, 4) == "data" && w.rate > 0) {
            // The length needs the format read before it, hence the check on the rate. At 44100
            // Hz, mono, 16 bits, a second takes 88200 bytes, so 4410 bytes give 0.05 s.
            w.seconds = double(u32(pos + 4)) / (w.rate * w.channels * w.bits / 8);
        }
    }
    return w;
}

TEST(Resources, ShippedSoundsAreShortMonoPcmAndShared)
{
    struct Case { const char* file; Sound* (*get)(); };
    const Case cases[] = {{"Bip.wav", Resources::Bip}, {"Bop.wav", Resources::Bop}, {"Tic.wav", Resources::Tic},
                          {"Msg.wav", Resources::Msg}, {"Whit.wav", Resources::Whit}, {"Zoum.wav", Resources::Zoum}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const WavInfo w = wavInfo(shipped(c.file));
        // Format 1 is PCM. A file that could not be opened leaves 0 here and fails on this line.
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        EXPECT_GE(w.seconds, 0.05);
        EXPECT_LE(w.seconds, 0.6);
        Sound* sound = c.get();
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->isValid());
        sound->setVolume(40);
        EXPECT_EQ(c.get(), sound);
    }
}

} // namespace

TEST(Resources, TheFoldersLookedInAreTheInstalledOneThenTheBuildTreesCopy)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkdir("bin"));
    const QString bin = prefix.filePath("bin");
    const QString installed = prefix.filePath("share/lumarind");
    EXPECT_EQ(Platform::resourcesFoldersLookedIn(bin), QStringList({installed, bin + "/resources"}));
    ASSERT_TRUE(QDir().mkpath(installed));
    // Once the installed folder exists it is the only one listed; the copy beside the program is a
    // fallback for when it is absent.
    EXPECT_EQ(Platform::resourcesFoldersLookedIn(bin), QStringList({installed}));
}
