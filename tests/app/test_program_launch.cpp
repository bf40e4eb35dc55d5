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
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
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
    void launch(QProcess& p, const std::function<void(QProcessEnvironment&)>& adjust = {},
                const QStringList& arguments = {}) const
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
        p.start(QCoreApplication::applicationDirPath() + "/lumarind", arguments);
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
    void writePrefs(const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(prefsFolder()));
        QFile f(prefsFolder() + "/Lumarind Prefs.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Its answer to signals is in place once it listens for later launches.
    bool listening() const
    {
        return QTest::qWaitFor([&] { return QFileInfo::exists(tree.path("run/lumarind-instance")); }, 20000);
    }
    // Its messages in English.
    static void english(QProcessEnvironment& env) { env.insert("LC_ALL", "C.UTF-8"); }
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

TEST_F(ProgramLaunchTest, ASecondLaunchHandsOverAndOneSignalEndsItUnderItsAboutWindow)
{
    launch(first);
    ASSERT_TRUE(openedToTheAboutWindow());

    // A second launch hands over to the running one and ends.
    launch(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // The about window holds nothing of the user's: one signal (a logout
    // sends just one) closes it and quits, the preferences written.
    signal(first, SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(prefs().count('\n'), 40);
}

TEST_F(ProgramLaunchTest, AFifoAsTheBackgroundPictureNeitherHangsTheStartNorKeepsTheLock)
{
    const QString fifo = tree.path("home/fond.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    writePrefs("Deja Envoye Don 01 :@: True\nChemin Image Fond :@: Root" + QString(fifo).replace('/', ':').toUtf8() + "\n");
    // Its message, then a signal that ends the program; the next launch
    // finds the lock free and runs.
    for (QProcess* p : {&first, &second}) {
        launch(*p);
        ASSERT_TRUE(listening());
        signal(*p, SIGTERM);
        ASSERT_TRUE(p->waitForFinished(10000)) << "stuck reading the FIFO";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    EXPECT_TRUE(prefs().contains("\nChemin Image Fond :@: Root" + QString(fifo).replace('/', ':').toUtf8() + "\n"));
}

TEST_F(ProgramLaunchTest, AFailedWriteOfThePreferencesIsNamedAndTheNextSignalEndsTheProgram)
{
    // A FIFO in place of the file: the reading says so, the quit's writing too.
    ASSERT_TRUE(QDir().mkpath(prefsFolder()));
    const QString fifo = prefsFolder() + "/Lumarind Prefs.txt";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    first.setProcessChannelMode(QProcess::MergedChannels);
    launch(first, english);
    ASSERT_TRUE(listening());
    signal(first, SIGTERM); // closes the reading's message and the about window, then quits
    QByteArray said;
    const QByteArray failure = "PrefsSauver, problem while writing file! | " + QFile::encodeName(fifo)
                               + " : it is a named pipe (FIFO), not a regular file";
    EXPECT_TRUE(QTest::qWaitFor([&] { return (said += first.readAll()).contains(failure); }, 20000)) << said.constData();
    EXPECT_EQ(first.state(), QProcess::Running) << "its message is up";
    signal(first, SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(ProgramLaunchTest, AMebibyteOfLineFeedsReadsInLinearTimeAndAnUnknownWindowIsNotWrittenBack)
{
    // Reading it line by line took some 25 s of processor time; the limit
    // ends the program long before that, and far after a linear read.
    writePrefs(QByteArray(1048000, '\n') + "Deja Envoye Don 01 :@: True\nNom Fenetre 1er plan :@: WinNone\n");
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.setChildProcessModifier([] {
        const rlimit cpu{10, 10};
        ::setrlimit(RLIMIT_CPU, &cpu);
    });
    launch(first, english);
    QByteArray said;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (said += first.readAll()).contains("which window's name = 'WinNone'"); },
                                20000))
        << said.constData();
    ASSERT_TRUE(listening());
    signal(first, SIGTERM); // the assertion's message is closed, and the quit writes a window that exists
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(prefs().contains("\nNom Fenetre 1er plan :@: WinMain\n")) << prefs().constData();
}

TEST_F(ProgramLaunchTest, UnderAFileSizeLimitItStartsAndQuits)
{
    // The sound library sizes a 64 MiB memory file at start: beyond the
    // limit that is a failed call, not the signal that would end the program.
    first.setChildProcessModifier([] {
        const rlimit size{1000 * 1024, 1000 * 1024}; // ulimit -f 1000
        ::setrlimit(RLIMIT_FSIZE, &size);
    });
    launch(first);
    ASSERT_TRUE(openedToTheAboutWindow());
    EXPECT_EQ(first.state(), QProcess::Running);
    signal(first, SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(prefs().count('\n'), 40);
}

TEST_F(ProgramLaunchTest, TooFewFilesToOpenEndWithOneLineInsteadOfAHang)
{
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.setChildProcessModifier([] {
        const rlimit files{12, 12}; // ulimit -n 12
        ::setrlimit(RLIMIT_NOFILE, &files);
    });
    launch(first, english);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 1);
    Localisation::setLanguage("en");
    const QString expected = Fncts::filledText(Localisation::Txt_TropPeuFichiers(), QStringList{"12", "64"});
    Localisation::setLanguage("fr");
    EXPECT_EQ(QString::fromUtf8(first.readAll()), expected + "\n");
}

// The kernel holds only an ordinary user to the task limit, so as root the
// child becomes one before it starts.
TEST_F(ProgramLaunchTest, TooFewTasksEndWithOneLineInsteadOfAHang)
{
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.setChildProcessModifier([] {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(99);
        const rlimit tasks{5, 5}; // ulimit -u 5
        ::setrlimit(RLIMIT_NPROC, &tasks);
    });
    launch(first, english);
    ASSERT_TRUE(first.waitForFinished(10000));
    ASSERT_NE(first.exitCode(), 99) << "could not become an ordinary user";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 1);
    Localisation::setLanguage("en");
    const QString expected = Fncts::filledText(Localisation::Txt_TropPeuTaches(), QStringList{"5", "64"});
    Localisation::setLanguage("fr");
    EXPECT_EQ(QString::fromUtf8(first.readAll()), expected + "\n");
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

TEST_F(ProgramLaunchTest, WithoutADisplayOrAPlatformItSaysWhichOneCouldNotBeOpenedAndEnds)
{
    int free = 7100;
    while (QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(free)))
        ++free;
    const QString dead = QString(":%1").arg(free);
    Localisation::setLanguage("en");
    const QString none = Localisation::Txt_AffichAbsent(), deadOne = Fncts::filledText(Localisation::Txt_AffichMuet(), dead),
                  bogus = Fncts::filledText(Localisation::Txt_PlateformeMuette(), "bogus");
    Localisation::setLanguage("fr");
    // DISPLAY, or the -display option, which wins as it does for Qt.
    const struct {
        QString display;
        QStringList arguments;
        QString said;
    } cases[] = {{QString(), {}, none}, {dead, {}, deadOne}, {QString(), {"-display", dead}, deadOne},
                 {":0", {"--display", dead}, deadOne}, {QString(), {"-platform", "bogus"}, bogus}};
    for (const auto& [display, arguments, expected] : cases) {
        SCOPED_TRACE((display + " " + arguments.join(' ')).toStdString());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        launch(p, [&](QProcessEnvironment& env) {
            for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"})
                env.remove(name);
            if (!display.isEmpty())
                env.insert("DISPLAY", display);
            env.insert("LC_ALL", "C.UTF-8"); // English
        }, arguments);
        ASSERT_TRUE(p.waitForFinished(15000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(p.readAll()), expected + "\n") << "one line";
        EXPECT_FALSE(QFileInfo::exists(prefsFolder())) << "nothing was started";
    }
}

TEST(ProgramCommandLine, HelpAndVersionAnswerWithoutADisplayAndAnythingElseGetsTheUsage)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    const auto run = [&env](const QStringList& arguments, int exitCode) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + "/lumarind", arguments);
        EXPECT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), exitCode) << arguments.join(' ').toStdString();
        return std::pair(QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()));
    };
    const QString usage = "Usage: lumarind [--help | --version] [-display name] [-platform name]\n";
    EXPECT_EQ(run({"--version"}, 0).first, "Lumarind " LUMARIND_VERSION "\n");
    for (const QString option : {"--help", "-h"})
        EXPECT_TRUE(run({option}, 0).first.startsWith(usage)) << option.toStdString();
    const std::pair<QStringList, QString> refused[] = {{{"--bogus"}, "lumarind: unknown option: --bogus\n"},
                                                       {{"picture.png"}, "lumarind: unknown option: picture.png\n"},
                                                       {{"-platform"}, "lumarind: a name must follow: -platform\n"}};
    for (const auto& [arguments, said] : refused) {
        const auto [out, err] = run(arguments, 2);
        EXPECT_TRUE(out.isEmpty());
        EXPECT_EQ(err, said + usage);
    }
}
