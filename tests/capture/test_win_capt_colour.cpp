// The crop frame's colour button and swatch.
#include "capture/viewer_fixture.h"
#include "support/click_through.h"

#include <QPushButton>
#include <QTest>

using ViewerColour = ViewerFixture;

TEST_F(ViewerColour, AltShowsTheCodeEvenWithShiftAndTheColourStays)
{
    WinCapt& c = capt();
    c.TxtFieldDim->setText(QString()); // no saved colour: a fresh installation
    c.InitCoulCapt();
    TestDialogs& d = TestDialogs::current();
    // The second click adds Shift, which on its own puts the default colour back, so the pair
    // shows that Alt wins when both keys are held.
    QTest::mouseClick(c.PushButtSelColRect, Qt::LeftButton, Qt::AltModifier);
    QTest::mouseClick(c.PushButtSelColRect, Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_EQ(d.messageRequests.size(), 2);
    // The code is the colour's red, green and blue in hexadecimal followed by 00: 7F, 00 and 7F
    // give 7F007F00 after the &c.
    for (const MessageRequest& r : d.messageRequests)
        EXPECT_EQ(r.message, "Code couleur : &c7F007F00");
    EXPECT_EQ(c.WC_RectColor, QColor(0x7F, 0x00, 0x7F));
    EXPECT_TRUE(d.colorRequests.isEmpty());
}

TEST_F(ViewerColour, APickRedrawsTheSwatchAndTheFrameAndKeepsTheUnsavedMark)
{
    WinCapt& c = capt();
    c.show();
    showPicture(gradient(300, 200));
    c.DrapCadrCrop = true;
    c.OrgX = 100, c.OrgY = 100, c.RectX = 200, c.RectY = 150;
    // The unsaved mark is raised first, so that the check after the pick can show that a new frame
    // colour leaves it alone.
    c.DrapSauverImg = true;
    TestDialogs::current().colorAnswers = {QColor(10, 200, 30)};
    QTest::mouseClick(c.PushButtSelColRect, Qt::LeftButton);

    // value(0) yields a default request when none was made, where an index into the empty list
    // would be out of range.
    const ColorRequest& r = TestDialogs::current().colorRequests.value(0);
    EXPECT_FALSE(r.alphaAllowed);
    EXPECT_EQ(c.WC_RectColor, QColor(10, 200, 30));
    const QRect swatch = c.CanvSelColRect->geometry();
    EXPECT_EQ(c.CanvSelColRect->grab().toImage().pixelColor(swatch.width() / 2, swatch.height() / 2),
              QColor(10, 200, 30));
    // (100, 100) is the frame's first corner, so this pixel belongs to its line.
    EXPECT_EQ(c.CanvImg->grab().toImage().pixelColor(100, 100), QColor(10, 200, 30));
    EXPECT_TRUE(c.DrapSauverImg);

    // Shift puts the default colour back, and the swatch must follow without a pick.
    QTest::mouseClick(c.PushButtSelColRect, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(c.WC_RectColor, QColor(0x7F, 0x00, 0x7F));
    EXPECT_EQ(c.CanvSelColRect->grab().toImage().pixelColor(swatch.width() / 2, swatch.height() / 2),
              QColor(0x7F, 0x00, 0x7F));
    c.DrapCadrCrop = false;
}

// The swatch covers most of its button: a click on it is a click on the button.
TEST_F(ViewerColour, AClickOnTheSwatchOpensThePicker)
{
    WinCapt& c = capt();
    c.show();
    TestDialogs::current().colorAnswers = {QColor(1, 2, 3)};
    EXPECT_EQ(clickAtCentreOf(c.CanvSelColRect), c.PushButtSelColRect);
    EXPECT_EQ(TestDialogs::current().colorRequests.size(), 1);
    EXPECT_EQ(c.WC_RectColor, QColor(1, 2, 3));
}
