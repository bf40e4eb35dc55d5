// The stage timer: its dispatch on the stage marker and the countdown of a
// delayed capture.
#include "app/app_fixture.h"
#include "mainwin/stage_countdown.h"
#include "support/fake_system.h"

#include <QTimer>

namespace {

struct Countdown {
    QList<qint64> tics; // ms after the first tic
    // Stays -1 if none of the firings that play allows reports itself as the last.
    qint64 capture = -1; // when the capture step follows
};

// A countdown of `delay` seconds from a clock at 200 ms, each firing on time.
Countdown play(StageCountdown& c, qint16 delay)
{
    qint64 ms = 200;
    const qint64 first = ms;
    // Ticks are sixtieths of a second, rounded down: the start at 200 ms reads 12, and 250 ms
    // reads 15.
    const auto ticks = [&] { return ms * 60 / 1000; };
    Countdown out;
    qint16 n = delay;
    // The bound keeps a countdown that never reports its last firing from hanging the test.
    for (int guard = 0; guard < 100; ++guard) {
        out.tics << ms - first;
        const StageCountdown::Firing f = c.fire(n, ticks(), ticks);
        n = f.counter;
        ms += f.periodMs;
        if (f.last) {
            // The last period is already added, so the capture falls one period after the final
            // tic: with a delay of 1, the tic is at 0 and the capture at 1000.
            out.capture = ms - first;
            break;
        }
    }
    return out;
}

} // namespace

TEST(StageCountdown, BurstsOfNDownToOneTicEachASecondApart)
{
    struct Case { qint16 delay; QList<qint64> tics; qint64 capture; };
    // A delay of 3 gives bursts of 3, 2 and 1 tics, 50 ms apart within a burst, each burst opening
    // on a whole second.
    for (const Case& c : {Case{1, {0}, 1000}, Case{2, {0, 50, 1000}, 2000}, Case{3, {0, 50, 100, 1000, 1050, 2000}, 3000}}) {
        StageCountdown countdown;
        const Countdown run = play(countdown, c.delay);
        EXPECT_EQ(run.tics, c.tics) << c.delay;
        EXPECT_EQ(run.capture, c.capture) << c.delay;
        EXPECT_EQ(countdown.iNbre, 0);
    }
}

TEST(StageCountdown, ALateBurstMovesTheSecondsAfterIt)
{
    StageCountdown c;
    const auto at = [](qint64 t) { return [t] { return t; }; };
    EXPECT_EQ(c.fire(2, 12, at(12)).periodMs, 50);
    // The closing tic comes when the second is over: the next burst opens at once.
    const StageCountdown::Firing late = c.fire(-2, 90, at(90));
    // The burst opened at tick 12 and closes at tick 90, 78 ticks or 1300 ms later, so nothing is
    // left of its second and only a 10 ms period remains.
    EXPECT_EQ(late.periodMs, 10);
    EXPECT_EQ(late.counter, 1);
    // Six ticks are 100 ms, which leaves 900 of the second.
    EXPECT_EQ(StageCountdown::restOfSecond(12, 18), 900);
}

TEST(StageCountdown, ACounterNoBurstMadeEndsTheCountdown)
{
    // On a fresh countdown no burst is open, so a negative counter has nothing to continue and
    // ends it just as zero does.
    for (const qint16 n : {qint16(0), qint16(-1), qint16(-5)}) {
        StageCountdown c;
        EXPECT_TRUE(c.fire(n, 100, [] { return qint64(100); }).last) << n;
    }
    StageCountdown c;
    // Too large a counter is flagged but does not end the countdown: it goes on from 3.
    const StageCountdown::Firing f = c.fire(11, 100, [] { return qint64(100); });
    EXPECT_TRUE(f.counterTooLarge);
    EXPECT_EQ(f.counter, 3);
    EXPECT_EQ(f.periodMs, 50);
}

class StageTimerTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app().resetHandOver(true);
        WinPref::instance().CheckBoxCaptSon->setChecked(false);
    }
    void TearDown() override
    {
        // A firing can leave the timer armed, so it is stopped before the rest is torn down, or it
        // could go off in a later test.
        timer()->stop();
        app().resetHandOver(true);
        AppFixture::TearDown();
    }
    static QTimer* timer() { return WinMain::instance().TimerAct; }
    // Calls the timer's handler directly, so a test sees the effect of one firing without waiting
    // for a timeout.
    void fire(const QString& marker, qint16 counter)
    {
        app().ThrPt1.store(marker);
        app().ThrPn1 = counter;
        WinMain::instance().TimerAct_Action();
    }
    // Tick 12 is 200 ms, the time at which the eight-second test starts its own count.
    FakeSystem system{12};
};

TEST_F(StageTimerTest, EightSecondsAre36FiringsAndTheCaptureStepEightSecondsAfterTheFirst)
{
    app().ThrPt1.store("BeepCdeShellSCapt");
    app().ThrPn1 = 8;
    qint64 ms = 200;
    int firings = 0;
    const qint64 first = ms;
    // The handler replaces the marker on the last firing, which ends the loop; 8 + 7 + ... + 1
    // tics make the 36 firings.
    while (app().ThrPt1.load() == "BeepCdeShellSCapt" && firings < 100) {
        system.set(ms * 60 / 1000);
        WinMain::instance().TimerAct_Action();
        ++firings;
        EXPECT_TRUE(timer()->isSingleShot());
        EXPECT_TRUE(timer()->isActive());
        // The interval is added to the simulated time instead of being waited for.
        ms += timer()->interval();
    }
    EXPECT_EQ(firings, 36);
    EXPECT_EQ(app().ThrPt1.load(), "FinCdeShellSCapt");
    EXPECT_EQ(ms - first, 8000);
    EXPECT_EQ(app().ThrPn1, 1);
}

TEST_F(StageTimerTest, MarkersIgnoreLetterCaseAndAStrayOneIsReported)
{
    fire("beepcdeshellscapt", 1);
    EXPECT_EQ(app().ThrPt1.load(), "FinCdeShellSCapt");
    // The firing above may have armed the timer; stopped here, it can be found active below only
    // if the stray marker started it.
    timer()->stop();

    fire("", 4);
    EXPECT_EQ(messages(), QStringList({"Please contact the authors.\nTimerAct\nApp.ThrPt1 = ''"}));
    EXPECT_EQ(app().ThrPt1.load(), "");
    EXPECT_EQ(app().ThrPn1, 4);
    EXPECT_FALSE(timer()->isActive());
}

TEST_F(StageTimerTest, ACounterAboveTenIsReportedAndCountsThreeSeconds)
{
    fire("BeepCdeShellSCapt", 11);
    // The report quotes the counter as it was received, 11, although the stored one has become 3.
    EXPECT_EQ(messages(), QStringList({"Please contact the authors.\nTimerAct\nApp.ThrPt1 = 'BeepCdeShellSCapt'\nApp.ThrPn1 = 11"}));
    EXPECT_EQ(app().ThrPn1, 3);
    EXPECT_EQ(timer()->interval(), 50);
    EXPECT_TRUE(timer()->isActive());
}
