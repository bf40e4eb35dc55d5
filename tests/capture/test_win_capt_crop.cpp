// The crop frame on the viewer: drawing, grabbing, the cursor, erasing and cropping.
#include "capture/viewer_fixture.h"
#include "shared/localisation.h"

#include <QPushButton>
#include <QTest>

namespace {

void press(Canvas* v, QPoint p) { QTest::mousePress(v, Qt::LeftButton, {}, p); }
// A move has no button that caused it, only buttons held down, hence NoButton beside LeftButton.
// sendEvent returns after the handler has run, so a check may follow at once.
void drag(Canvas* v, QPoint p)
{
    QMouseEvent move(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &move);
}
void release(Canvas* v, QPoint p) { QTest::mouseRelease(v, Qt::LeftButton, {}, p); }

QString waiting() { return Localisation::Txt_Attente() + " x " + Localisation::Txt_Attente(); }

} // namespace

using ViewerCrop = ViewerFixture;

TEST_F(ViewerCrop, ANewFrameIsDrawnInDrawModeAndKeepsThreePointsASide)
{
    WinCapt& c = capt();
    c.show();
    showPicture(gradient(600, 300));
    c.ActCanvImg = 2;
    press(c.CanvImg, {50, 50});
    EXPECT_TRUE(c.DrapCadrCrop);
    EXPECT_EQ(c.TxtFieldCrop->text(), "0 x 0");
    EXPECT_TRUE(c.PushButtCrop->isEnabled());
    drag(c.CanvImg, {51, 52});
    EXPECT_EQ(c.TxtFieldCrop->text(), "1 x 1") << "the pixels inside the frame's lines";
    // The pointer is only 1 and 2 points from the origin, so the free corner is held at 50 + 3 =
    // 53. The read-out leaves out the lines: 53 - 50 - 2 = 1.
    EXPECT_EQ(QRect(QPoint(c.OrgX, c.OrgY), QPoint(c.RectX, c.RectY)), QRect(QPoint(50, 50), QPoint(53, 53)));
    // Left of the origin the same minimum applies the other way: 48 is too near to 50, so the
    // corner goes to 50 - 3 = 47.
    drag(c.CanvImg, {48, 50});
    EXPECT_EQ(c.RectX, 47);
    release(c.CanvImg, {48, 50});
    EXPECT_EQ(c.ActCanvImg, 0) << "the release ends draw mode";

    // The painted frame lies on the view in the frame colour.
    c.WC_RectColor = QColor(255, 0, 0);
    c.OrgX = c.OrgY = 100;
    c.RectX = c.RectY = 160;
    const QImage view = c.CanvImg->grab().toImage();
    EXPECT_EQ(view.pixel(102, 100), qRgb(255, 0, 0));
    // Inside the frame the view shows the picture unchanged. destOnView() is taken off the view
    // point to find the same point in the display image.
    EXPECT_EQ(view.pixel(130, 130), c.ImgDest.pixels().pixel(130 - c.destOnView().x(), 130 - c.destOnView().y()));
}

TEST_F(ViewerCrop, PressingGrabsACornerAnEdgeOrTheWholeFrameAndTheCursorFollowsTheZone)
{
    WinCapt& c = capt();
    c.show();
    showPicture(gradient(600, 300));
    const auto frame = [&](CropFrame f) {
        c.DrapCadrCrop = true;
        c.OrgX = f.OrgX, c.OrgY = f.OrgY, c.RectX = f.RectX, c.RectY = f.RectY;
    };
    const auto corners = [&] { return QList<int>{c.OrgX, c.OrgY, c.RectX, c.RectY}; };

    frame({100, 100, 200, 150});
    press(c.CanvImg, {97, 98});
    // A press within a few points grabs the corner, which jumps to the pointer and becomes Rect,
    // while the opposite corner becomes Org. So (100, 100) turns into (97, 98) and (200, 150) is
    // the fixed end.
    EXPECT_EQ(corners(), QList<int>({200, 150, 97, 98}));
    EXPECT_EQ(c.NoHitRect, 1);
    frame({100, 100, 200, 150});
    press(c.CanvImg, {203, 98});
    EXPECT_EQ(corners(), QList<int>({100, 150, 203, 98}));
    frame({100, 100, 200, 150});
    press(c.CanvImg, {150, 151});
    // On the bottom edge just RectY follows the pointer, from 150 to 151; the x of the press is
    // ignored.
    EXPECT_EQ(corners(), QList<int>({100, 100, 200, 151}));
    EXPECT_EQ(c.NoHitRect, 2);
    frame({100, 100, 200, 150});
    press(c.CanvImg, {150, 125});
    drag(c.CanvImg, {160, 120});
    // From inside, the whole frame moves with the pointer: +10 across and -5 down turn 100, 100,
    // 200, 150 into 110, 95, 210, 145.
    EXPECT_EQ(corners(), QList<int>({110, 95, 210, 145}));
    EXPECT_EQ(c.TxtFieldCrop->text(), "98 x 48");
    release(c.CanvImg, {160, 120});

    frame({100, 100, 200, 150});
    const struct {
        QPoint at;
        Qt::CursorShape shape;
    } cursors[] = {{{97, 98}, Qt::SizeFDiagCursor}, {{203, 98}, Qt::SizeBDiagCursor}, {{150, 97}, Qt::SizeVerCursor},
                   {{203, 125}, Qt::SizeHorCursor}, {{150, 125}, Qt::SizeAllCursor}, {{300, 300}, Qt::ArrowCursor}};
    for (const auto& k : cursors) {
        c.EvMouseMove(qint16(k.at.x()), qint16(k.at.y()));
        EXPECT_EQ(c.CanvImg->cursor().shape(), k.shape) << k.at.x() << "," << k.at.y();
    }
}

TEST_F(ViewerCrop, MoveModeDragsThePictureOnlyWhenThePressLandsOnIt)
{
    WinCapt& c = capt();
    c.show();
    showPicture(gradient(200, 100));
    c.ActCanvImg = 1;
    // The 200 x 100 picture is centred on (335, 197), so it begins at x = 235 and a press at (10,
    // 10) misses it.
    press(c.CanvImg, {10, 10});
    EXPECT_EQ(c.CanvImg->cursor().shape(), Qt::PointingHandCursor);
    drag(c.CanvImg, {30, 30});
    EXPECT_EQ(QPoint(c.CanvX, c.CanvY), QPoint(335, 197));
    release(c.CanvImg, {30, 30});

    c.ActCanvImg = 1;
    press(c.CanvImg, {335, 197});
    EXPECT_EQ(c.CanvImg->cursor().shape(), Qt::ClosedHandCursor);
    drag(c.CanvImg, {345, 190});
    // The press lay on the picture, so its centre moves by the drag, +10 and -7.
    EXPECT_EQ(QPoint(c.CanvX, c.CanvY), QPoint(345, 190));
    EXPECT_FALSE(c.DrapCadrCrop);
}

TEST_F(ViewerCrop, TheCropKeepsTheInsideOfTheFrameWhereItWas)
{
    WinCapt& c = capt();
    c.show();
    showPicture(gradient(200, 100));
    c.CanvX = 300;
    c.CanvY = 200;
    c.DrapCadrCrop = true;
    // The picture's top left is at (300 - 100, 200 - 50) = (200, 150) on the view. The frame's
    // inside starts at (210, 160), which is picture point (10, 10), and measures 261 - 209 - 2 =
    // 50 by 191 - 159 - 2 = 30.
    c.OrgX = 209, c.OrgY = 159, c.RectX = 261, c.RectY = 191;
    // click() does nothing on a disabled button, so the buttons are brought up to date after the
    // frame is set by hand.
    app().EnableMenuBoutons();
    c.PushButtCrop->click();
    ASSERT_EQ(c.ImgCapt.size(), QSize(50, 30));
    EXPECT_EQ(c.ImgCapt.pixel(0, 0), qRgb(10, 10, 0));
    EXPECT_EQ(c.ImgCapt.pixel(49, 29), qRgb(59, 39, 0));
    // The new centre is the centre of the frame's inside, 210 + 25 and 160 + 15, so the kept
    // pixels do not shift on the view.
    EXPECT_EQ(QPoint(c.CanvX, c.CanvY), QPoint(235, 175));
    EXPECT_EQ(c.TxtFieldDim->text(), "x1 - 50 x 30");
    EXPECT_EQ(c.TxtFieldCrop->text(), waiting());
    EXPECT_FALSE(c.DrapCadrCrop);
    EXPECT_FALSE(c.PushButtCrop->isEnabled());
    EXPECT_TRUE(c.PushButtSaveFich->isEnabled());
    EXPECT_TRUE(c.DrapSauverImg);

    // A frame wholly beside the picture: one beep, nothing changes.
    c.DrapSauverImg = false;
    c.DrapCadrCrop = true;
    c.OrgX = 600, c.OrgY = 150, c.RectX = 640, c.RectY = 190;
    app().EnableMenuBoutons();
    c.PushButtCrop->click();
    EXPECT_EQ(system.beeps.size(), 1);
    EXPECT_TRUE(c.DrapCadrCrop);
    EXPECT_EQ(c.ImgCapt.size(), QSize(50, 30));
    EXPECT_FALSE(c.DrapSauverImg);

    c.PushButtEffCadrCrop->click();
    EXPECT_FALSE(c.DrapCadrCrop);
    EXPECT_EQ(c.TxtFieldCrop->text(), waiting());
    EXPECT_FALSE(c.PushButtEffCadrCrop->isEnabled());
}

TEST_F(ViewerCrop, ACropAtAQuarterScaleEndsExactlyAtThePicturesLastColumn)
{
    WinCapt& c = capt();
    c.show();
    showPicture(gradient(1003, 100));
    c.TxtFieldEch->setText("25");
    // 1003 / 4 = 250.75 rounds up to 251 columns, which at four to one would stand for 1004. The
    // last display column therefore reaches one past the picture.
    ASSERT_EQ(c.ImgDest.width(), 251);
    c.DrapCadrCrop = true;
    // From the middle of the display image to beyond its right edge.
    c.OrgX = qint16(c.CanvX), c.OrgY = qint16(c.CanvY - 40), c.RectX = qint16(c.CanvX + 200), c.RectY = qint16(c.CanvY + 40);
    app().EnableMenuBoutons();
    c.PushButtCrop->click();
    const QImage& kept = c.ImgCapt;
    // Columns 508 to 1002 are kept, 1003 - 508 = 495, and the frame is taller than the picture, so
    // the 100 rows stay.
    ASSERT_EQ(kept.size(), QSize(495, 100));
    const int last = kept.width() - 1;
    EXPECT_EQ(qAlpha(kept.pixel(last, 0)), 255) << "no column read past the picture";
    EXPECT_EQ(kept.pixel(last, 0), qRgb(1002 % 256, 0, 0));
}

TEST_F(ViewerCrop, ExtremePicturesGoThroughEveryStepAFrameAndACrop)
{
    WinCapt& c = capt();
    c.show();
    for (const QSize size : {QSize(40000, 100), QSize(1, 1)}) {
        showPicture(gradient(size.width(), size.height()));
        for (int dir : {1, -1})
            for (int i = 0; i < 22; ++i) {
                c.ChgtEchDpiDim(qint16(dir), 0, 0, false);
                c.ChgtEchDpiDim(0, qint16(dir), qint16(dir), false);
                // A positive CoeffDim multiplies the sides and a negative one divides them: at -2,
                // 40000 becomes 20000.
                const QSize out = c.CoeffDim > 0 ? QSize(qRound(size.width() * c.CoeffDim), qRound(size.height() * c.CoeffDim))
                                                 : QSize(qRound(size.width() / -c.CoeffDim), qRound(size.height() / -c.CoeffDim));
                ASSERT_NE(c.CoeffDim, 0);
                EXPECT_LE(std::max(out.width(), out.height()), 32767);
                EXPECT_TRUE(c.TxtFieldDim->text().endsWith(QString(" - %1 x %2").arg(out.width()).arg(out.height())))
                    << c.TxtFieldDim->text().toStdString();
                if (!c.ImgDest.isNull()) {
                    EXPECT_EQ(c.ImgDest.size(), QSize(qRound(out.width() * c.EchAff), qRound(out.height() * c.EchAff)));
                }
            }
        c.PushButtEchDef->click();
        c.PushButtDimDef->click();
        c.ActCanvImg = 2;
        press(c.CanvImg, {0, 0});
        drag(c.CanvImg, {669, 393});
        release(c.CanvImg, {669, 393});
        c.PushButtCrop->click();
        EXPECT_LE(c.ImgC_W, size.width());
        EXPECT_LE(c.ImgC_H, size.height());
    }
}

// The read-out gives the pixels of the working picture that the crop will
// keep, not the frame's points: at 200 % a frame 102 points across keeps 50
// pixels, a one-point drag keeps none, and a zoom rewrites it.
TEST_F(ViewerCrop, TheReadOutGivesThePixelsTheCropKeeps)
{
    WinCapt& c = capt();
    c.show();
    showPicture(gradient(200, 100));
    c.AffEnCours = true;
    c.EchAff = 2;
    c.FaireImgDest(true, false); // 400 x 200 from (135, 97)
    c.ActCanvImg = 2;
    press(c.CanvImg, {144, 106});
    // 102 points across and 62 down leave 100 x 60 inside the lines, which at 200 % are 50 x 30
    // picture pixels.
    drag(c.CanvImg, {246, 168});
    release(c.CanvImg, {246, 168});
    EXPECT_EQ(c.TxtFieldCrop->text(), "50 x 30");
    c.ChgtEchDpiDim(-1, 0, 0, false); // 150 %: the frame now covers more of the picture
    EXPECT_EQ(c.TxtFieldCrop->text(), cropSizeText(c.frame(), c.cropView()));
    EXPECT_NE(c.TxtFieldCrop->text(), "50 x 30");
    c.ChgtEchDpiDim(1, 0, 0, false);
    c.PushButtCrop->click();
    EXPECT_EQ(QSize(c.ImgC_W, c.ImgC_H), QSize(50, 30));

    c.ActCanvImg = 2;
    press(c.CanvImg, {150, 120});
    // The frame is kept three points wide with one inside, and at 200 % one point is less than a
    // whole pixel.
    drag(c.CanvImg, {151, 121});
    release(c.CanvImg, {151, 121});
    EXPECT_EQ(c.TxtFieldCrop->text(), "0 x 0");
}
