/*
 * Checks the series of beeps and the pause against a simulated system, whose recorded beeps and
 * clock are read instead of waiting in real time.
 */
#include "shared/fncts_beeps.h"
#include "support/fake_system.h"
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

TEST(Beeps, CountGivesThatManyBeepsTenTicksApart)
{
    struct Case { qint16 count; QList<qint64> offsets; };
    const Case cases[] = {{-2, {}}, {0, {}}, {1, {0}}, {3, {0, 10, 20}}};
    for (const Case& c : cases) {
        FakeSystem sys(1000, 1);
        Fncts::BeepNbT(c.count);
        ASSERT_EQ(sys.beeps.size(), c.offsets.size()) << c.count;
        for (int i = 1; i < c.offsets.size(); ++i) {
            // Measured from the first beep, so the second and third are due at 10 and 20 ticks,
            // with 3 ticks of slack for the clock's own advance.
            const qint64 gap = sys.beeps[i] - sys.beeps[0];
            EXPECT_GE(gap, c.offsets[i]);
            EXPECT_LE(gap, c.offsets[i] + 3);
        }
    }
}

TEST(Beeps, PauseWaitsItsTicksAndAssertsOnDoEvents)
{
    FakeSystem sys(500, 1);
    Fncts::Pause(0, false);
    EXPECT_LE(sys.now(), 502);
    Fncts::Pause(30, false);
    EXPECT_GE(sys.now(), 531);
    EXPECT_TRUE(TestDialogs::current().messages.isEmpty());

    // The message has to appear, even for a short pause.
    Fncts::Pause(2, true);
    ASSERT_FALSE(TestDialogs::current().messages.isEmpty());
    EXPECT_EQ(TestDialogs::current().messages.first(),
              "Error ! Please contact the authors, Fncts - Pause should no longer use App.DoEvents !");
}
