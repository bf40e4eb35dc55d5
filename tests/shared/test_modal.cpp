/*
 * Checks the stack of modal levels behind Fncts::RetMngWinModal and the global Fncts::DrapMenu
 * that goes with it. Opening a level saves the flag and lowers it; closing the top level gives
 * back the value that level saved. A close that names another level is reported through the
 * dialogs, which TestDialogs collects as messages. The stack outlives a test, so each test ends
 * with it empty, and the next one counts on getting index 0 for its first level.
 */
#include "shared/fncts_modal.h"
#include "shared/fncts_state.h"
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

namespace {

QStringList& messages() { return TestDialogs::current().messages; }

} // namespace

TEST(ModalLevels, NestedLevelsRestoreTheFlagStepByStep)
{
    for (const bool before : {true, false}) {
        Fncts::DrapMenu = before;
        // With 1 as the first argument a level is opened and its index returned, counted from 0.
        const qint16 outer = Fncts::RetMngWinModal(1, -1);
        EXPECT_EQ(outer, 0);
        EXPECT_FALSE(Fncts::DrapMenu);
        const qint16 inner = Fncts::RetMngWinModal(1, -1);
        EXPECT_EQ(inner, 1);
        // With -2 the call only asks whether the given index is the top level: 1 for the inner
        // one, 0 for the outer one below it.
        EXPECT_EQ(Fncts::RetMngWinModal(-2, 1), 1);
        EXPECT_EQ(Fncts::RetMngWinModal(-2, 0), 0);

        // A job's lowered flag stays lowered: the inner level saved False.
        Fncts::DrapMenu = true;
        // Closing returns the index of the level now on top, here 0, and -1 once the stack is
        // empty.
        EXPECT_EQ(Fncts::RetMngWinModal(-1, inner), 0);
        EXPECT_FALSE(Fncts::DrapMenu);
        EXPECT_EQ(Fncts::RetMngWinModal(-2, 0), 1);
        EXPECT_EQ(Fncts::RetMngWinModal(-1, outer), -1);
        EXPECT_EQ(Fncts::DrapMenu, before);
        EXPECT_EQ(Fncts::RetMngWinModal(-2, 0), 0);
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST(ModalLevels, OutOfOrderCloseIsReportedAndIgnored)
{
    Fncts::DrapMenu = true;
    const qint16 outer = Fncts::RetMngWinModal(1, -1);
    const qint16 inner = Fncts::RetMngWinModal(1, -1);
    Fncts::DrapMenu = true;

    // Index 0 is not the top, which is 1, so the call gives back the index it was handed and
    // leaves both levels open.
    EXPECT_EQ(Fncts::RetMngWinModal(-1, outer), outer);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(),
              "Error !\nPlease contact the authors.\nDrapWinModal, they should be equals :\n"
              "CetInd = 0\nTpTabDrapMenu.LastIndex = 1\nTpTabDpWinM.LastIndex = 1");
    // Nothing was removed and the flag was left alone.
    EXPECT_TRUE(Fncts::DrapMenu);
    EXPECT_EQ(Fncts::RetMngWinModal(-2, inner), 1);

    EXPECT_EQ(Fncts::RetMngWinModal(-1, inner), outer);
    EXPECT_EQ(Fncts::RetMngWinModal(-1, outer), -1);
    EXPECT_TRUE(Fncts::DrapMenu);
    EXPECT_EQ(messages().size(), 1);
}

TEST(ModalLevels, ClosingOnAnEmptyStackChangesNothing)
{
    Fncts::DrapMenu = false;
    // The never opened level 0, then the index -1 that matches the empty stack.
    EXPECT_EQ(Fncts::RetMngWinModal(-1, 0), 0);
    // Here the index equals the last index, both being -1, so a comparison of the two would let it
    // through; the empty stack needs its own check and has its own message.
    EXPECT_EQ(Fncts::RetMngWinModal(-1, -1), -1);
    EXPECT_FALSE(Fncts::DrapMenu);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].endsWith("CetInd = 0\nTpTabDrapMenu.LastIndex = -1\nTpTabDpWinM.LastIndex = -1"));
    EXPECT_EQ(messages()[1], "Error !\nPlease contact the authors.\nDrapWinModal, there is no modal level to close");
    // Index 0 again shows that the two refused closes did not shift the stack.
    EXPECT_EQ(Fncts::RetMngWinModal(1, -1), 0);
    EXPECT_EQ(Fncts::RetMngWinModal(-1, 0), -1);
}
