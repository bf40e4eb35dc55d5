/*
 * Drives the help tags of a window: the first call of CmAffMasqHelpTag fills a list with tooltips
 * and keys, later calls clear or restore the tooltips as the shared flag AffHelpTag says, and a
 * call with a key replaces one remembered text. The tests set the flag, call, then compare the
 * tooltips with the list and with the messages TestDialogs collected. The last test goes through
 * HelpTagMemory, whose list belongs to the window class.
 */
#include "shared/fncts_help_tags.h"
#include "shared/fncts_state.h"
#include "shared/window_extensions.h"
#include "support/test_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with a button, a label without tooltip, a slider inside an unnamed
// panel, a control set of two labels, and a timer (not a control).
struct TagWindow {
    TagWindow()
    {
        btn->setObjectName("BtnGo");
        btn->setToolTip("LabNote"); // a tooltip that spells another control's key
        note->setObjectName("LabNote");
        slider->setObjectName("SliderVol");
        slider->setToolTip("Volume");
        for (int i = 0; i < 2; ++i) {
            set[i] = new QLabel(window.get());
            set[i]->setObjectName("LabSet");
            // Both labels share one object name, so this index is what tells them apart: their
            // keys become LabSet0 and LabSet1.
            set[i]->setProperty(WindowExtensions::ControlIndexProperty, i);
            set[i]->setToolTip(QString("member %1").arg(i));
        }
        new QTimer(window.get());
    }

    QStringList tooltips() const
    {
        return {btn->toolTip(), note->toolTip(), slider->toolTip(), set[0]->toolTip(),
                set[1]->toolTip()};
    }

    // Must stay declared before the controls, whose initialisers take window.get() as parent. The
    // parent deletes them, so the raw pointers own nothing.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPushButton* btn = new QPushButton(window.get());
    QLabel* note = new QLabel(window.get());
    QWidget* panel = new QWidget(window.get());
    QSlider* slider = new QSlider(panel);
    QLabel* set[2];
    QStringList memory;
};

// Same order as tooltips(). The label's empty text keeps its place, so that tooltip i pairs with
// key i + 5 in the joined list.
const QStringList kDesign = {"LabNote", "", "Volume", "member 0", "member 1"};
const QStringList kKeys = {"BtnGo", "LabNote", "SliderVol", "LabSet0", "LabSet1"};
const QStringList kNone = {"", "", "", "", ""};

class HelpTags : public ::testing::Test {
protected:
    void TearDown() override { Fncts::resetState(); }
    // Without arguments the key is empty and the whole window is refreshed. Comparing addresses
    // proves that the caller's own list comes back, not a copy.
    void call(const QString& key = {}, const QString& text = {})
    {
        QStringList& back = Fncts::CmAffMasqHelpTag(w.window.get(), w.memory, key, text);
        EXPECT_EQ(&back, &w.memory);
    }
    QStringList& messages() { return TestDialogs::current().messages; }
    TagWindow w;
};

} // namespace

TEST_F(HelpTags, FirstCallRemembersTooltipsThenKeysAndIgnoresItsKey)
{
    for (bool on : {true, false}) {
        TagWindow fresh;
        Fncts::AffHelpTag = on;
        // The memory is still empty, so the call fills it and BtnGo keeps its own text. With the
        // flag off, tooltips are read before they are cleared, hence the same list in both passes.
        Fncts::CmAffMasqHelpTag(fresh.window.get(), fresh.memory, "BtnGo", "ignored");
        EXPECT_EQ(fresh.memory, kDesign + kKeys) << on;
        EXPECT_EQ(fresh.tooltips(), on ? kDesign : kNone);
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(HelpTags, OffThenOnBringsEveryRememberedTextBack)
{
    Fncts::AffHelpTag = true;
    call();
    w.slider->setToolTip("set directly, not remembered");

    Fncts::AffHelpTag = false;
    call();
    EXPECT_EQ(w.tooltips(), kNone);

    Fncts::AffHelpTag = true;
    call();
    EXPECT_EQ(w.tooltips(), kDesign);
    EXPECT_EQ(w.memory, kDesign + kKeys);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(HelpTags, ControlAddedAfterFillingIsClearedButNeverRestoredOrStored)
{
    Fncts::AffHelpTag = true;
    call();
    auto* late = new QCheckBox(w.window.get());
    late->setObjectName("CheckLate");
    late->setToolTip("late");

    call();
    EXPECT_EQ(late->toolTip(), "late");
    Fncts::AffHelpTag = false;
    call();
    EXPECT_EQ(late->toolTip(), "");
    EXPECT_TRUE(messages().isEmpty());

    // The control exists but its key was never remembered, so the lookup ends at -1 and is
    // reported. A key that no control bears passes silently.
    call("CheckLate", "new");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "Error ! Please contact the authors, AffMasqHelpTag :\nCheckLate\niNbre = -1");
    EXPECT_EQ(w.memory, kDesign + kKeys);
    EXPECT_EQ(late->toolTip(), "");
}

TEST_F(HelpTags, KeyedCallStoresOneTooltipAndShowsItWhileOn)
{
    Fncts::AffHelpTag = true;
    call();
    call("labset1", "second"); // letter case ignored
    EXPECT_EQ(w.set[1]->toolTip(), "second");
    EXPECT_EQ(w.set[0]->toolTip(), "member 0");
    EXPECT_EQ(w.memory[4], "second");

    call("NoSuchControl", "x");
    EXPECT_EQ(w.memory[4], "second");
    EXPECT_TRUE(messages().isEmpty());

    // Off, on a cleared tooltip: stored silently, shown from the next restore.
    Fncts::AffHelpTag = false;
    call();
    // LabNote is also the button's tooltip, at entry 0. The text must land in entry 1, which pairs
    // with the key at entry 6.
    call("LabNote", "note");
    EXPECT_EQ(w.note->toolTip(), "");
    EXPECT_TRUE(messages().isEmpty());
    Fncts::AffHelpTag = true;
    call();
    EXPECT_EQ(w.note->toolTip(), "note");
}

TEST_F(HelpTags, KeyedCallWhileOffOnAShownTooltipStoresAndReports)
{
    Fncts::AffHelpTag = true;
    call();
    // No refresh follows the change of flag, so Volume is still displayed when the keyed call
    // expects an empty tooltip.
    Fncts::AffHelpTag = false;
    call("SliderVol", "quiet");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "Error ! Please contact the authors, AffMasqHelpTag :\n"
                             "SliderVol' helptag should be empty '' :\n'Volume'");
    EXPECT_EQ(w.slider->toolTip(), "Volume");
    EXPECT_EQ(w.memory[2], "quiet");
}

namespace {

// A window made anew at each use, like the about window.
struct AboutLike : QWidget {
    explicit AboutLike(const QString& tip)
    {
        auto* label = new QLabel(this);
        label->setObjectName("StaticTextVersion");
        label->setToolTip(tip);
    }
    QString tip() const { return findChild<QLabel*>("StaticTextVersion")->toolTip(); }
    // Initialised before the constructor body creates the label, so the list can only be filled by
    // a later call.
    HelpTagMemory<AboutLike> AffMasqHelpTag{this};
};

} // namespace

TEST(HelpTagMemory, BelongsToTheWindowClassAndOutlivesItsWindows)
{
    Fncts::AffHelpTag = true;
    auto first = std::make_unique<AboutLike>("version 1");
    first->AffMasqHelpTag({}, {});
    first.reset();
    EXPECT_EQ(HelpTagMemory<AboutLike>::elements(), QStringList({"version 1", "StaticTextVersion"}));

    // The class already has its list, so this window's own text is overwritten by the one
    // remembered from the first.
    AboutLike second("version 2");
    second.AffMasqHelpTag({}, {});
    EXPECT_EQ(second.tip(), "version 1");
    Fncts::AffHelpTag = false;
    second.AffMasqHelpTag({}, {});
    EXPECT_EQ(second.tip(), "");
}
