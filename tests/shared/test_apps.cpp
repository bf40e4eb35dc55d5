/*
 * Checks how an item, either a program or a desktop file, is matched to running processes and how
 * those are quit. A desktop file's Exec line gives an executable and an argument list, and the two
 * form an identity that a process has to match completely. The process tests start private copies
 * of sleep, whose argument both tells them apart and limits how long they live. The parsing tests
 * start nothing, but some change PATH for the whole test program and have to put it back.
 */
#include "platform/processes.h"
#include "shared/fncts_apps.h"
#include "shared/resources.h"
#include "support/fifo_watch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A private copy of sleep, so that no unrelated process shares its executable.
class AppsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // missing copy.
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir(tmp.path()).mkpath("bin"));
        ASSERT_TRUE(QDir(tmp.path()).mkpath("with space"));
        exe = tmp.filePath("bin/loupe-test");
        spaced = tmp.filePath("with space/loupe test");
        // QFile::copy takes the permissions along, so the copy can be executed.
        ASSERT_TRUE(QFile::copy("/bin/sleep", exe));
        ASSERT_TRUE(QFile::copy("/bin/sleep", spaced));
        // The temporary directory may lie behind a link, while matching uses the resolved path.
        canonical = QFileInfo(exe).canonicalFilePath();
    }
    void TearDown() override
    {
        // For a process that was not started, kill() does nothing and waitForFinished() returns at
        // once, so tests need not use all three.
        for (QProcess* p : {&app, &mention, &extra}) {
            p->kill();
            p->waitForFinished(2000);
        }
    }

    // Opening for writing alone empties an existing file, so a name can be used again. The file is
    // closed on return, which puts the text on disk before anyone reads the path.
    QString writeFile(const QString& name, const QByteArray& text)
    {
        QFile f(tmp.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }

    // Declared before the processes and so destroyed after them: the directory outlives whatever
    // runs from it.
    QTemporaryDir tmp;
    QString exe, spaced, canonical;
    QProcess app, mention, extra;
};

TEST(AppIdentity, AProcessStandsForAnApplicationByItsExecutableAndWholeArgumentVector)
{
    const Platform::AppIdentity script("/usr/bin/python3.11", {"-c", "import magnifier"});
    const Platform::AppIdentity direct("/usr/bin/kmag");
    // The app is held by reference. The last case binds a temporary, which lives as long as the
    // array because the braces initialise the member directly.
    struct Case { const Platform::AppIdentity& app; QString exe; QStringList argv; bool stands; };
    // argv[0] has to be there but its spelling does not matter: "python3" passes for python3.11.
    // What follows has to equal the arguments exactly, so "--zoom 4" at the end already spoils the
    // match. An empty identity stands for no process, not even one with an empty executable.
    const Case cases[] = {
        {script, "/usr/bin/python3.11", {"python3", "-c", "import magnifier"}, true},
        {script, "/usr/bin/python3.11", {"python3", "-c", "import magnifier", "--zoom", "4"}, false},
        {script, "/usr/bin/python3.11", {"python3", "-c", "import other"}, false},
        {script, "/usr/bin/python3.11", {"python3"}, false},
        {script, "/usr/bin/python3.11", {"-c", "import magnifier"}, false}, // argv[0] is the name, not an argument
        {script, "/usr/bin/perl", {"python3", "-c", "import magnifier"}, false},
        {direct, "/usr/bin/kmag", {"kmag", "--anything"}, false},
        {direct, "/usr/bin/kmag", {"/usr/bin/kmag"}, true},
        {direct, "/usr/bin/kmagnifier", {"kmag"}, false},
        {direct, "/usr/bin/kmag", {}, false}, // a zombie has no argument vector
        {Platform::AppIdentity(), "", {"x"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::standsFor(c.app, c.exe, c.argv), c.stands) << c.exe.toStdString() << " "
                                                                        << c.argv.join(' ').toStdString();
}

TEST_F(AppsTest, AnInterpreterMagnifierIsOnlyItsOwnScript)
{
    // The copy of sleep plays an interpreter that the user also runs for
    // something else: only the process with the item's arguments is its.
    const QString desktop = writeFile("script.desktop", "[Desktop Entry]\nType=Application\nExec=" + exe.toUtf8() + " 31 %U\n");
    // Nor is one whose arguments begin with the item's and go on.
    mention.start(exe, {"30"});
    ASSERT_TRUE(mention.waitForStarted());
    extra.start(exe, {"31", "extra-arg"});
    ASSERT_TRUE(extra.waitForStarted());
    EXPECT_FALSE(Fncts::IsAppRunning(FolderItem(desktop)));
    EXPECT_FALSE(Fncts::IsAppRunning(FolderItem(exe))) << "chosen directly, only a process without arguments is it";
    // The result is the number of processes quit: none here, one below.
    EXPECT_EQ(Resources::QuitCetteApp(desktop), 0);

    app.start(exe, {"31"});
    // The Exec line ends in "31 %U". The field code is dropped, so this process with the single
    // argument "31" is an exact match.
    ASSERT_TRUE(app.waitForStarted());
    EXPECT_TRUE(Fncts::IsAppRunning(FolderItem(desktop)));
    EXPECT_EQ(Resources::QuitCetteApp(desktop), 1);
    // Far shorter than the 31 seconds of sleep, so finishing in time shows that it was quit and
    // did not simply run out.
    ASSERT_TRUE(app.waitForFinished(5000));
    EXPECT_EQ(mention.state(), QProcess::Running) << "the user's other process is left alone";
    EXPECT_EQ(extra.state(), QProcess::Running);
}

TEST_F(AppsTest, RunningMeansThisExecutableUntilTheLayerQuitsIt)
{
    // Only mentions the path on its command line: the shell stays, its child is the system's sleep.
    mention.start("/bin/sh", {"-c", "sleep 30; : '" + exe + "'"});
    ASSERT_TRUE(mention.waitForStarted());
    const QString desktop = writeFile("loupe.desktop", "[Desktop Entry]\nType=Application\nExec=" + exe.toUtf8() + " 30 %f\n");
    // Built by hand with the resolved path and without the "%f", it has to find the same processes
    // as the desktop file.
    const Platform::AppIdentity identity(canonical, {"30"});
    EXPECT_FALSE(Fncts::IsAppRunning(FolderItem(desktop)));
    EXPECT_EQ(Platform::quitProcesses(identity), 0);

    app.start(exe, {"30"});
    ASSERT_TRUE(app.waitForStarted());
    EXPECT_TRUE(Fncts::IsAppRunning(FolderItem(desktop)));
    EXPECT_EQ(Platform::processesOf(identity), QList<qint64>{app.processId()});
    // Offscreen there is no window manager to ask, and the answer says so.
    EXPECT_EQ(Resources::ActivCetteApp(desktop), Platform::Activation::NoWindowSystem);

    EXPECT_EQ(Resources::QuitCetteApp(desktop), 1);
    ASSERT_TRUE(app.waitForFinished(5000));
    // QProcess reports an end by signal as a crash. The program did not exit by itself.
    EXPECT_EQ(app.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(Fncts::IsAppRunning(FolderItem(desktop)));
    EXPECT_EQ(mention.state(), QProcess::Running);
}

TEST_F(AppsTest, NilMissingAndNonExecutableItemsAreNotRunning)
{
    const QString plain = writeFile("notes.txt", "hello");
    // No path, a missing file, a file without execute permission, and a directory, which may carry
    // that permission and still is no program.
    for (const QString& path : {QString(), tmp.filePath("missing"), plain, tmp.path()}) {
        EXPECT_TRUE(Platform::applicationExecutable(path).isEmpty()) << path.toStdString();
        EXPECT_FALSE(Fncts::IsAppRunning(FolderItem(path))) << path.toStdString();
    }
    EXPECT_EQ(Platform::applicationExecutable(exe), canonical);
}

TEST_F(AppsTest, DesktopFileStandsForTheFirstWordOfItsExecLine)
{
    ASSERT_TRUE(QFile::link(exe, tmp.filePath("link-to-loupe")));
    const QByteArray oldPath = qgetenv("PATH");
    // The test's directory goes in front, so the bare name "loupe-test" is found there first.
    qputenv("PATH", QFile::encodeName(tmp.filePath("bin")) + ":" + oldPath);
    const QString spacedCanonical = QFileInfo(spaced).canonicalFilePath();
    const QByteArray e = exe.toUtf8();
    struct Case { QByteArray body; QString expected; };
    // Only the Exec key of the [Desktop Entry] group counts: one in an action's group or a key
    // such as Executable gives nothing. Blanks around the equals sign are allowed, and quotes keep
    // a path with a space as one word. The case naming app.desktop points at the very file being
    // read, which is no program.
    const Case cases[] = {
        {"[Desktop Entry]\nExec=" + e + " --flag %U\n", canonical},
        {"[Desktop Entry]\nName=X\nExec = " + e + "\n", canonical},
        {"[Desktop Entry]\nExec=\"" + spaced.toUtf8() + "\" %f\n", spacedCanonical},
        {"[Desktop Entry]\nExec=loupe-test -x\n", canonical},                          // looked up on PATH
        {"[Desktop Entry]\nExec=" + tmp.filePath("link-to-loupe").toUtf8() + "\n", canonical},
        {"[Desktop Entry]\nExec=env " + e + "\n", QString()},                           // wrappers not followed
        {"[Desktop Entry]\nExec=sh -c '" + e + " 30'\n", QString()},
        {"[Desktop Entry]\nName=X\n[Desktop Action new]\nExec=" + e + "\n", QString()},
        {"[Desktop Entry]\nExecutable=" + e + "\n", QString()},
        {"[Desktop Entry]\nExec=bin/loupe-test\n", QString()},                          // relative path
        {"[Desktop Entry]\nExec=\"" + e + "\n", QString()},                             // unterminated quote
        {"[Desktop Entry]\nExec=" + tmp.filePath("app.desktop").toUtf8() + "\n", QString()},
        {"", QString()},
    };
    for (const Case& c : cases) {
        const QString desktop = writeFile("app.desktop", c.body);
        EXPECT_EQ(Platform::applicationExecutable(desktop), c.expected) << c.body.toStdString();
    }
    qputenv("PATH", oldPath);
}

TEST_F(AppsTest, DesktopFileArgumentsLeaveOutTheFieldCodes)
{
    const QString desktop = writeFile("app.desktop", "[Desktop Entry]\nExec=\"" + spaced.toUtf8()
                                                         + "\" -mag 4 %U \"two words\" %i 100%% %c\n");
    // The program's own word is left out, %U, %i and %c vanish without leaving empty arguments,
    // "%%" becomes a single percent sign, and the quoted words stay together.
    EXPECT_EQ(Platform::applicationArguments(desktop), QStringList({"-mag", "4", "two words", "100%"}));
    EXPECT_TRUE(Platform::applicationArguments(exe).isEmpty());
}

TEST_F(AppsTest, ADesktopFifoIsNeitherWaitedOnNorRead)
{
    const QString desktop = tmp.path() + "/pipe.desktop";
    // Opening a fifo to read blocks until someone writes, so a reader that went by the file name's
    // ending would hang here.
    const FifoWatch watch(desktop);
    EXPECT_TRUE(Platform::applicationArguments(desktop).isEmpty());
    EXPECT_TRUE(Platform::applicationExecutable(desktop).isEmpty());
    EXPECT_FALSE(watch.caught());
}

TEST(Apps, ProgramDesktopFileNamesTheProgramOnPath)
{
    const QString build = QCoreApplication::applicationDirPath();
    const QByteArray oldPath = qgetenv("PATH");
    // PATH is replaced, not extended, so an installed copy of the program cannot be found instead
    // of the built one.
    qputenv("PATH", QFile::encodeName(build));
    EXPECT_EQ(Platform::applicationExecutable(LUMARIND_TESTS_DIR "/../data/fr.brenvik.Lumarind.desktop"),
              QFileInfo(build + "/lumarind").canonicalFilePath());
    qputenv("PATH", oldPath);
}

} // namespace
