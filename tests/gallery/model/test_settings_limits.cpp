// The six settings' limits, and the fields that keep to them as they are
// typed into.
#include "gallery/model/settings_limits.h"
#include "gallery/window/gallery_fixture.h"
#include "support/fake_system.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>

using namespace GallerySettings;

// Covers three layers of the settings: the clamping of a number by its kind, the reading of a
// number out of free text, and the correction seen in the window's six fields. The first two are
// plain calls over tables of cases. The field tests go through SettingsFieldsTest, which saves the
// texts, gives each field a valid start value, counts beeps through FakeSystem and puts the texts
// back at the end. Cases name a field by its place in fields(), so the order of that list matters.
TEST(SettingsLimits, EachKindIsClampedToItsLimits)
{
    struct Case {
        qint32 value;
        qint8 kind;
        qint32 result;
    };
    // Values inside the limits come back unchanged and others move to the nearest bound: for kind
    // 2, 9 rises to 10, 1000 and 250 stay.
    for (const Case c : {Case{0, 0, 1}, Case{1000, 0, 999}, Case{-5, 1, 1}, Case{999, 1, 999}, Case{9, 2, 10},
                         Case{1000, 2, 1000}, Case{1001, 3, 1000}, Case{4001, 5, 4000}, Case{10, 5, 10},
                         Case{4000, 4, 4000}, Case{250, 2, 250}})
        EXPECT_EQ(RetNbreCtrl(c.value, c.kind), c.result) << c.value << " kind " << int(c.kind);
    // Emptied first, so that the list compared below holds just the two messages of the unknown
    // kinds. Such a kind leaves the value as it is.
    TestDialogs::current().messages.clear();
    EXPECT_EQ(RetNbreCtrl(123, 6), 123);
    EXPECT_EQ(RetNbreCtrl(5, -1), 5);
    EXPECT_EQ(TestDialogs::current().messages,
              (QStringList{"Error ! Please contact the authors.\nRetValCtrl, CeCtrl = 6",
                           "Error ! Please contact the authors.\nRetValCtrl, CeCtrl = -1"}));
}

TEST(SettingsLimits, TextsReadAsTheirLeadingNumber)
{
    struct Case {
        const char* text;
        qint32 number;
    };
    // Fractions are cut toward zero, so "-2.5" gives -2, and numbers too large for 32 bits stop at
    // the bound. The lowest value is written as a difference because 2147483648 does not fit an
    // int.
    for (const Case c : {Case{"", 0}, Case{"abc", 0}, Case{"007", 7}, Case{" 42px", 42}, Case{"3.9", 3},
                         Case{"-2.5", -2}, Case{"1e3", 1000}, Case{"99999999999", 2147483647},
                         Case{"-99999999999", -2147483647 - 1}})
        EXPECT_EQ(leadingNumber(c.text), c.number) << c.text;
}

class SettingsFieldsTest : public GalleryFixture {
protected:
    void SetUp() override
    {
        GalleryFixture::SetUp();
        for (QLineEdit* f : fields()) {
            // Saved in the order of fields(), since TearDown takes the texts from the front in
            // that same order.
            m_texts << f->text();
            f->setText("100");
        }
        // Beeps made while the fields were being filled must not count in a test.
        sys.beeps.clear();
    }
    // The fields get back their texts unchecked, as a template load found them.
    void TearDown() override
    {
        for (QLineEdit* f : fields()) {
            const QSignalBlocker quiet(f);
            f->setText(m_texts.takeFirst());
        }
        GalleryFixture::TearDown();
    }
    static QList<QLineEdit*> fields()
    {
        WinGalr& g = galr();
        return {g.TxtFieldGrR, g.TxtFieldGrC, g.TxtFieldThbW, g.TxtFieldThbH, g.TxtFieldPctW, g.TxtFieldPctH};
    }
    FakeSystem sys{1000, 1};

private:
    QStringList m_texts;
};

TEST_F(SettingsFieldsTest, AnyTextIsCorrectedAtOnceWithOneBeep)
{
    struct Case {
        int field;
        const char* text;
        const char* shown;
        int beeps;
    };
    // A beep answers a changed text, not just a number out of range: "007" is within the limits,
    // yet becomes "7" with one beep.
    const Case cases[] = {
        {0, "", "1", 1},       {2, "", "10", 1},       {1, "0", "1", 1},       {0, "1000", "999", 1},
        {3, "99999", "1000", 1}, {4, "99999", "4000", 1}, {5, "5", "10", 1},   {0, "007", "7", 1},
        {2, "250", "250", 0},  {5, "4000", "4000", 0},
    };
    for (const Case& c : cases) {
        sys.beeps.clear();
        fields()[c.field]->setText(c.text);
        EXPECT_EQ(fields()[c.field]->text(), c.shown) << c.field << " " << c.text;
        EXPECT_EQ(sys.beeps.size(), c.beeps) << c.field << " " << c.text;
    }
}

// Typing over a box field goes unchecked until the edit ends (Return or
// the focus leaving), so it never passes through values below the minimum.
TEST_F(SettingsFieldsTest, TypingOverABoxFieldIsCheckedWhenTheEditEnds)
{
    QLineEdit* f = galr().TxtFieldThbW;
    // Starts from a valid three-digit value. If each key were checked at once, the "1" of "150"
    // would become "10" and the next digits would be added to that.
    f->setText("480");
    sys.beeps.clear();
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, "150");
    EXPECT_EQ(f->text(), "150");
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_EQ(f->text(), "150");
    EXPECT_TRUE(sys.beeps.isEmpty());

    f->selectAll();
    QTest::keyClick(f, Qt::Key_5);
    EXPECT_EQ(f->text(), "5");
    EXPECT_TRUE(sys.beeps.isEmpty());
    // Sent straight to the field, so the end of the edit does not depend on which window the
    // desktop has made active.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f, &out);
    EXPECT_EQ(f->text(), "10");
    EXPECT_EQ(sys.beeps.size(), 1);
}
