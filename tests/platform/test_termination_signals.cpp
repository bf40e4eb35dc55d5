/*
 * Checks that termination signals become requests run later by the event loop, first raised in the
 * test process, then sent to a child whose main thread is stuck, where a second signal ends the
 * process.
 */
#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

TEST(TerminationSignals, EachBecomesAQuitRequestOnTheEventLoop)
{
    int requests = 0;
    Platform::watchTerminationSignals([&] { ++requests; });
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        const int before = requests;
        ASSERT_EQ(::raise(sig), 0);
        EXPECT_EQ(requests, before) << "never inside the signal handler";
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests == before + 1; }, 2000)) << sig;
    }
    Platform::watchTerminationSignals({});
}

TEST(TerminationSignals, OneThatFindsTheLastStillUntakenASecondLaterEndsTheProcess)
{
    QProcess stuck;
    stuck.start(QCoreApplication::applicationDirPath() + "/lumarind_test_stuck_main_thread", {});
    ASSERT_TRUE(stuck.waitForReadyRead(10000));
    ASSERT_EQ(stuck.readAll(), "stuck\n");
    ASSERT_EQ(::kill(pid_t(stuck.processId()), SIGTERM), 0);
    EXPECT_FALSE(stuck.waitForFinished(1500)) << "one signal is kept for the loop";
    ASSERT_EQ(::kill(pid_t(stuck.processId()), SIGTERM), 0);
    ASSERT_TRUE(stuck.waitForFinished(10000));
    EXPECT_EQ(stuck.exitStatus(), QProcess::NormalExit);
    // SIGTERM is 15 on Linux, so the code is 143. NormalExit shows that the process exited instead
    // of being killed by the signal.
    EXPECT_EQ(stuck.exitCode(), 128 + SIGTERM);
}
