// The program itself, started as a user would start it, in a home of its
// own: what reaches a running program from outside (a second launch, the
// system's termination signals) while its about window is up, as at every
// launch until a donation is declared.
#include "lumarind_version.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "support/temp_tree.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ProgramLaunchTest : public ::testing::Test {
protected:
    ProgramLaunchTest()
    {
        tree.folder("home");
        ::chmod(QFile::encodeName(tree.folder("run")).constData(), 0700);
        tree.folder("tmp");
    }
    ~ProgramLaunchTest() override
    {
        for (QProcess* p : {&first, &second})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    // `adjust` changes the environment the program is given.
    void launch(QProcess& p, const std::function<void(QProcessEnvironment&)>& adjust = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            env.remove(name);
        env.insert("HOME", tree.path("home"));
        env.insert("XDG_RUNTIME_DIR", tree.path("run"));
        env.insert("TMPDIR", tree.path("tmp"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (adjust)
            adjust(env);
        p.setProcessEnvironment(env);
        // Unless the test reads what it says, its errors go to the test's.
        if (p.processChannelMode() == QProcess::SeparateChannels) {
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.setStandardOutputFile(QProcess::nullDevice());
        }
        p.start(QCoreApplication::applicationDirPath() + "/lumarind", {});
        ASSERT_TRUE(p.waitForStarted());
    }
    // Once the preferences folder is made the opening is past its checks;
    // with no preferences yet, it shows the about window, modal, from within
    // the opening. A launch handed over after this is answered from an event
    // loop, and the about window's is the first: the answer tells it is up.
    bool openedToTheAboutWindow() const
    {
        return QTest::qWaitFor([&] { return QFile::exists(prefsFolder()); }, 20000);
    }
    QString prefsFolder() const { return tree.path("home/.local/share/fr.Brenvik.Lumarind Datas"); }
    QByteArray prefs() const
    {
        QFile f(prefsFolder() + "/Lumarind Prefs.txt");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void signal(const QProcess& p, int sig) { ASSERT_EQ(::kill(pid_t(p.processId()), sig), 0); }

    TempTree tree;
    QProcess first, second;
};

} // namespace

TEST_F(ProgramLaunchTest, ASecondLaunchHandsOverAndTerminationSignalsAreNeverLost)
{
    launch(first);
    ASSERT_TRUE(openedToTheAboutWindow());

    // A second launch hands over to the running one and ends.
    launch(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Under the modal about window the first signal is kept, not acted on.
    signal(first, SIGTERM);
    EXPECT_FALSE(first.waitForFinished(1000)) << "quit while its about window was up";
    // The second ends it at once, with the preferences written.
    signal(first, SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(prefs().count('\n'), 40);
}

TEST_F(ProgramLaunchTest, WithTheTemporaryFolderOpenToOthersAPrivateCacheFolderKeepsItAlone)
{
    const QString shared = tree.folder(QString("tmp/lumarind-%1").arg(::getuid()));
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    const auto noRuntimeFolder = [](QProcessEnvironment& env) { env.remove("XDG_RUNTIME_DIR"); };
    launch(first, noRuntimeFolder);
    ASSERT_TRUE(openedToTheAboutWindow());
    launch(second, noRuntimeFolder);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0) << "handed over";
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(QFileInfo(tree.path("home/.cache/lumarind/lumarind-instance")).exists());
    EXPECT_TRUE(tree.listing("tmp").filter("lumarind-instance").isEmpty()) << "nothing in the shared folder";
}

TEST_F(ProgramLaunchTest, WithoutADisplayItSaysWhichOneCouldNotBeOpenedAndEnds)
{
    int free = 7100;
    while (QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(free)))
        ++free;
    const QString dead = QString(":%1").arg(free);
    for (const QString& display : {QString(), dead}) {
        SCOPED_TRACE(display.toStdString());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        launch(p, [&](QProcessEnvironment& env) {
            for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"})
                env.remove(name);
            if (!display.isEmpty())
                env.insert("DISPLAY", display);
            env.insert("LC_ALL", "C.UTF-8"); // English
        });
        ASSERT_TRUE(p.waitForFinished(15000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 1);
        const QString said = QString::fromUtf8(p.readAll());
        EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
        Localisation::setLanguage("en");
        const QString expected = display.isEmpty()
                                     ? Localisation::Txt_AffichAbsent()
                                     : Fncts::filledText(Localisation::Txt_AffichMuet(), display);
        Localisation::setLanguage("fr");
        EXPECT_TRUE(said.startsWith(expected)) << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(prefsFolder())) << "nothing was started";
    }
}

TEST(ProgramCommandLine, HelpAndVersionAnswerWithoutADisplay)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    const auto answer = [&env](const QString& option) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + "/lumarind", {option});
        EXPECT_TRUE(p.waitForFinished(10000)) << option.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << option.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    EXPECT_EQ(answer("--version"), "Lumarind " LUMARIND_VERSION "\n");
    for (const QString option : {"--help", "-h"})
        EXPECT_TRUE(answer(option).startsWith("Usage: lumarind [--help | --version]\n")) << option.toStdString();
}
