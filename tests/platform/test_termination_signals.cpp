#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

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
