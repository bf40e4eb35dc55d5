// The capture helper on a private X server: the whole screen, a dragged
// area, a clicked window, Esc, and the veil's area through the program.
#include "platform/capture_helper.h"
#include "support/file_size_limit.h"
#include "support/temp_tree.h"
#include "support/xvfb.h"
#include "lumarind_version.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// One X server serves the whole suite, while the folder and the helper process are made anew for
// each test. A window a test puts on the server therefore has to be destroyed by that test, or the
// next one would find it over the pattern.
class ScreenCaptureX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<Xvfb>(QSize(640, 480));
        if (server->running())
            server->showPattern();
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override
    {
        if (!server->running())
            GTEST_SKIP() << server->whyNot.toStdString();
        // The pointer stays where the last test left it, so each test starts by parking it at a
        // known place near the corner.
        ASSERT_TRUE(server->xdotool({"mousemove", "5", "5"}));
    }

    // Starts the helper with `letters` writing `out`.
    void start(const QString& letters)
    {
        helper.setProcessEnvironment(server->environment());
        helper.start(Platform::captureHelperProgram(), {letters, out});
        ASSERT_TRUE(helper.waitForStarted());
    }
    // Gives the helper's exit code: in these tests 0 is a picture written, 1 a cancel, 2 a command
    // line turned down and 3 a capture or a write that failed.
    int finish()
    {
        EXPECT_TRUE(helper.waitForFinished(10000));
        return helper.exitCode();
    }
    static QImage pattern(QRect r) { return server->patternImage().copy(r); }
    // QImage compares unequal formats as different, so the file is brought to RGB32 before it is
    // held against the pattern.
    QImage written() const { return QImage(out).convertToFormat(QImage::Format_RGB32); }

    static inline std::unique_ptr<Xvfb> server;
    TempTree tree;
    QString out = tree.path("Capt_2025-03-07_09'05'41.png");
    QProcess helper;
};

TEST_F(ScreenCaptureX11Test, TheWholeScreenIsThePictureOnIt)
{
    start("-x");
    ASSERT_EQ(finish(), 0) << helper.readAllStandardError().toStdString();
    const QImage img = written();
    EXPECT_EQ(img.size(), QSize(640, 480));
    EXPECT_TRUE(img == pattern(img.rect())) << "the pixels are the pattern's, without the pointer at (5, 5)";
    // The file keeps whole dots per metre: 72 dpi is 2834.6 a metre, stored as 2835, and 2835 *
    // 0.0254 = 72.01, which rounds back to 72.
    EXPECT_EQ(qRound(QImage(out).dotsPerMeterX() * 0.0254), 72);
    EXPECT_EQ(tree.listing(), QStringList({"Capt_2025-03-07_09'05'41.png"})) << "no temporary file is left";
}

TEST_F(ScreenCaptureX11Test, ThePointerIsDrawnInOnlyWhenAsked)
{
    ASSERT_TRUE(server->xdotool({"mousemove", "300", "200"}));
    start("-Cx");
    ASSERT_EQ(finish(), 0);
    const QImage img = written();
    const QImage plain = pattern(img.rect());
    // The pointer's shape depends on the server's cursor, so the test does not compare it with a
    // picture. It counts the pixels that differ from the pattern and grows a rectangle around
    // them.
    int changed = 0;
    QRect where;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                where |= QRect(x, y, 1, 1);
            }
    EXPECT_GT(changed, 10);
    // The allowed square runs from (236, 136) to (363, 263), which leaves room for the pointer's
    // image on every side of its position. A difference anywhere else on the screen would stretch
    // the rectangle beyond it.
    EXPECT_TRUE(QRect(300 - 64, 200 - 64, 128, 128).contains(where)) << where.x() << "," << where.y();
}

TEST_F(ScreenCaptureX11Test, ADraggedAreaIsTheRectangleBetweenPressAndReleaseBothIncluded)
{
    struct Case { QStringList from, to; QRect taken; };
    // The first drag goes up and to the left, so the corners have to be put in order: 300 - 100 +
    // 1 = 201 wide and 200 - 50 + 1 = 151 high. The second reaches the last pixel of the screen,
    // 639 + 1 = 640 by 479 + 1 = 480.
    for (const Case& c : {Case{{"300", "200"}, {"100", "50"}, QRect(100, 50, 201, 151)},
                          Case{{"0", "0"}, {"639", "479"}, QRect(0, 0, 640, 480)}}) {
        start("-sx");
        // The helper takes the pointer some time after it has started. A press sent before that
        // would go to whatever lies under the pointer and the drag would be lost.
        ASSERT_TRUE(server->waitForPointerGrab());
        ASSERT_TRUE(server->xdotool(QStringList{"mousemove"} + c.from + QStringList{"mousedown", "1", "mousemove", "200",
                                    "120", "mousemove"} + c.to + QStringList{"mouseup", "1"}));
        ASSERT_EQ(finish(), 0) << helper.readAllStandardError().toStdString();
        EXPECT_TRUE(written() == pattern(c.taken)) << written().width() << "x" << written().height();
    }
}

TEST_F(ScreenCaptureX11Test, TheBandShowsOnGreyAndCoversWhatIsTaken)
{
    // A plain grey window covers the whole pattern, so a pixel of another colour can only come
    // from the band.
    const xcb_window_t grey = server->window(QRect(0, 0, 640, 480), 0x808080);
    start("-sx");
    ASSERT_TRUE(server->waitForPointerGrab());
    ASSERT_TRUE(server->xdotool({"mousemove", "100", "100", "mousedown", "1", "mousemove", "200", "150", "mousemove",
                                 "300", "200"}));
    // The band's top edge, from the press to the pointer, in black and white.
    const auto edge = [] { return server->screen(QRect(100, 100, 201, 1)); };
    // The band is drawn by another process, so the test polls. Each call of edge reads the screen
    // again, and pixel 200 of the strip is column 300, where the pointer ended: once it has
    // changed, the band has reached its last position.
    QTRY_VERIFY_WITH_TIMEOUT(edge().pixel(200, 0) != qRgb(128, 128, 128), 5000);
    QSet<QRgb> colours;
    for (int x = 0; x < 201; ++x)
        colours << edge().pixel(x, 0);
    // Comparing whole sets asks for two things: both colours occur along the edge, and no grey
    // shows between them.
    EXPECT_EQ(colours, QSet<QRgb>({qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    // Its corners are the first and last pixels taken; nothing lies outside.
    EXPECT_NE(server->screen(QRect(300, 200, 1, 1)).pixel(0, 0), qRgb(128, 128, 128));
    // The pointer is at (300, 200), so (301, 201) is the first pixel diagonally beyond the taken
    // corner and has to keep the window's grey.
    EXPECT_EQ(server->screen(QRect(301, 201, 1, 1)).pixel(0, 0), qRgb(128, 128, 128));
    ASSERT_TRUE(server->xdotool({"mouseup", "1"}));
    ASSERT_EQ(finish(), 0);
    // Both ends count: 300 - 100 + 1 = 201 and 200 - 100 + 1 = 101.
    EXPECT_EQ(written().size(), QSize(201, 101));
    EXPECT_EQ(written().pixel(0, 0), qRgb(128, 128, 128)) << "the band is not in the picture";
    server->destroy(grey);
}

TEST_F(ScreenCaptureX11Test, EscOrAClickWithoutADragCancelsWithoutAFile)
{
    for (const char* letters : {"-sx", "-iwx"}) {
        start(letters);
        // Both letters are tested once the helper holds the pointer, so that Escape reaches a
        // helper already waiting for a choice.
        ASSERT_TRUE(server->waitForPointerGrab()) << letters;
        ASSERT_TRUE(server->xdotool({"key", "Escape"}));
        EXPECT_EQ(finish(), 1) << letters;
        EXPECT_TRUE(tree.listing().isEmpty()) << letters;
    }
    // So does a click without a drag.
    start("-sx");
    ASSERT_TRUE(server->waitForPointerGrab());
    // Press and release fall on the same point, which counts as no area rather than as an area of
    // one pixel.
    ASSERT_TRUE(server->xdotool({"mousemove", "100", "100", "click", "1"}));
    EXPECT_EQ(finish(), 1);
    EXPECT_TRUE(tree.listing().isEmpty());
}

TEST_F(ScreenCaptureX11Test, AClickedWindowGivesThatWindow)
{
    const xcb_window_t w = server->window(QRect(120, 90, 200, 150), 0x3366cc);
    start("-wx"); // "w" alone picks a window, as "iw" does
    ASSERT_TRUE(server->waitForPointerGrab());
    ASSERT_TRUE(server->xdotool({"mousemove", "150", "120", "click", "1"}));
    EXPECT_EQ(finish(), 0) << helper.readAllStandardError().toStdString();
    // The helper has ended and its file is complete, so the window can go before the picture is
    // looked at.
    server->destroy(w);
    const QImage img = written();
    ASSERT_EQ(img.size(), QSize(200, 150));
    EXPECT_EQ(img.pixel(0, 0), qRgb(0x33, 0x66, 0xcc));
    // The last pixel of a 200 by 150 picture. Together with the first it shows that the window's
    // rectangle was hit exactly, since one pixel of shift would bring in the pattern.
    EXPECT_EQ(img.pixel(199, 149), qRgb(0x33, 0x66, 0xcc));

    // A client that draws its own shadow says how wide it is; "o" leaves it out.
    const xcb_window_t shadowed = server->window(QRect(120, 90, 200, 150), 0x3366cc);
    // WM_STATE is the property a window manager sets on the client windows it manages; 1 is the
    // normal state and 0 means no icon window.
    server->setProperty(shadowed, "WM_STATE", XCB_ATOM_CARDINAL, {1, 0});
    server->setProperty(shadowed, "_GTK_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {10, 12, 6, 8}); // left, right, top, bottom
    // Without "o" the full window is taken. With it the four widths come off: 200 - 10 - 12 = 178
    // and 150 - 6 - 8 = 136.
    for (const auto& [letters, size] : {std::pair{"-iwx", QSize(200, 150)}, std::pair{"-iowx", QSize(178, 136)}}) {
        start(letters);
        ASSERT_TRUE(server->waitForPointerGrab());
        ASSERT_TRUE(server->xdotool({"mousemove", "150", "120", "click", "1"}));
        EXPECT_EQ(finish(), 0) << letters;
        EXPECT_EQ(written().size(), size) << letters;
    }
    server->destroy(shadowed);

    // A click on the desktop picks no window.
    start("-iwx");
    ASSERT_TRUE(server->waitForPointerGrab());
    // The point lies outside the rectangle both windows had, and they are destroyed by now, so
    // only the root window is under it. The answer is the code of a cancel, not of a failure.
    ASSERT_TRUE(server->xdotool({"mousemove", "500", "400", "click", "1"}));
    EXPECT_EQ(finish(), 1);
}

TEST_F(ScreenCaptureX11Test, FailuresLeaveNoFileAndSayWhy)
{
    struct Case { QStringList args; int code; };
    // Code 3 goes with a well-formed command whose folder is missing. The 2s are an unknown
    // letter, no path, two paths, values for T that are refused, written both attached and as an
    // argument of their own, and extensions that name no format the helper writes. 99999999999
    // does not fit in 32 bits, so it must be refused rather than wrapped.
    for (const Case& c : {Case{{"-x", tree.path("missing/c.png")}, 3}, Case{{"-q", out}, 2}, Case{{"-x"}, 2},
                          Case{{"-x", out, out}, 2}, Case{{"-xT86401", out}, 2}, Case{{"-T", "99999999999", out}, 2},
                          Case{{"-x", tree.path("c.xyz")}, 2}, Case{{"-x", tree.path("c.ico")}, 2}}) {
        helper.setProcessEnvironment(server->environment());
        helper.start(Platform::captureHelperProgram(), c.args);
        EXPECT_EQ(finish(), c.code) << c.args.join(' ').toStdString();
        EXPECT_FALSE(helper.readAllStandardError().isEmpty());
        EXPECT_TRUE(tree.listing().isEmpty());
    }
}

TEST_F(ScreenCaptureX11Test, OnlyANewOrARegularFileIsWritten)
{
    // A pipe and a device (a stand-in for /dev/null) at the path stay what they are.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tree.path("pipe.png")).constData(), 0600), 0);
    // Making a device node needs privileges an ordinary user lacks. When mknod fails the test goes
    // on with the pipe alone. On Linux, major 1 and minor 3 are the null device.
    const bool device = ::mknod(QFile::encodeName(tree.path("null.png")).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    for (const QString& name : device ? QStringList{"pipe.png", "null.png"} : QStringList{"pipe.png"}) {
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(tree.path(name)).constData(), &before), 0);
        helper.setProcessEnvironment(server->environment());
        helper.start(Platform::captureHelperProgram(), {"-x", tree.path(name)});
        EXPECT_EQ(finish(), 3) << name.toStdString();
        EXPECT_TRUE(helper.readAllStandardError().contains("not a regular file")) << name.toStdString();
        struct stat after {};
        // lstat looks at the entry itself. The mode carries the file type, and the inode number
        // tells the same node from a new one put in its place.
        ASSERT_EQ(::lstat(QFile::encodeName(tree.path(name)).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << name.toStdString();
        EXPECT_EQ(after.st_ino, before.st_ino) << name.toStdString();
    }
    EXPECT_EQ(tree.listing().size(), device ? 2 : 1) << "no temporary file is left";

    // A regular file is replaced.
    tree.file("old.png", "old");
    // The environment set in the loop stays with the QProcess, so this start still reaches the
    // private server.
    helper.start(Platform::captureHelperProgram(), {"-x", tree.path("old.png")});
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(QImage(tree.path("old.png")).size(), QSize(640, 480));
}

// The viewer's five formats, each at the screen's very size.
TEST_F(ScreenCaptureX11Test, TheExtensionNamesTheFormat)
{
    struct Case { const char* name; QByteArray magic; };
    // Upper-case extensions count as well, and a name without one gives PNG. "II*" opens a
    // little-endian TIFF, and "GIF8" is common to both GIF versions.
    for (const Case& c : {Case{"c.jpg", "\xff\xd8\xff"}, Case{"c.JPEG", "\xff\xd8\xff"}, Case{"c.BMP", "BM"},
                          Case{"c", "\x89PNG"}, Case{"c.tiff", "II*"}, Case{"c.tif", "II*"}, Case{"c.gif", "GIF8"}}) {
        helper.setProcessEnvironment(server->environment());
        helper.start(Platform::captureHelperProgram(), {"-x", tree.path(c.name)});
        ASSERT_EQ(finish(), 0) << c.name << helper.readAllStandardError().toStdString();
        QFile f(tree.path(c.name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(f.read(c.magic.size()) == c.magic) << c.name;
        EXPECT_EQ(QImage(tree.path(c.name)).size(), QSize(640, 480)) << c.name;
    }
}

// A disk that fills up part way through the picture: the system's reason,
// a failure, and neither the picture nor a temporary left.
TEST_F(ScreenCaptureX11Test, ADiskThatFillsUpFailsWithTheSystemsReasonAndLeavesNothing)
{
    for (const char* name : {"c.png", "c.jpg", "c.bmp", "c.tiff", "c.gif"}) {
        helper.setProcessEnvironment(server->environment());
        helper.start(Platform::captureHelperProgram(), {"-x", tree.path(name)});
        ASSERT_EQ(finish(), 0) << name;
        // A first capture that succeeds tells how large the file gets in this format. It is
        // removed so that the folder is empty again and whatever is left later stems from the
        // failed run.
        const qint64 whole = QFileInfo(tree.path(name)).size();
        ASSERT_TRUE(QFile::remove(tree.path(name)));
        {
            // Four fifths of the size lets the write begin and fail on the way: a file of 10000
            // bytes stops at 8000.
            const FileSizeLimit full(rlim_t(whole * 8 / 10)); // the helper inherits it
            helper.start(Platform::captureHelperProgram(), {"-x", tree.path(name)});
            // The limit has to last until the helper runs, as a process takes its limits over when
            // it is started. Leaving the block afterwards frees the test process of it and does
            // not change the helper's.
            ASSERT_TRUE(helper.waitForStarted());
        }
        EXPECT_EQ(finish(), 3) << name;
        EXPECT_TRUE(helper.readAllStandardError().contains(": File too large")) << name;
        EXPECT_TRUE(tree.listing().isEmpty()) << name << " " << tree.listing().join(' ').toStdString();
    }
}

TEST_F(ScreenCaptureX11Test, HelpPrintsTheUsage)
{
    for (const char* asked : {"--help", "-h"}) {
        helper.start(Platform::captureHelperProgram(), {asked});
        EXPECT_EQ(finish(), 0) << asked;
        // Usage asked for goes to standard output with code 0, unlike the complaints about a wrong
        // command line, which go to standard error with code 2.
        EXPECT_TRUE(helper.readAllStandardOutput().startsWith("usage: lumarind-screencapture")) << asked;
        EXPECT_TRUE(tree.listing().isEmpty());
    }
}

// A plain TEST without the fixture, so it runs even where the private X server cannot.
TEST(ScreenCaptureHelper, VersionIsAnsweredWithoutADisplay)
{
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    helper.setProcessEnvironment(env);
    helper.start(Platform::captureHelperProgram(), {"--version"});
    ASSERT_TRUE(helper.waitForFinished(10000));
    EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
    EXPECT_EQ(helper.readAllStandardOutput(), QByteArray("lumarind-screencapture " LUMARIND_VERSION "\n"));
}

TEST_F(ScreenCaptureX11Test, NoSoundServerLeavesTheTerminalQuiet)
{
    QProcessEnvironment env = server->environment();
    // PULSE_SERVER names a socket that does not exist, and the runtime folder is a fresh one with
    // no server's socket in it. The capture must succeed all the same.
    env.insert("PULSE_SERVER", "unix:" + tree.path("no-such-socket"));
    env.insert("XDG_RUNTIME_DIR", tree.folder("run"));
    helper.setProcessEnvironment(env);
    helper.start(Platform::captureHelperProgram(), {out}); // with the shutter sound
    ASSERT_EQ(finish(), 0);
    EXPECT_FALSE(helper.readAllStandardError().contains("pa_context_connect"));
}

TEST(ScreenCaptureX11, WithoutSharedMemoryThePlainReadGivesTheSamePicture)
{
    // An extension is switched off when the server starts, so this test needs a server of its own.
    Xvfb server(QSize(320, 200), {"-extension", "MIT-SHM"});
    if (!server.running())
        GTEST_SKIP() << server.whyNot.toStdString();
    server.showPattern();
    TempTree tree;
    QProcess helper;
    helper.setProcessEnvironment(server.environment());
    helper.start(Platform::captureHelperProgram(), {"-x", tree.path("c.png")});
    ASSERT_TRUE(helper.waitForFinished(10000));
    ASSERT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
    EXPECT_TRUE(QImage(tree.path("c.png")).convertToFormat(QImage::Format_RGB32) == server.patternImage());
}

// Screens of 16 and 30 bits are taken as they show, the 30-bit one at 16 bits
// a channel in PNG; a pseudo-colour screen is refused, saying why.
TEST(ScreenCaptureX11, EveryTrueColourScreenIsTakenAsItShows)
{
    // The depth is fixed for a server's lifetime, so each round starts another. A depth the server
    // cannot run skips the rest of the test.
    for (const int depth : {16, 30, 8}) {
        Xvfb server(QSize(320, 200), {}, depth);
        if (!server.running())
            GTEST_SKIP() << server.whyNot.toStdString();
        if (depth != 8)
            server.showPattern();
        TempTree tree;
        QProcess helper;
        helper.setProcessEnvironment(server.environment());
        helper.start(Platform::captureHelperProgram(), {"-x", tree.path("c.png")});
        ASSERT_TRUE(helper.waitForFinished(10000));
        const QByteArray said = helper.readAllStandardError();
        if (depth == 8) {
            EXPECT_EQ(helper.exitCode(), 3);
            EXPECT_TRUE(said.contains("not true colour")) << said.toStdString();
            EXPECT_TRUE(tree.listing().isEmpty());
            continue;
        }
        ASSERT_EQ(helper.exitCode(), 0) << depth << said.toStdString();
        const QImage back(tree.path("c.png"));
        // Ten bits a channel do not fit in eight, so the 30-bit screen gives a 16-bit PNG, which
        // loads at 4 * 16 = 64 bits a pixel. The 16-bit screen fits the usual 32.
        EXPECT_EQ(back.depth(), depth == 30 ? 64 : 32) << depth;
        // The comparison is with the pattern as this server shows it, because a 16-bit screen
        // cannot hold all its colours exactly.
        EXPECT_TRUE(back.convertToFormat(QImage::Format_RGB32) == server.shownPattern()) << depth;
    }
}
