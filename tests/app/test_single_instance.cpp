// One running instance per user: a lock in the user's own runtime folder
// decides which launch runs, and the others hand over through a socket.
#include "app/single_instance.h"
#include "platform/xdg_folders.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "support/env_var.h"
#include "support/fake_system.h"
#include "support/temp_tree.h"
#include "support/test_dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <latch>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using Claim = SingleInstance::Claim;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    SingleInstanceTest() { ::chmod(QFile::encodeName(folder).constData(), 0700); }

    // A launch in a thread of its own, as another process would be, while
    // this thread answers for the running instance.
    Claim launchElsewhere(int waitMs = 3000) const
    {
        std::atomic<bool> done{false};
        Claim claim = Claim::Running;
        std::thread other([&] {
            claim = SingleInstance(folder).claim({}, waitMs);
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, waitMs + 2000));
        other.join();
        return claim;
    }

    // A listening socket at `path` that nobody ever accepts on; closed
    // (and left on disk) when `close` is set.
    static int boundSocket(const QString& path, bool close)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::listen(fd, 1), 0);
        if (close)
            ::close(fd);
        return close ? -1 : fd;
    }

    TempTree tree;
    QString folder = tree.folder("run");
    FakeSystem sys{1000, 1};
};

} // namespace

TEST_F(SingleInstanceTest, ASecondLaunchHandsOverAndTheRunningOneReopens)
{
    SingleInstance first(folder);
    int reopened = 0;
    ASSERT_EQ(first.claim([&] { ++reopened; }), Claim::Running);
    EXPECT_EQ(SingleInstance::launchExit(Claim::Running), std::nullopt);
    EXPECT_EQ(launchElsewhere(), Claim::HandedOver);
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(SingleInstance::launchExit(Claim::HandedOver), 0);
    EXPECT_TRUE(TestDialogs::current().messageRequests.isEmpty());
}

TEST_F(SingleInstanceTest, OfLaunchesStartedTogetherExactlyOneRuns)
{
    constexpr int kLaunches = 8;
    std::latch start(kLaunches), end(kLaunches);
    std::atomic<int> running{0};
    std::vector<std::unique_ptr<QThread>> launches;
    for (int i = 0; i < kLaunches; ++i) {
        launches.emplace_back(QThread::create([&] {
            SingleInstance launch(folder);
            start.arrive_and_wait();
            running += launch.claim({}, 300) == Claim::Running;
            end.arrive_and_wait(); // the running one holds on until all have tried
        }));
        launches.back()->start();
    }
    for (auto& t : launches)
        t->wait();
    EXPECT_EQ(running, 1);
}

TEST_F(SingleInstanceTest, AnInstanceThatDoesNotAnswerIsReportedAndNoSecondStarts)
{
    // A frozen instance: its lock is held and its socket never answers.
    SingleInstance probe(folder);
    const int lock = ::open(QFile::encodeName(probe.lockPath()).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const int frozen = boundSocket(probe.socketPath(), false);
    EXPECT_EQ(SingleInstance(folder).claim({}, 500), Claim::NotAnswering);
    EXPECT_EQ(SingleInstance::launchExit(Claim::NotAnswering), 1);
    ASSERT_EQ(TestDialogs::current().messageRequests.size(), 1);
    EXPECT_EQ(TestDialogs::current().messageRequests[0].message, Localisation::Txt_InstanceMuette());
    EXPECT_EQ(sys.beeps.size(), 1);
    ::close(frozen);
    ::close(lock);
}

TEST_F(SingleInstanceTest, TheLockAndSocketOfADeadInstanceAreTakenOver)
{
    SingleInstance probe(folder);
    tree.file("run/lumarind-instance.lock");
    boundSocket(probe.socketPath(), true);
    SingleInstance fresh(folder);
    ASSERT_EQ(fresh.claim({}), Claim::Running);
    EXPECT_EQ(launchElsewhere(), Claim::HandedOver);
}

TEST_F(SingleInstanceTest, NothingButAStaleSocketOfThisUserIsDeletedAtTheSocketsPlace)
{
    // The lock still keeps the launch alone; hand-overs wait for the
    // place to be cleared.
    for (const bool isFolder : {true, false}) {
        SCOPED_TRACE(isFolder ? "a folder" : "a file");
        TempTree t;
        const QString run = t.folder("run");
        ::chmod(QFile::encodeName(run).constData(), 0700);
        isFolder ? t.folder("run/lumarind-instance/inside") : t.file("run/lumarind-instance", "kept");
        {
            SingleInstance first(run);
            ASSERT_EQ(first.claim({}), Claim::Running);
            EXPECT_EQ(SingleInstance(run).claim({}, 300), Claim::NoSocket) << "no second instance";
        }
        EXPECT_EQ(t.listing("run"), isFolder ? QStringList({"lumarind-instance.lock", "lumarind-instance/",
                                                            "lumarind-instance/inside/"})
                                             : QStringList({"lumarind-instance", "lumarind-instance.lock"}));
    }
}

TEST_F(SingleInstanceTest, TheRuntimeFolderIsThisUsersAloneOrTheProgramsOwn)
{
    EnvVar tmp("TMPDIR", tree.folder("tmp"));
    const QString own = tree.path("tmp/lumarind-%1").arg(::getuid());
    const QString shared = tree.folder("shared");
    ::chmod(QFile::encodeName(shared).constData(), 0755);
    tree.link("linked", folder);
    struct Case { const char* what; QString value; QString used; };
    const Case cases[] = {
        {"private", folder, folder},
        {"open to others", shared, own},
        {"relative", "run", own},
        {"a link", tree.path("linked"), own},
        {"unset", QString(), own},
    };
    for (const Case& c : cases) {
        EnvVar xdg("XDG_RUNTIME_DIR", c.value);
        EXPECT_EQ(Platform::runtimeFolder(), c.used) << c.what;
    }
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(own).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u) << "made owner-only";

    // A folder of that name that others may use is not taken: a private one
    // under the cache folder serves; with none usable a launch runs alone,
    // making no socket anywhere.
    EnvVar cache("XDG_CACHE_HOME", tree.path("cache"));
    const QString cached = tree.path("cache/lumarind");
    EnvVar none("XDG_RUNTIME_DIR", QString());
    for (const mode_t mode : {0777, 01777}) {
        ::chmod(QFile::encodeName(own).constData(), mode);
        EXPECT_EQ(Platform::runtimeFolder(), cached) << std::oct << mode;
    }
    ASSERT_EQ(::stat(QFile::encodeName(cached).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ::chmod(QFile::encodeName(cached).constData(), 0755);
    EXPECT_EQ(Platform::runtimeFolder(), QString());
    EXPECT_EQ(SingleInstance(QString()).claim({}), Claim::Running);
    EXPECT_FALSE(QFileInfo::exists("/lumarind-instance"));
}

TEST_F(SingleInstanceTest, AnInstanceWithoutASocketIsReportedAsRunningButOutOfReach)
{
    // A file at the socket's place, and a folder whose socket path is longer
    // than the system allows.
    const QString deep = tree.folder(QString("deep/") + QString(100, 'd'));
    ::chmod(QFile::encodeName(deep).constData(), 0700);
    tree.file("run/lumarind-instance", "not a socket");
    for (const QString& where : {folder, deep}) {
        SCOPED_TRACE(where.toStdString());
        TestDialogs::current().clear();
        SingleInstance first(where);
        ASSERT_EQ(first.claim({}), Claim::Running);
        SingleInstance second(where);
        EXPECT_EQ(second.claim({}, 300), Claim::NoSocket);
        EXPECT_EQ(SingleInstance::launchExit(Claim::NoSocket, second.socketPath()), 1);
        const auto& shown = TestDialogs::current().messageRequests;
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].message, Localisation::Txt_InstanceInaccess());
        const auto why = where == deep ? &Localisation::Txt_SocketTropLong : &Localisation::Txt_SocketAbsent;
        EXPECT_EQ(shown[0].explanation, Fncts::filledText(why(), second.socketPath()));
    }
}

TEST_F(SingleInstanceTest, ALaunchDuringTheQuitWaitsForTheInstanceToEndAndThenRuns)
{
    auto first = std::make_unique<SingleInstance>(folder);
    int reopened = 0;
    int asked = 0; // how often the launch asked the instance, which says it is quitting
    ASSERT_EQ(first->claim([&] { ++reopened; }, 3000, [&asked] { return ++asked, true; }), Claim::Running);
    std::atomic<bool> done{false};
    Claim claim = Claim::HandedOver;
    std::thread other([&] {
        claim = SingleInstance(folder).claim({}, 3000);
        done = true;
    });
    // The instance answers that it is quitting; the launch asks again, then
    // again, instead of ending: it waits. Then the instance ends.
    QTRY_VERIFY_WITH_TIMEOUT(asked >= 2, 5000);
    EXPECT_FALSE(done.load()) << "it waits instead of ending at once";
    first.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 3000));
    other.join();
    EXPECT_EQ(claim, Claim::Running);
    EXPECT_EQ(reopened, 0);

    // One that is still quitting after the wait is reported as such.
    TempTree t;
    const QString run = t.folder("run");
    ::chmod(QFile::encodeName(run).constData(), 0700);
    SingleInstance ending(run);
    ASSERT_EQ(ending.claim({}, 3000, [] { return true; }), Claim::Running);
    done = false;
    std::thread late([&] {
        claim = SingleInstance(run).claim({}, 3000);
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, SingleInstance::kQuitWaitMs + 3000));
    late.join();
    EXPECT_EQ(claim, Claim::StillQuitting);
    TestDialogs::current().clear();
    EXPECT_EQ(SingleInstance::launchExit(claim), 1);
    ASSERT_EQ(TestDialogs::current().messageRequests.size(), 1);
    EXPECT_EQ(TestDialogs::current().messageRequests[0].message, Localisation::Txt_InstanceQuitte());
}
