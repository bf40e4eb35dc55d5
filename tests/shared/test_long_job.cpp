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
        QSignalSpy ended(&job, &LongJob::finished);
        EXPECT_TRUE(ended.wait(10000));
        EXPECT_FALSE(job.isRunning());
        return ended.value(0).value(0);
    }

    int refreshed = 0;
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
    Fncts::ArretUrg = true;
    job.raiseMenus();
    EXPECT_TRUE(Fncts::DrapMenu);
    EXPECT_FALSE(Fncts::ArretUrg);
    EXPECT_EQ(refreshed, 2);
}

TEST_F(LongJobTest, TheWorkRunsOffTheGuiThreadCountsAndSeesTheStop)
{
    LongJob job(nullptr);
    std::atomic<bool> started{false};
    job.run([&](const std::atomic<bool>& stop, std::atomic<qint32>& progress) {
        const bool offGui = QThread::currentThread() != qApp->thread();
        started = true;
        while (!stop)
            ++progress, QThread::msleep(1);
        return offGui;
    });
    EXPECT_TRUE(job.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return job.progress() >= 3; }, 10000)) << "the GUI reads the count meanwhile";
    LongJob::stopRequest() = true;
    EXPECT_TRUE(resultOf(job).toBool());

    // A new run counts from 0 again.
    job.run([](const std::atomic<bool>&, std::atomic<qint32>& progress) { return progress.load(); });
    EXPECT_EQ(resultOf(job).toInt(), 0);
}

TEST_F(LongJobTest, AProgramEndsWithItsExitCodeOrMinusOne)
{
    const QString script = tree.file("p.sh", "#!/bin/sh\ncase $1 in crash) kill -SEGV $$ ;; esac\nexit $1\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    const struct {
        QString program;
        QString argument;
        int code;
    } cases[] = {{script, "0", 0}, {script, "7", 7}, {script, "crash", -1}, {tree.path("none"), "0", -1}};
    LongJob job(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE((c.program + " " + c.argument).toStdString());
        job.runProgram(c.program, {c.argument});
        EXPECT_TRUE(job.isRunning());
        EXPECT_EQ(resultOf(job).toInt(), c.code);
    }
}
