/*
 * Drives the message box wrapper with scripted answers in place of real windows. Each test goes
 * through the shared TestDialogs object: it sets an answer or a whileShown callback, calls
 * MyDialogBox, then reads the recorded request and the state of the windows. The callback is
 * needed because the flag and the covers change while the box is up and are put back before the
 * call returns. Results, captions, icons, modality and keyboard focus are all checked this way.
 */
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_state.h"
#include "support/fake_segmented_button.h"
#include "support/test_dialogs.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

TestDialogs& dialogs() { return TestDialogs::current(); }

// The block cover is made before the window can be shown, so covered() finds it by name later. The
// caller owns the window, and anything parented to it goes with it.
std::unique_ptr<QWidget> window(const QString& name, bool visible)
{
    auto w = std::make_unique<QWidget>();
    w->setObjectName(name);
    w->setWindowTitle(name);
    w->resize(200, 120);
    Fncts::CreerLabBlockUI(w.get());
    if (visible)
        w->show();
    return w;
}

// Takes only windows made by window(), because the pointer found by name is used without a check.
// isVisible() also needs the window itself on screen, so a hidden window reads as not covered.
bool covered(QWidget* w) { return w->findChild<LabBlockUI*>("LabBlockUI1")->isVisible(); }

} // namespace

TEST(DialogBox, ButtonsAndIconsMapToTheirCodes)
{
    struct Answer { MessageAnswer given; qint16 result; };
    for (const Answer a : {Answer{MessageAnswer::Action, 1}, Answer{MessageAnswer::Cancel, 2},
                           Answer{MessageAnswer::Alternate, 3}, Answer{MessageAnswer::None, 0}}) {
        // Assigning the list replaces what was there, so each call meets exactly one scripted
        // answer.
        dialogs().messageAnswers = {a.given};
        EXPECT_EQ(Fncts::MyDialogBox("Save?", "Changes are lost otherwise.", "Save", "Cancel",
                                     "Don't save", 1, nullptr, true), a.result);
    }
    // The captions are the same in every round, so looking at the last request is enough.
    const MessageRequest& r = dialogs().messageRequests.last();
    EXPECT_EQ(r.message, "Save?");
    EXPECT_EQ(r.explanation, "Changes are lost otherwise.");
    EXPECT_EQ(r.actionCaption, "Save");
    EXPECT_EQ(r.cancelCaption, "Cancel");
    EXPECT_EQ(r.alternateCaption, "Don't save");

    // Question and stop are swapped in the framework's numbering.
    struct Icon { qint16 code; MessageIcon icon; };
    // Codes outside 0 to 3 must fall back to no icon, which is why 4 and -1 are tried at both
    // ends.
    for (const Icon i : {Icon{0, MessageIcon::Note}, Icon{1, MessageIcon::Caution},
                         Icon{2, MessageIcon::Question}, Icon{3, MessageIcon::Stop},
                         Icon{4, MessageIcon::None}, Icon{-1, MessageIcon::None}}) {
        dialogs().messageAnswers = {MessageAnswer::Action};
        EXPECT_EQ(Fncts::MyDialogBox("m", "", "OK", "", "", i.code, nullptr, true), 1);
        EXPECT_EQ(dialogs().messageRequests.last().icon, i.icon) << i.code;
    }
    // The error text for a missing action caption must not have been reported by any of the calls
    // above.
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST(DialogBox, EmptyMessageAndEmptyActionCaption)
{
    // No answer is scripted here, and the call returns 0, the same code as MessageAnswer::None.
    EXPECT_EQ(Fncts::MyDialogBox("", "", "", "", "", 0, nullptr, true), 0);
    ASSERT_EQ(dialogs().messageRequests.size(), 1);
    // An empty message is passed on as a single space, while the empty caption goes through
    // unchanged and is reported separately in messages.
    EXPECT_EQ(dialogs().messageRequests[0].message, " ");
    EXPECT_TRUE(dialogs().messageRequests[0].actionCaption.isEmpty());
    EXPECT_EQ(dialogs().messages,
              QStringList{"Error !\nPlease contact the authors.\nMy DialogBox, BtnAct = ''"});
}

TEST(DialogBox, UiFreeFlagIsDownWhileShownAndRestoredAfter)
{
    // Both starting values are needed: with true alone, code that simply raised the flag
    // afterwards would pass as well.
    for (const bool before : {true, false}) {
        Fncts::DrapMenu = before;
        // Starts at the value that fails, so the test also fails if the callback never runs.
        bool during = true;
        dialogs().whileShown = [&] { during = Fncts::DrapMenu; };
        Fncts::MyDialogBox("m", "", "OK", "", "", 0, nullptr, true);
        EXPECT_FALSE(during);
        EXPECT_EQ(Fncts::DrapMenu, before);
    }
}

TEST(DialogBox, SheetOfAVisibleParentCoversTheOthersMeanwhile)
{
    auto parent = window("WinGalr", true);
    auto other = window("WinMain", true);
    auto* seg = new testsupport::SegmentedButton("Seg", parent.get());
    // Focus has to sit on the segmented button first, or the move back to the parent checked below
    // would prove nothing.
    seg->setFocus();

    // Both start opposite to what is expected, so a callback that is never called cannot pass.
    bool otherCovered = false, parentCovered = true;
    dialogs().whileShown = [&] {
        otherCovered = covered(other.get());
        parentCovered = covered(parent.get());
    };
    Fncts::MyDialogBox("m", "", "OK", "", "", 0, parent.get(), true);
    const MessageRequest& r = dialogs().messageRequests.last();
    EXPECT_TRUE(r.sheet);
    EXPECT_EQ(r.parent, parent.get());
    EXPECT_TRUE(otherCovered);
    EXPECT_FALSE(parentCovered);
    // The cover must be gone again once the box has closed.
    EXPECT_FALSE(covered(other.get()));
    // The focus went back into the parent (off its segmented button).
    EXPECT_EQ(parent->focusWidget(), parent.get());
    EXPECT_TRUE(Fncts::CmLabBlockUI(2, other.get(), nullptr, nullptr));
}

TEST(DialogBox, WithoutAVisibleParentItIsApplicationModal)
{
    auto other = window("WinMain", true);
    auto hidden = window("WinGalr", false);
    auto visible = window("WinCapt", true);
    for (QWidget* w : {hidden.get(), visible.get()})
        (new testsupport::SegmentedButton("Seg", w))->setFocus();

    // A sheet needs a visible parent as well as the request for one, so none of these three cases
    // gives a sheet. The focus repair depends on the request and a parent, not on visibility: the
    // hidden parent gets it, the visible one asked without a sheet keeps focus on its button.
    struct Case { QWidget* parent; bool sheet; bool focusRepaired; };
    const Case cases[] = {
        {nullptr, true, false},
        {hidden.get(), true, true},   // the focus repair still runs on it
        {visible.get(), false, false},
    };
    for (const Case& c : cases) {
        bool otherCovered = true;
        dialogs().whileShown = [&] { otherCovered = covered(other.get()); };
        Fncts::MyDialogBox("m", "", "OK", "", "", 0, c.parent, c.sheet);
        EXPECT_FALSE(dialogs().messageRequests.last().sheet);
        // The parent is still passed on when the box is application-modal, even when it is hidden.
        EXPECT_EQ(dialogs().messageRequests.last().parent, c.parent);
        EXPECT_FALSE(otherCovered);
        if (c.parent) {
            EXPECT_EQ(c.parent->focusWidget() == c.parent, c.focusRepaired);
        }
    }
}
