// The viewer's scale, resolution and dimension controls and the centre button.
#include "capture/viewer_fixture.h"
#include "shared/widgets/up_down_arrows.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fills the whole image with one colour, since a new QImage holds undefined pixels. The tests
// below compare sizes, texts and positions, never pixels, so the colour itself doesn't matter.
QImage plain(int w, int h)
{
    QImage pic(w, h, QImage::Format_RGB32);
    pic.fill(qRgb(40, 90, 160));
    return pic;
}

// Clicks near the top edge, on the upper arrow. `down` mirrors this: rows run from 0 to height -
// 1, so height - 3 is also two rows in from its edge.
void up(UpDownArrows* a) { QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(a->width() / 2, 2)); }
void down(UpDownArrows* a) { QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(a->width() / 2, a->height() - 3)); }

} // namespace

using ViewerScaleControls = ViewerFixture;

TEST_F(ViewerScaleControls, TheArrowsStepTheirFactorAndOnlyResolutionAndDimensionMarkThePicture)
{
    WinCapt& c = capt();
    c.show();
    showPicture(plain(200, 100));
    up(c.UpDownArowEch);
    EXPECT_EQ(c.TxtFieldEch->text(), "150%");
    EXPECT_EQ(c.ImgDest.size(), QSize(300, 150));
    // Back to 100% first, so that the next click shows the step below 100 (75%) and not the one
    // below 150.
    c.PushButtEchDef->click();
    down(c.UpDownArowEch);
    EXPECT_EQ(c.TxtFieldEch->text(), "75%");
    EXPECT_FALSE(c.DrapSauverImg);

    // The flag was still false after the scale steps; this first dimension step sets it. One step
    // down halves 200 x 100, and the two steps up pass through x1 to reach x2.
    down(c.UpDownArowDim);
    EXPECT_EQ(c.TxtFieldDim->text(), "/2 - 100 x 50");
    EXPECT_TRUE(c.DrapSauverImg);
    up(c.UpDownArowDim);
    up(c.UpDownArowDim);
    EXPECT_EQ(c.TxtFieldDim->text(), "x2 - 400 x 200");

    up(c.UpDownArowDpi);
    EXPECT_EQ(c.TxtFieldDpi->text(), "@2x - 144 x 144");
    // The picture keeps its centre through every factor change.
    EXPECT_EQ(QPoint(c.CanvX, c.CanvY), QPoint(335, 197));

    // The defaults give back one factor each, marking nothing and centring nothing.
    c.DrapSauverImg = false;
    // An off-centre position, so that a default button that centred the picture would be noticed:
    // CanvX would return to 335.
    c.CanvX = 10;
    c.PushButtEchDef->click();
    c.PushButtDimDef->click();
    c.PushButtDpiDef->click();
    EXPECT_EQ(readOuts(), QStringList({"x1 - 200 x 100", "@1x - 72 x 72", "100%"}));
    EXPECT_FALSE(c.DrapSauverImg);
    EXPECT_EQ(c.CanvX, 10);
    EXPECT_TRUE(system.beeps.isEmpty());
}

// The factor still moves to /2 with no picture loaded, but it applies to a size of 0 x 0, so no
// image is built and there is nothing to save.
TEST_F(ViewerScaleControls, AnArrowInTheEmptyViewMarksNoUnsavedPicture)
{
    WinCapt& c = capt();
    c.show();
    up(c.UpDownArowDpi);
    down(c.UpDownArowDim);
    EXPECT_FALSE(c.DrapSauverImg);
    EXPECT_EQ(c.TxtFieldDim->text(), "/2 - 0 x 0");
    EXPECT_TRUE(c.ImgDest.isNull());
}

TEST_F(ViewerScaleControls, TheSideLimitLowersTheDimensionOrTheScaleWithOneBeep)
{
    WinCapt& c = capt();
    showPicture(plain(4000, 3000));
    c.TxtFieldEch->setText("5");
    c.CoeffDim = 8;
    // One dimension step up from x8 would pass the side limit, so the factor stays at x8. The
    // limit holds for the dimensioned size itself: at 5% the displayed image is only 1600 x 1200.
    c.ChgtEchDpiDim(0, 0, 1, false);
    EXPECT_EQ(system.beeps.size(), 1);
    EXPECT_EQ(c.TxtFieldDim->text(), "x8 - 32000 x 24000");
    EXPECT_EQ(c.ImgDest.size(), QSize(1600, 1200));

    // A thin picture reaches the limit in width alone: x8 of 4000 columns at
    // 150 % is lowered to 102 %.
    showPicture(plain(4000, 10));
    c.CoeffDim = 8;
    c.AffEnCours = true;
    c.FaireImgDest(true, false);
    // The step from 100% to 150% would give 4000 x 8 x 1.5 = 48000 columns. 102% gives 32640,
    // while 103% would give 32960, which is too wide. The height, 10 x 8 x 1.02 = 81.6, rounds to
    // 82.
    c.ChgtEchDpiDim(1, 0, 0, false);
    EXPECT_EQ(system.beeps.size(), 2);
    EXPECT_EQ(c.TxtFieldEch->text(), "102%");
    EXPECT_EQ(c.ImgDest.size(), QSize(32640, 82));

    // A typed 3000 % of a 2000-pixel side becomes 1638 %.
    showPicture(plain(2000, 10));
    c.TxtFieldEch->setText("3000");
    // 1638% gives 32760 columns and 1639% would give 32780, so the scale drops to the highest
    // whole percent that fits.
    EXPECT_EQ(system.beeps.size(), 3);
    EXPECT_EQ(c.TxtFieldEch->text(), "1638%");
    EXPECT_DOUBLE_EQ(c.EchAff, 16.38);
}

TEST_F(ViewerScaleControls, ATypedScaleOutsideFiveToThreeThousandPercentBeepsAndComesBack)
{
    WinCapt& c = capt();
    showPicture(plain(200, 100));
    // One value above the range, one below and one that is no number. Text set by code is checked
    // at once, so each gives its own beep.
    for (const char* refused : {"3001", "4", "abc"}) {
        c.TxtFieldEch->setText(refused);
        EXPECT_EQ(c.TxtFieldEch->text(), "100%") << refused;
        EXPECT_DOUBLE_EQ(c.EchAff, 1) << refused;
    }
    EXPECT_EQ(system.beeps.size(), 3);

    // The scale keeps the exact fraction; only the text is rounded.
    c.TxtFieldEch->setText("12.5");
    EXPECT_DOUBLE_EQ(c.EchAff, 0.125);
    EXPECT_EQ(c.TxtFieldEch->text(), "13%");
    c.TxtFieldEch->setText("33");
    // From a typed value the arrow goes to the next level of its ladder, 40%, and doesn't multiply
    // the 33.
    up(c.UpDownArowEch);
    EXPECT_EQ(c.TxtFieldEch->text(), "40%");
    EXPECT_EQ(system.beeps.size(), 3);
    EXPECT_FALSE(c.DrapSauverImg);
}

// Typing goes unchecked until the edit ends: 250 typed over 75 % is 250 %,
// and a value still out of range then beeps and comes back.
TEST_F(ViewerScaleControls, ATypedScaleIsCheckedWhenTheEditEnds)
{
    WinCapt& c = capt();
    c.show();
    showPicture(plain(200, 100));
    down(c.UpDownArowEch);
    ASSERT_EQ(c.TxtFieldEch->text(), "75%");
    c.TxtFieldEch->setFocus();
    c.TxtFieldEch->selectAll();
    // A check at each key would refuse the first "2", which is below 5%, and 250 could never be
    // typed.
    QTest::keyClicks(c.TxtFieldEch, "250");
    EXPECT_EQ(c.TxtFieldEch->text(), "250");
    EXPECT_DOUBLE_EQ(c.EchAff, 0.75);
    QTest::keyClick(c.TxtFieldEch, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(c.EchAff, 2.5);
    EXPECT_EQ(c.TxtFieldEch->text(), "250%");
    EXPECT_TRUE(system.beeps.isEmpty());

    c.TxtFieldEch->selectAll();
    QTest::keyClicks(c.TxtFieldEch, "4");
    // The event is sent directly, so the edit ends without depending on the window system to move
    // the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(c.TxtFieldEch, &out);
    EXPECT_EQ(c.TxtFieldEch->text(), "250%");
    EXPECT_DOUBLE_EQ(c.EchAff, 2.5);
    EXPECT_EQ(system.beeps.size(), 1);
}

TEST_F(ViewerScaleControls, TheCentreButtonCentresThePictureOrWithOptionTheFrame)
{
    WinCapt& c = capt();
    c.show();
    showPicture(plain(200, 100));
    c.CanvX = c.CanvY = 5;
    c.DrapCadrCrop = true;
    // The frame's second corner lies up and left of its first, as after a backward drag.
    c.OrgX = 300;
    c.OrgY = 100;
    c.RectX = 200;
    c.RectY = 40;
    c.PushButtCentrImg->click();
    EXPECT_EQ(QPoint(c.CanvX, c.CanvY), QPoint(335, 197));
    EXPECT_EQ(c.OrgX, 300);

    c.CanvX = 5;
    // `click()` carries no modifiers, so Alt is pressed on the window itself and released
    // afterwards, or it would stay held for later tests.
    QTest::keyPress(c.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    c.PushButtCentrImg->click();
    QTest::keyRelease(c.windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(c.CanvX, 5);
    EXPECT_EQ(QSize(std::abs(c.RectX - c.OrgX), std::abs(c.RectY - c.OrgY)), QSize(100, 60));
    // The 100 x 60 frame is centred on (335, 197), giving 335 - 50 = 285 and 197 - 30 = 167. Its
    // corners come out in order, top left first.
    EXPECT_EQ(QRect(QPoint(c.OrgX, c.OrgY), QPoint(c.RectX, c.RectY)), QRect(QPoint(285, 167), QPoint(385, 227)));
    EXPECT_FALSE(c.DrapSauverImg);
}
