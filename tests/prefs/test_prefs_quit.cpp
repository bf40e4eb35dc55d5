// The quit writes the preferences once, after the key viewer has closed, and
// only when the quit goes ahead.
#include "mainwin/quit_fixture.h"

#include "app/app_root.h"
#include "appcore/menu_bar.h"
#include "info/win_key.h"
#include "platform/termination_signals.h"
#include "prefs/settings_snapshot.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_message.h"
#include "shared/fncts_modal.h"
#include "support/fake_system.h"
#include "support/qt_dialog_runner.h"
#include "support/temp_tree.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <utility>

namespace {

class PrefsQuitTest : public QuitFixture {
protected:
    void SetUp() override
    {
        QuitFixture::SetUp();
        Fncts::DossierPref = FolderItem(tree.path());
    }
    void TearDown() override
    {
        settings.restore();
        QuitFixture::TearDown();
    }
    static void quit()
    {
        MenuBar1::instance().lookup(QStringLiteral("FichierQuitter"))->trigger();
        letTimersRun();
    }
    QByteArray prefs() const
    {
        QFile f(tree.path("Lumarind Prefs.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    SettingsSnapshot settings;
    TempTree tree;
    FakeSystem sys{1000, 1};
};

} // namespace

TEST_F(PrefsQuitTest, AQuitWritesTheFileAfterTheKeyViewerHasClosed)
{
    WinMain::instance().show();
    app().WinKeyC = {-1, -1};
    WinKey::instance().show();
    quit();
    EXPECT_EQ(exitCodes, QList<int>({0}));
    const QByteArray written = prefs();
    EXPECT_EQ(written.count('\n'), 40);
    EXPECT_TRUE(written.contains("\nFenetr Key Aff :@: True\n"));
    EXPECT_FALSE(written.contains("\nFenetre WinKey :@: -1,-1\n")) << "the viewer's place was stored first";
}

TEST_F(PrefsQuitTest, ARefusedQuitWritesNothing)
{
    Fncts::DrapMenu = false; // busy: the quit is refused
    quit();
    EXPECT_TRUE(exitCodes.isEmpty());
    EXPECT_TRUE(tree.listing().isEmpty());
}

namespace {

// The program's own answer to termination signals, whatever an earlier test
// installed, and its immediate exit recorded instead of ending the tests.
class TerminationTest : public PrefsQuitTest {
protected:
    void SetUp() override
    {
        PrefsQuitTest::SetUp();
        Platform::watchTerminationSignals([] { App::instance().terminationRequested(); });
        m_exitProcess = std::exchange(app().exitProcess, [this](int code) { exitedAtOnce << code; });
        // The preferences as the opening reads them.
        Fncts::AinitProg = false;
        (void)app().PrefsCharger();
        Fncts::AinitProg = true;
        sys.beeps.clear();
    }
    void TearDown() override
    {
        app().exitProcess = m_exitProcess;
        PrefsQuitTest::TearDown();
    }
    static void signal(int sig) { ASSERT_EQ(::raise(sig), 0); }
    // The wait of a kept request, which looks at each firing whether the
    // interface is free.
    static QTimer* keptRequest() { return AppRoot::instance().findChild<QTimer*>("TerminationWait"); }

    QList<int> exitedAtOnce;

private:
    std::function<void(int)> m_exitProcess;
};

} // namespace

TEST_F(TerminationTest, ASignalDuringAModalLevelWaitsForItsEndThenQuits)
{
    WinMain::instance().show();
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        const qint16 level = Fncts::RetMngWinModal(1, -1); // an about window, say
        QSignalSpy firings(keptRequest(), &QTimer::timeout);
        signal(sig);
        QTRY_VERIFY_WITH_TIMEOUT(firings.count() >= 2, 5000); // the request arrived and was looked at, twice
        EXPECT_TRUE(exitCodes.isEmpty()) << "nothing quits under a modal window";
        EXPECT_TRUE(prefs().isEmpty());
        Fncts::RetMngWinModal(-1, level);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !exitCodes.isEmpty(); }, 2000)) << "the request was kept";
        EXPECT_EQ(exitCodes, QList<int>({0}));
        EXPECT_EQ(prefs().count('\n'), 40);
        EXPECT_TRUE(exitedAtOnce.isEmpty());
        exitCodes.clear();
        QFile::remove(tree.path("Lumarind Prefs.txt"));
        app().DrapOkQuit = false;
        Fncts::DrapMenu = Fncts::AinitProg = true;
        WinMain::instance().show();
    }
}

TEST_F(TerminationTest, ASecondSignalOrOneDuringTheQuitQuestionQuitsAtOnceAfterWriting)
{
    const qint16 level = Fncts::RetMngWinModal(1, -1);
    signal(SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(keptRequest()->isActive(), 5000); // the first is kept
    signal(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !exitedAtOnce.isEmpty(); }, 2000));
    EXPECT_EQ(exitedAtOnce, QList<int>({0}));
    EXPECT_EQ(prefs().count('\n'), 40);
    Fncts::RetMngWinModal(-1, level);

    // One signal while the quit asks about an unsaved capture.
    exitedAtOnce.clear();
    QFile::remove(tree.path("Lumarind Prefs.txt"));
    EXPECT_FALSE(keptRequest()->isActive()) << "the second request took the first with it";
    exitCodes.clear();
    app().DrapOkQuit = false;
    Fncts::AinitProg = false; // a new run, which reads its preferences
    (void)app().PrefsCharger();
    Fncts::DrapMenu = Fncts::AinitProg = true;
    WinMain::instance().show();
    unsavedCapture();
    TestDialogs::current().whileShown = [&] {
        signal(SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !exitedAtOnce.isEmpty(); }, 2000));
    };
    TestDialogs::current().messageAnswers = {MessageAnswer::Action}; // (stay, were it still running)
    quit();
    EXPECT_EQ(questionsAsked(), 1);
    EXPECT_EQ(exitedAtOnce, QList<int>({0}));
    EXPECT_EQ(prefs().count('\n'), 40);
}

TEST_F(TerminationTest, OneSignalClosesTheWindowsWithoutTheUsersWorkAndQuits)
{
    const std::function<void()> windows[] = {
        [] { app().showAboutWindow(true); }, // the donation request
        [] {
            Fncts::MyDialogBox("A message", QString(), "OK", QString(), QString(), 1, nullptr, true);
        },
        [] { Fncts::MessageBox("An assertion"); }}; // no modal level of its own
    for (const auto& show : windows) {
        WinMain::instance().show();
        {
            QtRunner qt; // real dialogs, which only the program can close
            whenShown<QDialog>([](QDialog*) { ::raise(SIGTERM); });
            show(); // returns once the window has gone
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !exitCodes.isEmpty(); }, 5000));
        EXPECT_EQ(exitCodes, QList<int>({0}));
        EXPECT_EQ(prefs().count('\n'), 40);
        EXPECT_TRUE(exitedAtOnce.isEmpty()) << "through the quit rules";
        exitCodes.clear();
        QFile::remove(tree.path("Lumarind Prefs.txt"));
        app().DrapOkQuit = false;
        Fncts::AinitProg = false;
        (void)app().PrefsCharger();
        Fncts::DrapMenu = Fncts::AinitProg = true;
    }
}

TEST_F(TerminationTest, ASignalWhileAFailedWriteIsToldEndsTheProgramAtOnce)
{
    tree.folder("Lumarind Prefs.txt"); // the write fails
    WinMain::instance().show();
    QString told;
    {
        QtRunner qt;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            told = box->text();
            signal(SIGTERM);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !exitedAtOnce.isEmpty(); }, 2000));
            box->done(QDialog::Accepted); // the real exit would have ended it
        });
        quit();
    }
    EXPECT_TRUE(told.contains("PrefsSauver, problem while writing file!\n" + tree.path("Lumarind Prefs.txt")));
    EXPECT_EQ(exitedAtOnce, QList<int>({0}));
    EXPECT_EQ(sys.beeps.size(), 3) << "told once, not again on the way out";
}
