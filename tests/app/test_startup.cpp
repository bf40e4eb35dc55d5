// From the early start-up to the event loop.
#include "app_fixture.h"
#include "shared/file_types.h"
#include "mainwin/win_main.h"
#include "prefs/win_pref.h"
#include "shared/resources.h"
#include "lumarind_version.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QTest>
#include <QTimer>

#include <stdexcept>
#include <utility>

using StartupTest = AppFixture;

// ShortVersion is checked twice, once against the three numbers joined with dots and once against
// the whole version macro, so macros that disagree with each other fail here too.
TEST_F(StartupTest, TheApplicationCarriesItsVersionData)
{
    const VersionData& v = app().Version;
    EXPECT_EQ(v.MajorVersion, LUMARIND_VERSION_MAJOR);
    EXPECT_EQ(v.MinorVersion, LUMARIND_VERSION_MINOR);
    EXPECT_EQ(v.BugVersion, LUMARIND_VERSION_PATCH);
    EXPECT_EQ(QString("%1.%2.%3").arg(v.MajorVersion).arg(v.MinorVersion).arg(v.BugVersion), v.ShortVersion);
    EXPECT_EQ(v.NonReleaseVersion, 0);
    EXPECT_EQ(v.StageCode, 3);
    EXPECT_EQ(v.ShortVersion, LUMARIND_VERSION);
    EXPECT_EQ(v.PackageInfo, "Lumarind");
    EXPECT_FALSE(v.LongVersion.isEmpty());
    EXPECT_EQ(QCoreApplication::applicationVersion(), LUMARIND_VERSION);
    // The launcher's name without ".desktop", which the install test checks is installed.
    EXPECT_EQ(QGuiApplication::desktopFileName(), "fr.brenvik.Lumarind");
    EXPECT_EQ(app().MenuBar, &MenuBar1::instance());
}

TEST_F(StartupTest, EveryWindowCarriesTheProgramsIcon)
{
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage shown = icon.pixmap(128).toImage().convertToFormat(QImage::Format_ARGB32);
    // A theme icon under the desktop file name may differ from machine to machine, so the pixels
    // are compared only where the theme has none.
    if (!QIcon::hasThemeIcon(QGuiApplication::desktopFileName())) { // not installed: the program's own drawing
        // Images of different size or format don't compare equal, so the drawing is first scaled
        // to the size that pixmap() really gave and both sides are brought to ARGB32.
        EXPECT_TRUE(shown == Resources::IconApp_128()->scaled(shown.size()).convertToFormat(QImage::Format_ARGB32));
    }
    // The cache key stands for the icon's shared data, so equal keys mean the very same icon and
    // not just a similar drawing.
    for (QWidget* window : {static_cast<QWidget*>(&WinMain::instance()), static_cast<QWidget*>(&WinPref::instance())})
        EXPECT_EQ(window->windowIcon().cacheKey(), icon.cacheKey()) << window->objectName().toStdString();
}

// The launcher names the windows' class, so that docks tie them to it.
TEST_F(StartupTest, TheLaunchersWindowClassIsTheApplicationsName)
{
    // The launcher is read from the data folder beside the tests, so the check doesn't need an
    // installed program.
    QFile launcher(QStringLiteral(LUMARIND_TESTS_DIR "/../data/") + QGuiApplication::desktopFileName() + ".desktop");
    ASSERT_TRUE(launcher.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(launcher.readAll()).split('\n');
    EXPECT_TRUE(lines.contains("StartupWMClass=" + QCoreApplication::applicationName()));
}

TEST_F(StartupTest, AFailingStepEndsTheProgramBeforeTheEventLoop)
{
    QStringList ran;
    bool loopRan = false;
    // The second step records itself before it throws, so the list proves both that it was entered
    // and that the third was not.
    const std::vector<Startup::Step> steps = {
        [&] { ran << "first"; },
        [&] { ran << "failing"; throw std::runtime_error("file types could not be built"); },
        [&] { ran << "after"; },
    };
    // The comma expression notes the call and then gives 0 as the exit code, so a loop that ran
    // would show in both the status and the flag.
    const int status = Startup::Main(steps, [&] { return loopRan = true, 0; });
    EXPECT_NE(status, 0);
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(ran, QStringList({"first", "failing"}));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains("file types could not be built"));
}

TEST_F(StartupTest, AFailureInTheEventLoopReachesTheHandlerToo)
{
    // The return type must be spelled out: a lambda that just throws would be deduced as void and
    // could not give an exit code.
    const int status = Startup::Main({}, []() -> int { throw std::runtime_error("late failure"); });
    EXPECT_NE(status, 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains("late failure"));
}

TEST_F(StartupTest, TheOpeningSetsTheTextEncodingAndAMainWindowExists)
{
    // Emptied first, so that the value found below comes from this call of Main and not from an
    // earlier setting. The step list is empty, so no step can have set it either.
    Fncts::DefAppEncod.reset();
    Startup::Main({}, [] { return 0; });
    EXPECT_EQ(Fncts::DefAppEncod, QStringConverter::Utf8);
    EXPECT_FALSE(Fncts::AlocaleProg.has_value());
    EXPECT_EQ(QApplication::topLevelWidgets().count(&WinMain::instance()), 1);
    QApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(StartupTest, TheFileTypesAreBuiltFirst)
{
    const auto steps = Startup::earlySteps();
    // The size is asserted before front() is called, which is undefined on an empty list.
    ASSERT_EQ(steps.size(), 3u);
    steps.front()();
    ASSERT_NE(FileTypes::Images(), nullptr);
    EXPECT_NE(FileTypes::AcceptDrop(), nullptr);
}

TEST_F(StartupTest, TheSoundVolumeIsKeptWithinItsRangeOnAllSixSounds)
{
    // With false as second argument the call just reads: the 55 is ignored and the stored value,
    // still 0, comes back.
    EXPECT_EQ(app().DefVolSon(55, false), 0); // nothing stored yet
    const QList<Sound*> sounds = {Resources::Bip(), Resources::Bop(), Resources::Tic(),
                                  Resources::Msg(), Resources::Whit(), Resources::Zoum()};
    struct Case { qint16 given, kept; };
    // Values from 0 to 100 are kept, both ends included. A value outside becomes 80 and is not
    // moved to the nearest end: 101 gives 80, not 100, and -1 gives 80, not 0.
    for (const Case c : {Case{50, 50}, Case{0, 0}, Case{100, 100}, Case{101, 80}, Case{-1, 80}, Case{-32768, 80}}) {
        EXPECT_EQ(app().DefVolSon(c.given, true), c.kept) << c.given;
        for (Sound* s : sounds) {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->volume(), c.kept) << s->path().toStdString();
        }
    }
    // A read after the last case: the 12 is ignored and the 80 kept for -32768 is still there, in
    // the setting and on the sound.
    EXPECT_EQ(app().DefVolSon(12, false), 80);
    EXPECT_EQ(Resources::Zoum()->volume(), 80);
}

TEST_F(StartupTest, TheHandOverBlockGoesBackToIdleWithOrWithoutItsFile)
{
    App& a = app();
    // Each field gets a value other than its idle one, so that a field the reset forgot would be
    // noticed.
    a.ThrPt1.store("PivotImg-Fin");
    a.ThrPt2.store("x");
    a.ThrPt3.store("y");
    a.ThrPn1 = 3;
    a.ThrPd1 = a.ThrPd2 = a.ThrPd3 = true;
    a.ThrPf1 = FolderItem("/tmp/capture.png");
    // With false the texts, the number and the flags go idle but the file stays; with true, below,
    // the file is dropped as well.
    a.resetHandOver(false);
    EXPECT_EQ(a.ThrPt1.load(), "");
    EXPECT_EQ(a.ThrPt2.load(), "");
    EXPECT_EQ(a.ThrPt3.load(), "");
    EXPECT_EQ(a.ThrPn1, -1);
    EXPECT_FALSE(a.ThrPd1 || a.ThrPd2 || a.ThrPd3);
    EXPECT_FALSE(a.ThrPf1.isNil());
    a.resetHandOver(true);
    EXPECT_TRUE(a.ThrPf1.isNil());
}

TEST_F(StartupTest, AnExceptionFromASlotIsShownAndEndsTheEventLoop)
{
    // The test rests on this application class, since Qt itself doesn't handle an exception that
    // leaves a slot.
    ASSERT_NE(dynamic_cast<Startup::Application*>(QCoreApplication::instance()), nullptr);
    QList<int> exitCodes;
    // The recorder takes the place of the real exit call, so the request to end is noted while the
    // loop the test waits in keeps running.
    const auto saved = std::exchange(app().exitEventLoop, [&](int code) { exitCodes << code; });
    bool after = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [] { throw std::runtime_error("slot failed"); });
    timer.start(0);
    // The event that follows the failing one is still delivered.
    QTimer::singleShot(5, [&] { after = true; });
    // Waiting runs the event loop: the slot throws at the first timeout, and the later timer can
    // then set the flag.
    EXPECT_TRUE(QTest::qWaitFor([&] { return after; }, 2000));
    // The recorder refers to the local exitCodes, so it must be taken out before this function
    // returns.
    app().exitEventLoop = saved;
    EXPECT_EQ(messages(), QStringList({"An exception was not handled, so the application must shut down.\nslot failed"}));
    EXPECT_EQ(exitCodes, QList<int>({1}));
}
