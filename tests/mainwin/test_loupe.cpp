// The magnifier application with the veil: launched, waited for, brought
// forward and quit, with a copy of sleep standing in for the magnifier.
#include "veil_fixture.h"

#include "mainwin/loupe.h"
#include "shared/localisation.h"
#include "shared/maker_site.h"
#include "support/fake_system.h"
#include "support/recording_processes.h"
#include "support/recording_viewer.h"
#include "support/test_magnifier.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QToolButton>

#include <csignal>

class LoupeTest : public VeilFixture {
protected:
    void SetUp() override
    {
        VeilFixture::SetUp();
        Fncts::DrapMenu = true;
        palette().LoupeWasRunning = false;
    }
    static QCheckBox* launchBox() { return palette().CheckBoxLcLoupe; }
    static QCheckBox* quitBox() { return palette().CheckBoxQtLoupe; }
    // The veil shown by its button, as the user has it while the program runs.
    static void veilOn()
    {
        Fncts::AinitProg = true;
        QTest::mouseClick(palette().SegButtFront->findChild<QToolButton*>(), Qt::LeftButton);
        ASSERT_TRUE(palette().veilSegmentSelected());
    }
    // Clicks the launch box once the veil's (de)activation hand-shake is
    // over: until its timer ticks, the box's handler stays idle on purpose.
    static void clickLaunchBox()
    {
        QDeadlineTimer patience(5000);
        while ((WinTransp::instance().TimerDrapWinT->isActive() || !Fncts::AinitProg) && !patience.hasExpired())
            QTest::qWait(5);
        QTest::mouseClick(launchBox(), Qt::LeftButton, {}, {8, 10});
    }
    static TestDialogs& dialogs() { return TestDialogs::current(); }

    RecordingViewer viewer;
};

TEST_F(LoupeTest, ALaunchPollsTwelveTimesAtMostThenSettles)
{
    // Each pause reads the clock once more than it lasts.
    FakeSystem clock(1000, 1);
    int tests = 0;
    EXPECT_EQ(Loupe::waitUntilRunning([&] { return ++tests, false; }), 12);
    EXPECT_EQ(tests, 12);
    EXPECT_EQ(clock.now() - 1000, 12 * (20 + 1) + (30 + 1)); // 270 ticks, 4.5 s
    const qint64 before = clock.now();
    EXPECT_EQ(Loupe::waitUntilRunning([] { return true; }), 1);
    EXPECT_EQ(clock.now() - before, (20 + 1) + (30 + 1));
}

TEST_F(LoupeTest, AMagnifierThatNeverStartsCostsTheWholeWaitAndStaysChosen)
{
    QTemporaryDir dir;
    QFile fake(dir.filePath("loupe"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a program\n");
    fake.close();
    fake.setPermissions(fake.permissions() | QFile::ExeOwner);
    app().LoupeElt = FolderItem(fake.fileName());
    FakeSystem clock(1000, 1);
    EXPECT_TRUE(palette().LaunchQuitLoupe(true, false));
    EXPECT_EQ(clock.now() - 1000, 12 * 21 + 31);
    EXPECT_TRUE(dialogs().messageRequests.isEmpty());
}

TEST_F(LoupeTest, TheMagnifierStartsAndQuitsThroughTheProcessTable)
{
    TestMagnifier magnifier;
    FakeSystem clock(1000, 1);
    RecordingProcesses processes;
    EXPECT_TRUE(Loupe::Open(magnifier.desktopItem()));
    EXPECT_EQ(processes.started, QList<QStringList>({{magnifier.canonical, "30"}}));
    // Only the process started here is asked to quit, by its id, not its
    // twin that the user runs.
    processes.entries = {{41, magnifier.canonical, {magnifier.exe, "30"}},
                         {processes.startedPid, magnifier.canonical, {magnifier.exe, "30"}},
                         {43, "/usr/bin/other", {"other", "30"}}};
    Loupe::Quit(magnifier.desktopItem());
    EXPECT_EQ(processes.signalled, (QList<QPair<qint64, int>>{{processes.startedPid, SIGTERM}}));
    processes.startSucceeds = false;
    processes.entries.clear();
    EXPECT_FALSE(Loupe::Open(magnifier.desktopItem()));
}

TEST_F(LoupeTest, TheQuitReachesExactlyTheMagnifierStartedHereOrTheOneThatRanAlready)
{
    TestMagnifier loupe;
    const qint64 longer = loupe.startByHand({"30", "1"}); // the item's arguments and more: the user's
    ASSERT_TRUE(loupe.waitRunning(true));
    ASSERT_TRUE(Loupe::Open(loupe.desktopItem())) << "not taken for the magnifier: one is started";
    ASSERT_TRUE(QTest::qWaitFor([&] { return loupe.pids().size() == 2; }, 5000));
    const qint64 twin = loupe.startByHand(); // the item's very arguments, started by the user later
    ASSERT_TRUE(QTest::qWaitFor([&] { return loupe.pids().size() == 3; }, 5000));
    QList<qint64> started = loupe.pids();
    started.removeAll(longer);
    started.removeAll(twin);
    ASSERT_EQ(started.size(), 1);

    Loupe::Quit(loupe.desktopItem());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loupe.pids().contains(started[0]); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(loupe.pids().size(), 2) << "the user's two are left alone";

    // One that ran already when it was asked for matches by its whole vector.
    ASSERT_TRUE(Loupe::Open(loupe.desktopItem()));
    Loupe::Quit(loupe.desktopItem());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loupe.pids().contains(twin); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(loupe.pids(), QList<qint64>{longer});
}

TEST_F(LoupeTest, TickingTheLaunchBoxWithTheVeilShownStartsTheMagnifierWithoutAShell)
{
    // Blanks and shell characters in its name reach no shell.
    TestMagnifier loupe(QStringLiteral("lou pe;touch pwned&"));
    app().LoupeElt = loupe.desktopItem();
    veilOn();
    FakeSystem clock(1000, 1);
    clickLaunchBox();
    EXPECT_TRUE(launchBox()->isChecked());
    EXPECT_TRUE(quitBox()->isEnabled());
    ASSERT_TRUE(loupe.waitRunning(true));
    const QList<qint64> pids = loupe.pids();
    ASSERT_EQ(pids.size(), 1);
    EXPECT_EQ(TestMagnifier::commandLine(pids[0]), QStringList({loupe.exe, "30"}));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
    EXPECT_TRUE(dialogs().messageRequests.isEmpty());

    // Opened again while it runs: brought forward, no second one.
    EXPECT_TRUE(palette().LaunchQuitLoupe(true, false));
    QTest::qWait(50);
    EXPECT_EQ(loupe.pids(), pids);

    clickLaunchBox(); // unticked: quit
    EXPECT_TRUE(loupe.waitRunning(false));
    EXPECT_FALSE(quitBox()->isEnabled());
}

TEST_F(LoupeTest, HidingTheVeilWithTheQuitBoxTickedQuitsExactlyThatMagnifier)
{
    TestMagnifier loupe, other(QStringLiteral("other"));
    app().LoupeElt = loupe.desktopItem();
    loupe.startByHand();
    other.startByHand();
    veilOn();
    Fncts::AinitProg = false;
    launchBox()->setChecked(true);
    quitBox()->setChecked(true);
    Fncts::AinitProg = true;
    ASSERT_TRUE(quitBox()->isEnabled());

    QTest::mouseClick(palette().SegButtFront->findChild<QToolButton*>(), Qt::LeftButton);
    EXPECT_FALSE(veil().isVisible());
    EXPECT_TRUE(loupe.waitRunning(false));
    EXPECT_EQ(other.pids().size(), 1);
}

TEST_F(LoupeTest, ChoosingAMagnifierWhileAnotherRunsReplacesIt)
{
    TestMagnifier current, next(QStringLiteral("next"));
    app().LoupeElt = current.desktopItem();
    current.startByHand();
    dialogs().fileAnswers = {next.desktopItem()};
    FakeSystem clock(1000, 1);
    EXPECT_TRUE(palette().LaunchQuitLoupe(true, true));
    ASSERT_EQ(dialogs().fileRequests.size(), 1);
    EXPECT_EQ(dialogs().fileRequests[0].prompt, Localisation::Txt_SelectApplic());
    if (QFileInfo(QStringLiteral("/usr/share/applications")).isDir()) {
        EXPECT_EQ(dialogs().fileRequests[0].initialFolder, FolderItem(QStringLiteral("/usr/share/applications")));
    }
    EXPECT_EQ(app().LoupeElt, next.desktopItem());
    EXPECT_TRUE(current.waitRunning(false));
    EXPECT_TRUE(next.waitRunning(true));
}

TEST_F(LoupeTest, ChoosingTheRunningMagnifierAgainStartsAFreshOne)
{
    TestMagnifier loupe;
    app().LoupeElt = loupe.desktopItem();
    const qint64 old = loupe.startByHand();
    dialogs().fileAnswers = {loupe.desktopItem()};
    // The real clock: the old one needs real time to end before the new one starts.
    EXPECT_TRUE(palette().LaunchQuitLoupe(true, true));
    EXPECT_TRUE(loupe.waitRunning(true));
    const QList<qint64> pids = loupe.pids();
    EXPECT_EQ(pids.size(), 1);
    EXPECT_FALSE(pids.contains(old));
}

TEST_F(LoupeTest, CancellingTheChooserKeepsOrForgetsTheMagnifier)
{
    TestMagnifier loupe;
    app().LoupeElt = loupe.desktopItem();
    loupe.startByHand();
    dialogs().messageAnswers = {MessageAnswer::Action}; // Keep
    EXPECT_TRUE(palette().LaunchQuitLoupe(true, true));
    ASSERT_EQ(dialogs().messageRequests.size(), 1);
    const MessageRequest& r = dialogs().messageRequests[0];
    EXPECT_EQ(r.message, Localisation::Txt_OubliAppLoupe());
    EXPECT_EQ(r.actionCaption, Localisation::Btn_Conserv());
    EXPECT_EQ(r.cancelCaption, Localisation::Btn_Oubli());
    EXPECT_EQ(app().LoupeElt, loupe.desktopItem());
    EXPECT_EQ(loupe.pids().size(), 1);

    dialogs().messageAnswers = {MessageAnswer::Cancel}; // Forget
    EXPECT_FALSE(palette().LaunchQuitLoupe(true, true));
    EXPECT_TRUE(app().LoupeElt.isNil());
    EXPECT_TRUE(loupe.waitRunning(false));
    EXPECT_TRUE(viewer.opened.isEmpty());
}

TEST_F(LoupeTest, WithNoMagnifierTheWebPageIsOffered)
{
    for (const MessageAnswer answer : {MessageAnswer::Action, MessageAnswer::Cancel}) {
        dialogs().clear();
        viewer.opened.clear();
        dialogs().messageAnswers = {answer};
        EXPECT_FALSE(palette().LaunchQuitLoupe(true, false));
        ASSERT_EQ(dialogs().fileRequests.size(), 1); // the chooser first, cancelled
        ASSERT_EQ(dialogs().messageRequests.size(), 1);
        EXPECT_EQ(dialogs().messageRequests[0].message, Localisation::Txt_PgWebLoupe());
        EXPECT_EQ(dialogs().messageRequests[0].actionCaption, Localisation::Btn_SiteWeb());
        EXPECT_EQ(dialogs().messageRequests[0].cancelCaption, Localisation::Btn_Annuler());
        if (answer == MessageAnswer::Action) {
            EXPECT_EQ(viewer.opened, QList<QUrl>({QUrl("https://" + MakerSite::host() + "/Kwelt/Others/DivAutresApps.html")}));
        } else {
            EXPECT_TRUE(viewer.opened.isEmpty());
        }
    }

    // A quit with nothing set asks nothing.
    dialogs().clear();
    EXPECT_FALSE(palette().LaunchQuitLoupe(false, false));
    EXPECT_TRUE(dialogs().messageRequests.isEmpty());
    EXPECT_TRUE(dialogs().fileRequests.isEmpty());
}

TEST_F(LoupeTest, TheNoMagnifierAnswerUnticksTheLaunchBox)
{
    veilOn();
    clickLaunchBox();
    EXPECT_EQ(dialogs().messageRequests.size(), 1);
    EXPECT_FALSE(launchBox()->isChecked());
    EXPECT_FALSE(quitBox()->isEnabled());
}

TEST_F(LoupeTest, TheVeilCheckBringsTheBoxInLineWithTheRunningMagnifier)
{
    TestMagnifier loupe;
    app().LoupeElt = loupe.desktopItem();
    loupe.startByHand();
    palette().VerifCheckLoupe(true); // running while unticked: ticked, and brought forward
    EXPECT_TRUE(launchBox()->isChecked());
    EXPECT_TRUE(palette().LoupeWasRunning);
    EXPECT_TRUE(quitBox()->isEnabled());
    EXPECT_EQ(loupe.pids().size(), 1);

    // Not quit at exit when it ran at the restore; quit when it did not.
    palette().quitMagnifierAtExit();
    EXPECT_FALSE(loupe.waitRunning(false, 100));
    palette().LoupeWasRunning = false;
    palette().quitMagnifierAtExit();
    EXPECT_TRUE(loupe.waitRunning(false));

    // No magnifier at start-up: the ticked box is unticked and the quit box disabled.
    app().LoupeElt = FolderItem();
    palette().LoupeWasRunning = true;
    palette().VerifCheckLoupe(true);
    EXPECT_FALSE(launchBox()->isChecked());
    EXPECT_FALSE(palette().LoupeWasRunning);
    EXPECT_FALSE(quitBox()->isEnabled());
}

TEST_F(LoupeTest, TheVeilCheckLaunchesAMagnifierTheBoxAsksFor)
{
    TestMagnifier loupe;
    app().LoupeElt = loupe.desktopItem();
    launchBox()->setChecked(true);
    FakeSystem clock(1000, 1);
    palette().VerifCheckLoupe(false);
    EXPECT_TRUE(launchBox()->isChecked());
    EXPECT_TRUE(loupe.waitRunning(true));
}

TEST_F(LoupeTest, TheQuitBoxFollowsTheLaunchBoxWhoeverTicksIt)
{
    // While the veil is hidden nothing is launched, but the quit box follows.
    Fncts::AinitProg = true;
    launchBox()->setChecked(true);
    EXPECT_TRUE(quitBox()->isEnabled());
    EXPECT_TRUE(dialogs().fileRequests.isEmpty());
    launchBox()->setChecked(false);
    EXPECT_FALSE(quitBox()->isEnabled());
    Fncts::AinitProg = false;
    launchBox()->setChecked(true); // as the menu's choice or the preferences do
    EXPECT_TRUE(quitBox()->isEnabled());
}
