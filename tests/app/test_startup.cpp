// From the early start-up to the event loop, and the hand-over of a second launch.
#include "app/single_instance.h"
#include "app_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <stdexcept>
#include <thread>

using StartupTest = AppFixture;

TEST_F(StartupTest, TheApplicationCarriesItsVersionData)
{
    const VersionData& v = app().Version;
    EXPECT_EQ(v.MajorVersion, 1);
    EXPECT_EQ(v.MinorVersion, 5);
    EXPECT_EQ(v.BugVersion, 3);
    EXPECT_EQ(v.NonReleaseVersion, 0);
    EXPECT_EQ(v.StageCode, 3);
    EXPECT_EQ(v.ShortVersion, "1.5.3");
    EXPECT_EQ(v.PackageInfo, "Lumarind");
    EXPECT_FALSE(v.LongVersion.isEmpty());
    EXPECT_EQ(QCoreApplication::applicationVersion(), "1.5.3");
    EXPECT_EQ(app().MenuBar, &MenuBar1::instance());
}

TEST_F(StartupTest, AFailingStepEndsTheProgramBeforeTheEventLoop)
{
    QStringList ran;
    bool loopRan = false;
    const std::vector<Startup::Step> steps = {
        [&] { ran << "first"; },
        [&] { ran << "failing"; throw std::runtime_error("file types could not be built"); },
        [&] { ran << "after"; },
    };
    const int status = Startup::Main(steps, [&] { return loopRan = true, 0; });
    EXPECT_NE(status, 0);
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(ran, QStringList({"first", "failing"}));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains("file types could not be built"));
}

TEST_F(StartupTest, AFailureInTheEventLoopReachesTheHandlerToo)
{
    const int status = Startup::Main({}, []() -> int { throw std::runtime_error("late failure"); });
    EXPECT_NE(status, 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains("late failure"));
}

TEST_F(StartupTest, TheOpeningSetsTheTextEncodingAndAMainWindowExists)
{
    Fncts::DefAppEncod.reset();
    Startup::Main({}, [] { return 0; });
    EXPECT_EQ(Fncts::DefAppEncod, QStringConverter::Utf8);
    EXPECT_FALSE(Fncts::AlocaleProg.has_value());
    EXPECT_EQ(QApplication::topLevelWidgets().count(&WinMain::instance()), 1);
    QApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(StartupTest, ASecondLaunchHandsOverToTheRunningInstance)
{
    const QString key = "lumarind-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstance first(key);
    EXPECT_FALSE(first.HandOverToRunning()); // nobody runs yet
    int reopened = 0;
    ASSERT_TRUE(first.Listen([&] { ++reopened; }));

    // The second launch runs in a thread of its own, as another process would.
    bool handedOver = false;
    std::thread second([&] { handedOver = SingleInstance(key).HandOverToRunning(); });
    QTRY_COMPARE(reopened, 1);
    second.join();
    EXPECT_TRUE(handedOver);
}

TEST_F(StartupTest, ASocketLeftByADeadInstanceIsTakenOver)
{
    const QString key = "lumarind-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QFile stale(QDir::tempPath() + "/" + key);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance fresh(key);
    EXPECT_FALSE(fresh.HandOverToRunning());
    EXPECT_TRUE(fresh.Listen([] {}));
    EXPECT_TRUE(SingleInstance(key).HandOverToRunning());
}
