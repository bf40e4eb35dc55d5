// The one shape of every long job: work off the GUI thread or a program,
// the end by one signal, the stop request and the progress of one run.
#include "shared/fncts_state.h"
#include "shared/long_job.h"
#include "support/scoped_install.h"
#include "support/temp_tree.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Fncts::DrapMenu and Fncts::ArretUrg are globals that outlive a test, so the fixture notes the
// first when it is built and puts both back after each test body, even one that an ASSERT cut
// short.
class LongJobTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Fncts::DrapMenu = m_free;
        Fncts::ArretUrg = false;
    }
    // The result that finished() brought, once it came.
    static QVariant resultOf(LongJob& job)
    {
        // The spy is attached after the job was started, so this works only because finished()
        // comes out of the event loop, which runs inside wait(). A signal sent from within the
        // start call itself would be missed.
        QSignalSpy ended(&job, &LongJob::finished);
        EXPECT_TRUE(ended.wait(10000));
        EXPECT_FALSE(job.isRunning());
        // value() yields an invalid QVariant when no signal came, so a timeout shows up as a
        // failed expectation in the caller and not as an access out of range.
        return ended.value(0).value(0);
    }

    int refreshed = 0;
    // Counts the refreshes of the interface that the job asks for; the counter is a member
    // declared before the hook that writes to it, so it outlives that hook.
    ScopedInstall<std::function<void()>> enabling{LongJob::installEnabling, [this] { ++refreshed; }};
    TempTree tree;

private:
    bool m_free = Fncts::DrapMenu;
};

} // namespace

TEST_F(LongJobTest, MenusGoDownAndUpWithTheStopRequestCleared)
{
    LongJob job(nullptr);
    Fncts::ArretUrg = true;
    job.lowerMenus();
    EXPECT_FALSE(Fncts::DrapMenu);
    EXPECT_FALSE(Fncts::ArretUrg);
    // Raised a second time so that raiseMenus() has something of its own to clear.
    Fncts::ArretUrg = true;
    job.raiseMenus();
    EXPECT_TRUE(Fncts::DrapMenu);
    EXPECT_FALSE(Fncts::ArretUrg);
    // One refresh for the lowering and one for the raising.
    EXPECT_EQ(refreshed, 2);
}

TEST_F(LongJobTest, TheWorkRunsOffTheGuiThreadCountsAndSeesTheStop)
{
    LongJob job(nullptr);
    std::atomic<bool> started{false};
    job.run([&](const std::atomic<bool>& stop, std::atomic<qint32>& progress) {
        const bool offGui = QThread::currentThread() != qApp->thread();
        started = true;
        // Nothing but the stop flag ends this loop, so the mere arrival of finished() proves that
        // the work saw the request.
        while (!stop)
            ++progress, QThread::msleep(1);
        return offGui;
    });
    EXPECT_TRUE(job.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return job.progress() >= 3; }, 10000)) << "the GUI reads the count meanwhile";
    // stopRequest() is static and hands out a reference, so the request is made by plain
    // assignment, without the job object.
    LongJob::stopRequest() = true;
    EXPECT_TRUE(resultOf(job).toBool());

    // A new run counts from 0 again.
    job.run([](const std::atomic<bool>&, std::atomic<qint32>& progress) { return progress.load(); });
    // The first run left a count of at least 3, so a 0 read at the start of the work can only come
    // from a reset.
    EXPECT_EQ(resultOf(job).toInt(), 0);
}

TEST_F(LongJobTest, AProgramEndsWithItsExitCodeOrSaysItCouldNotStartOrCrashed)
{
    // The script ends with the code it is given, 7 for "7"; for "crash" the shell sends SIGSEGV to
    // its own process and does not reach the exit line.
    const QString script = tree.file("p.sh", "#!/bin/sh\ncase $1 in crash) kill -SEGV $$ ;; esac\nexit $1\n");
    // Without the execute permission the system would refuse to start the script, and the first
    // three cases would all look like the fourth.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    using How = LongJob::ProgramEnd::How;
    const struct {
        QString program;
        QString argument;
        How how;
        int code;
    } cases[] = {{script, "0", How::Exited, 0},
                 {script, "7", How::Exited, 7},
                 {script, "crash", How::Crashed, 0},
                 {tree.path("none"), "0", How::NotStarted, 0}};
    // One job serves all four cases, so it must be ready for a new start after a normal end, a
    // crash and a failed start alike.
    LongJob job(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE((c.program + " " + c.argument).toStdString());
        // Even the missing program counts as Started: the failure to launch is told later by
        // finished(), as NotStarted, and not by this return value.
        EXPECT_EQ(job.runProgram(c.program, {c.argument}), LongJob::Start::Started);
        EXPECT_TRUE(job.isRunning());
        const auto end = resultOf(job).value<LongJob::ProgramEnd>();
        EXPECT_EQ(end.how, c.how);
        // The exit code is compared only for a program that ended by itself; the other two ends
        // must leave a text in errorOutput().
        if (c.how == How::Exited)
            EXPECT_EQ(end.exitCode, c.code);
        else
            EXPECT_FALSE(job.errorOutput().isEmpty()) << "why it did not end by itself";
    }
}

TEST_F(LongJobTest, ASecondStartWhileOneRunsIsRefusedAndTheFirstGoesOn)
{
    LongJob job(nullptr);
    std::atomic<bool> release{false};
    ASSERT_EQ(job.run([&](const std::atomic<bool>&, std::atomic<qint32>& progress) {
        ++progress;
        while (!release)
            QThread::msleep(1);
        return 1;
    }),
              LongJob::Start::Started);
    // A count of 1 shows that the first work has reached its waiting loop, so the second start
    // surely meets a running job.
    ASSERT_TRUE(QTest::qWaitFor([&] { return job.progress() == 1; }, 10000));
    std::atomic<bool> secondRan{false};
    EXPECT_EQ(job.run([&](const std::atomic<bool>&, std::atomic<qint32>&) { return bool(secondRan = true); }),
              LongJob::Start::Refused);
    EXPECT_EQ(job.runProgram("/bin/true", {}), LongJob::Start::Refused);
    EXPECT_EQ(job.progress(), 1) << "the running work's count is left alone";
    // Attached before the work is let go, so that the count of signals below covers the whole end
    // of the run.
    QSignalSpy ended(&job, &LongJob::finished);
    release = true;
    ASSERT_TRUE(ended.wait(10000));
    QTest::qWait(50); // room for a second finished(), which must not come
    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.value(0).value(0).toInt(), 1);
    EXPECT_FALSE(secondRan);
}

TEST_F(LongJobTest, DestroyingAJobAsksItsWorkToStopThenWaits)
{
    // Declared outside the block because the work writes to it while the job is being destroyed.
    std::atomic<bool> sawStop{false};
    {
        LongJob job(nullptr);
        job.run([&](const std::atomic<bool>& stop, std::atomic<qint32>& progress) {
            ++progress;
            // Gives up by itself after a while, so that a job that never asks
            // fails this test instead of hanging it.
            for (int i = 0; i < 5000 && !stop; ++i)
                QThread::msleep(1);
            // True when the request ended the loop, false when the 5000 rounds of about a
            // millisecond ran out first.
            sawStop = stop.load();
            return 0;
        });
        // Waits until the work is under way; otherwise the job could be destroyed before there was
        // anything to stop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return job.progress() == 1; }, 10000));
    }
    EXPECT_TRUE(sawStop);
    EXPECT_FALSE(LongJob::stopRequest()) << "the request was for that run alone";
}
