// The measuring veil: drawing with the mouse and the keys, the read-outs on
// the palette, the painted shape, opacity, backdrop, activation and closing.
#include "veil_fixture.h"

#include "shared/window_extensions.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "support/fake_system.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QWindow>

#include <cmath>
#include <sys/stat.h>

namespace {

// Drives the veil window with synthetic mouse, key and window events, then checks the palette's
// read-outs, the veil's flags and anchor, and the pixels of a grab. Veil and palette are single
// instances that live on from test to test, so the fixture brings them back to a known state
// first. The drawing tests show the veil, then press, move and release, and read size, diagonal
// and angle from the palette. Where the gap between two keys decides the outcome, a fake clock is
// advanced by hand instead of waiting.
const QColor kShape(0x7F, 0x00, 0x7F);

// Compares channel by channel, so a blend that rounds differently by a step or two still passes;
// alpha is ignored.
bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// `over` laid on `under` at transparency 96 of 255.
QColor blended(const QColor& over, const QColor& under)
{
    // The 96 is the weight of the lower colour, and adding 127 rounds to nearest. A channel of 127
    // over 0 gives (127 * 159 + 127) / 255 = 79.
    const auto mix = [](int o, int u) { return (o * (255 - 96) + u * 96 + 127) / 255; };
    return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue()));
}

} // namespace

using WinTranspTest = VeilFixture;

// Both end pixels count: from 100 to 103 is 4 wide and from 100 to 104 is 5 high. The diagonal,
// √(16 + 25) = 6.4, is rounded to 6, and the angle is negative for a drag down and to the right.
TEST_F(WinTranspTest, ADragIsMeasuredOnThePaletteAndPaintedOnTheVeil)
{
    showVeil();
    drag({100, 100}, {103, 104});
    EXPECT_EQ(readOuts(), QStringList({"4, 5", "6", "-51°"}));
    EXPECT_EQ(palette().StTextCoordMouse->text(), "103, 104");
    EXPECT_TRUE(veil().DrapDess);
    EXPECT_FALSE(veil().MouseDwn);

    const QImage img = veil().grab().toImage();
    // This point lies far from the shape and serves as the reference background. If it resembled
    // the shape colour, the comparisons below would prove nothing, hence the ASSERT.
    const QColor bg = img.pixelColor(200, 150);
    ASSERT_FALSE(near(bg, kShape));
    // The two vertical edges, then the two horizontal ones, must have the exact shape colour: the
    // outline is opaque, unlike the diagonal.
    for (int y = 100; y <= 104; ++y)
        for (int x : {100, 103})
            EXPECT_EQ(img.pixelColor(x, y), kShape) << x << "," << y;
    for (int x = 100; x <= 103; ++x)
        for (int y : {100, 104})
            EXPECT_EQ(img.pixelColor(x, y), kShape) << x << "," << y;
    // One point just beyond each of the four sides, to catch an outline that is a pixel too wide.
    for (const QPoint p : {QPoint(99, 100), QPoint(104, 102), QPoint(101, 99), QPoint(102, 105)})
        EXPECT_EQ(img.pixelColor(p), bg) << p.x() << "," << p.y();
    // Inside the box only the diagonal is painted, at its transparency over the background.
    int diagonal = 0;
    // The interior is 2 x 3 pixels. Which of them the diagonal crosses is left open; a pixel must
    // either equal the background or be near the blend, and at least two must be painted.
    for (int x = 101; x <= 102; ++x)
        for (int y = 101; y <= 103; ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c == bg)
                continue;
            EXPECT_TRUE(near(c, blended(kShape, bg))) << x << "," << y << " " << c.name().toStdString();
            ++diagonal;
        }
    EXPECT_GE(diagonal, 2);
}

// A press and release on the same point gives a 1 x 1 shape, not an empty one. Its diagonal of √2
// = 1.4 reads 1.
TEST_F(WinTranspTest, AClickWithoutDragPaintsOnePixel)
{
    showVeil();
    press({50, 60});
    release({50, 60});
    EXPECT_EQ(readOuts(), QStringList({"1, 1", "1", "90°"}));
    QImage img = veil().grab().toImage();
    const QColor bg = img.pixelColor(200, 150);
    EXPECT_EQ(img.pixelColor(50, 60), kShape);
    for (const QPoint p : {QPoint(51, 60), QPoint(50, 61), QPoint(51, 61)})
        EXPECT_EQ(img.pixelColor(p), bg);

    // The same click with Shift keeps the size and changes just the angle read-out.
    press({50, 60}, Qt::ShiftModifier);
    release({50, 60}, Qt::ShiftModifier);
    EXPECT_EQ(readOuts(), QStringList({"1, 1", "1", "135°"}));
}

// Alt draws from the centre, Shift makes a square and Control an oval. The modifiers of the
// release decide the final shape, whatever the press carried.
TEST_F(WinTranspTest, ModifiersReadAtEachEventChooseTheShape)
{
    showVeil();
    press({50, 50}, Qt::AltModifier);
    EXPECT_TRUE(veil().request.P_DrapCentre);
    QTest::mouseMove(&veil(), {53, 52});
    release({53, 52}, Qt::AltModifier);
    // With the centre at (50, 50), the offsets 3 and 2 are mirrored: 2 * 3 + 1 = 7 by 2 * 2 + 1 =
    // 5. The diagonal 8.6 rounds up to 9, while the angle 35.5 loses its fraction.
    EXPECT_EQ(readOuts(), QStringList({"7, 5", "9", "-35°"}));

    drag({10, 10}, {20, 13}, Qt::ShiftModifier);
    // The plain drag would be 11 x 4; the square takes the shorter side.
    EXPECT_EQ(readOuts(), QStringList({"4, 4", "6", "-45°"}));

    drag({10, 10}, {20, 13}, Qt::ControlModifier);
    EXPECT_TRUE(veil().request.P_DrapOval);
    // An oval reports its bounding box. The angle atan(4 / 11) = 19.98 shows that the fraction is
    // dropped, not rounded.
    EXPECT_EQ(readOuts(), QStringList({"11, 4", "12", "-19°"}));
    // The release without a modifier ends it as a plain rectangle.
    press({10, 10}, Qt::ControlModifier);
    release({20, 13});
    EXPECT_FALSE(veil().request.P_DrapOval);
}

// An arrow moves the free corner by one pixel, or by ten with Shift, and the shape is redrawn with
// the modifiers of that key event.
TEST_F(WinTranspTest, ArrowsNudgeTheCurrentPointAndSpaceMakesThemMove)
{
    showVeil();
    drag({100, 100}, {110, 105}, Qt::ControlModifier); // an oval
    QTest::keyClick(&veil(), Qt::Key_Right);
    EXPECT_EQ(palette().StTextCoordMouse->text(), "111, 105");
    EXPECT_EQ(readOuts().first(), "12, 6");
    EXPECT_FALSE(veil().request.P_DrapOval); // redrawn as a plain rectangle
    // The free corner goes from y = 105 to 115, so the height grows from 6 to 16.
    QTest::keyClick(&veil(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(readOuts().first(), "12, 16");

    // Left and right together cancel: nothing is repainted.
    QTest::keyPress(&veil(), Qt::Key_Left);
    // A marker text: a repaint would overwrite it with coordinates, so its survival shows that
    // none took place.
    palette().StTextCoordMouse->setText("untouched");
    QTest::keyClick(&veil(), Qt::Key_Right);
    EXPECT_EQ(palette().StTextCoordMouse->text(), "untouched");
    QTest::keyRelease(&veil(), Qt::Key_Left);

    // With space held the arrows move the shape and keep its size.
    drag({100, 100}, {110, 105}, Qt::ControlModifier);
    QTest::keyPress(&veil(), Qt::Key_Space);
    QTest::keyClick(&veil(), Qt::Key_Up);
    EXPECT_TRUE(veil().ActWinImg);
    EXPECT_TRUE(veil().request.P_DrapQueDepl);
    EXPECT_EQ(readOuts().first(), "11, 6");
    // The anchor is the corner where the drag began. It goes up one pixel along with the free
    // corner, which is why the size stays 11 x 6.
    EXPECT_EQ(QPoint(veil().MemX, veil().MemY), QPoint(100, 99));
    QTest::keyRelease(&veil(), Qt::Key_Space);
}

// Erasing needs a shape, no button held down and the veil's segment selected. It resets the three
// shape read-outs but leaves the mouse coordinates alone.
TEST_F(WinTranspTest, EscOrBackspaceEraseOnlyAShapeAtRestOnAShownVeil)
{
    showVeil();
    drag({10, 10}, {20, 20});
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Backspace}) {
        drag({10, 10}, {20, 20});
        // Set by hand so that the check after the key compares with a known text.
        palette().StTextCoordMouse->setText("20, 20");
        QTest::keyClick(&veil(), key);
        EXPECT_EQ(readOuts(), QStringList({"…, …", "…", "…°"}));
        EXPECT_FALSE(veil().DrapDess);
        EXPECT_EQ(palette().StTextCoordMouse->text(), "20, 20");
    }

    drag({10, 10}, {20, 20});
    press({30, 30}); // pressing: the key does nothing
    QTest::keyClick(&veil(), Qt::Key_Escape);
    EXPECT_TRUE(veil().DrapDess);
    release({30, 30});
    // The window itself is still up; it is the segment on the palette that the key handler goes
    // by.
    palette().SegButtFront->setSelected(0, false); // the veil counts as hidden
    QTest::keyClick(&veil(), Qt::Key_Escape);
    EXPECT_TRUE(veil().DrapDess);
}

// The fake clock decides here: a space 18 units after the A is refused as part of typing, though
// the poll timer starts, and one 19 units after that tap is accepted.
TEST_F(WinTranspTest, ASpaceTapStartsVeilMoveModeOnlyWellAfterThePreviousKey)
{
    FakeSystem clock(1000);
    showVeil();
    drag({100, 100}, {110, 105});
    QTest::keyClick(&veil(), Qt::Key_A);
    clock.advance(18);
    QTest::keyClick(&veil(), Qt::Key_Space);
    EXPECT_FALSE(veil().ActWinImg);
    EXPECT_TRUE(veil().TimerKeyDown->isActive());

    clock.advance(19);
    QTest::keyPress(&veil(), Qt::Key_Space);
    EXPECT_TRUE(veil().ActWinImg);
    EXPECT_EQ(veil().cursor().shape(), Qt::SizeAllCursor);
    QTest::keyClick(&veil(), Qt::Key_Shift); // a modifier alone is no key: the mode stays
    EXPECT_TRUE(veil().ActWinImg);
    // While space is held the poll goes on; once released it ends the mode.
    QMetaObject::invokeMethod(veil().TimerKeyDown, "timeout");
    EXPECT_TRUE(veil().ActWinImg);
    QTest::keyRelease(&veil(), Qt::Key_Space);
    QMetaObject::invokeMethod(veil().TimerKeyDown, "timeout");
    EXPECT_FALSE(veil().ActWinImg);
    EXPECT_EQ(veil().cursor().shape(), Qt::ArrowCursor);
}

// In move mode the shape keeps its size and follows the pointer by its free corner, so the anchor
// shifts by the same amount.
TEST_F(WinTranspTest, InVeilMoveModeAPressCarriesTheShapeToIt)
{
    FakeSystem clock(1000);
    showVeil();
    drag({100, 100}, {110, 105});
    QTest::keyClick(&veil(), Qt::Key_A);
    clock.advance(100);
    QTest::keyPress(&veil(), Qt::Key_Space);
    ASSERT_TRUE(veil().ActWinImg);
    press({200, 150}); // the free corner jumps to the press
    // The press stops the poll, which would otherwise end the mode as soon as it found space
    // released.
    EXPECT_FALSE(veil().TimerKeyDown->isActive());
    // The free corner goes from (110, 105) to (200, 150), a shift of (90, 45), which takes the
    // anchor from (100, 100) to (190, 145).
    EXPECT_EQ(QPoint(veil().MemX, veil().MemY), QPoint(190, 145));
    QTest::keyRelease(&veil(), Qt::Key_Space); // the move goes on until the release
    QTest::mouseMove(&veil(), {210, 160});
    EXPECT_EQ(QPoint(veil().MemX, veil().MemY), QPoint(200, 155));
    release({210, 160}); // redrawn from the moved anchor
    EXPECT_EQ(readOuts().first(), "11, 6");
    EXPECT_FALSE(veil().ActWinImg);

    // Space held at the release of a plain drag: a move instead of a resize.
    press({10, 10});
    QTest::mouseMove(&veil(), {20, 20});
    QTest::keyPress(&veil(), Qt::Key_Space);
    release({40, 30});
    EXPECT_EQ(readOuts().first(), "11, 11");
    // The last move left the free corner at (20, 20). The release at (40, 30) shifts it by (20,
    // 10), and the anchor goes from (10, 10) to (30, 20) with the size still 11 x 11.
    EXPECT_EQ(QPoint(veil().MemX, veil().MemY), QPoint(30, 20));
}

// The value works as an opacity: 0 is invisible and 100 opaque, and both ends are accepted. A
// value outside gives three beeps and one message, then falls back to 50.
TEST_F(WinTranspTest, TransparencyOutsideTheRangeBecomesFiftyPercent)
{
    FakeSystem clock(1000, 1);
    for (const qint16 bad : {qint16(101), qint16(-1)}) {
        // Beeps and messages add up, so both are cleared for the second bad value to be counted
        // alone.
        clock.beeps.clear();
        TestDialogs::current().clear();
        veil().TranspWin(bad);
        EXPECT_EQ(clock.beeps.size(), 3);
        EXPECT_EQ(messages(), QStringList("Error ! Please contact the authors.\n"
                                          "TranspWin, PrCentTransp should be ≥ 0 and ≤ 100 !"));
        EXPECT_EQ(palette().StTextPCentTransp->text(), "50%");
        EXPECT_NEAR(WindowExtensions::Opacity_f(&veil()), 0.5, 0.01);
    }
    for (const auto& [value, text, opacity] : {std::tuple{0, "0%", 0.0}, std::tuple{100, "100%", 1.0}}) {
        veil().TranspWin(qint16(value));
        EXPECT_EQ(palette().StTextPCentTransp->text(), text);
        EXPECT_NEAR(WindowExtensions::Opacity_f(&veil()), opacity, 0.01);
    }
}

// Three calls with the same value, adding one condition at a time: the segment changes at the
// last, when the veil is visible and the application is in front.
TEST_F(WinTranspTest, TransparencySelectsTheSegmentOnlyForAShownVeilOfTheFrontApplication)
{
    veil().TranspWin(60);
    EXPECT_FALSE(palette().veilSegmentSelected()); // hidden
    veil().show();
    veil().TranspWin(60);
    EXPECT_FALSE(palette().veilSegmentSelected()); // inactive application
    app().AppIsFront = true;
    veil().TranspWin(60);
    EXPECT_TRUE(palette().veilSegmentSelected());
}

// The second argument of AjouImgDeFond says whether the picture is remembered on the palette.
// Removing the backdrop replaces the remembered file by its folder.
TEST_F(WinTranspTest, TheBackdropComesFromAPictureFileAndLeavesItsFolderBehind)
{
    FakeSystem clock(1000, 1);
    QTemporaryDir dir;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = dir.filePath("fond.png");
    ASSERT_TRUE(red.save(picture));
    QFile notPicture(dir.filePath("fond.jpg"));
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("no picture");
    notPicture.close();
    // A reference to the palette's own field, so it shows later changes, and assigning to it
    // further down changes what the veil finds.
    FolderItem& remembered = palette().ImgFondElt;

    veil().AjouImgDeFond(FolderItem(dir.path()), true); // a folder: nothing
    veil().AjouImgDeFond(FolderItem(dir.filePath("missing.png")), true);
    EXPECT_TRUE(clock.beeps.isEmpty());
    EXPECT_FALSE(veil().hasBackdrop());
    // The file exists but its content is no picture: one beep, and nothing is remembered although
    // remembering was asked for.
    veil().AjouImgDeFond(FolderItem(notPicture.fileName()), true);
    EXPECT_EQ(clock.beeps.size(), 1);
    EXPECT_TRUE(remembered.isNil());

    veil().AjouImgDeFond(FolderItem(picture), false); // restored at start-up: not rewritten
    EXPECT_TRUE(veil().hasBackdrop());
    EXPECT_TRUE(remembered.isNil());
    veil().AjouImgDeFond(FolderItem(picture), true);
    EXPECT_EQ(remembered, FolderItem(picture));
    showVeil();
    EXPECT_EQ(veil().grab().toImage().pixelColor(3, 3), QColor(Qt::red));

    veil().EffImgDeFond();
    EXPECT_FALSE(veil().hasBackdrop());
    EXPECT_EQ(remembered, FolderItem(dir.path()));
    veil().EffImgDeFond(); // the folder stays, no climbing higher
    EXPECT_EQ(remembered, FolderItem(dir.path()));

    // The remembered file does not exist here. Removing the backdrop still works, but the entry is
    // left as it is.
    remembered = FolderItem(dir.filePath("deleted.png"));
    veil().AjouImgDeFond(FolderItem(picture), false);
    veil().EffImgDeFond();
    EXPECT_FALSE(veil().hasBackdrop());
    EXPECT_EQ(remembered, FolderItem(dir.filePath("deleted.png")));
}

// Opening a FIFO for reading normally blocks until a writer appears. None comes here, so code that
// simply opened the file would hang the test.
TEST_F(WinTranspTest, AFifoAsTheBackdropIsNamedAndNeverWaitedOn)
{
    FakeSystem clock(1000, 1);
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fond.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TestDialogs::current().clear();
    veil().AjouImgDeFond(FolderItem(fifo), false); // as the opening restores it
    EXPECT_FALSE(veil().hasBackdrop());
    EXPECT_EQ(clock.beeps.size(), 1);
    const QList<MessageRequest>& told = TestDialogs::current().messageRequests;
    // An ASSERT, because the next lines index the first entry.
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].message, Fncts::filledText(Localisation::Txt_ImgIllisible(), "fond.jpg"));
    EXPECT_EQ(told[0].explanation, Localisation::Txt_EstTube());
}

// While Fncts::AinitProg is false, activation is ignored. Once it is true, an activation or
// deactivation lowers it and starts TimerDrapWinT, whose tick raises it again.
TEST_F(WinTranspTest, ActivationLowersTheInitialisedFlagUntilItsTimerTicks)
{
    // sendEvent delivers before it returns, so the flags can be checked on the next line.
    const auto send = [](QEvent::Type type) {
        QEvent e(type);
        QApplication::sendEvent(&veil(), &e);
    };
    send(QEvent::WindowActivate); // during start-up: nothing
    EXPECT_FALSE(veil().TimerDrapWinT->isActive());
    EXPECT_FALSE(palette().veilSegmentSelected());

    app().MngFenetr(QString(), 2, false, false);
    Fncts::AinitProg = true;
    send(QEvent::WindowActivate);
    EXPECT_FALSE(Fncts::AinitProg);
    EXPECT_TRUE(veil().TimerDrapWinT->isActive());
    EXPECT_TRUE(palette().veilSegmentSelected());
    EXPECT_EQ(current(), "WinMain");
    EXPECT_TRUE(waitFor([] { return Fncts::AinitProg; }));

    app().DrapDlgBox = true; // the picture dialog is open: deactivation is idle
    send(QEvent::WindowDeactivate);
    EXPECT_TRUE(Fncts::AinitProg);
    EXPECT_FALSE(veil().TimerDrapWinT->isActive());
    app().DrapDlgBox = false;
    send(QEvent::WindowDeactivate);
    EXPECT_FALSE(Fncts::AinitProg);
    EXPECT_TRUE(waitFor([] { return Fncts::AinitProg; }));
    // The flag is global and outlives the test, so it is lowered again.
    Fncts::AinitProg = false;
}

// close() asks for the whole application to quit: it is refused and starts the single-shot
// TimerQuit. It succeeds once DrapOkQuit is set.
TEST_F(WinTranspTest, TheVeilClosesOnlyOnceTheQuitSequenceHasRun)
{
    showVeil();
    EXPECT_FALSE(veil().close());
    EXPECT_TRUE(veil().isVisible());
    EXPECT_TRUE(palette().TimerQuit->isActive());
    EXPECT_TRUE(palette().TimerQuit->isSingleShot());
    // Stopped before it can fire, so that the quit sequence does not run within the test.
    palette().TimerQuit->stop();

    app().DrapOkQuit = true;
    EXPECT_TRUE(veil().close());
    EXPECT_FALSE(veil().isVisible());
    EXPECT_TRUE(messages().isEmpty());
}

// A close request from outside hides the veil and deselects its segment without starting the quit,
// unlike the close() call of the test above.
TEST_F(WinTranspTest, TheWindowManagersCloseHidesTheVeilLikeThePlainVeilButton)
{
    showVeil();
    Fncts::AinitProg = true;
    // The window system's close request, as the window manager sends it.
    QCloseEvent request;
    // Marking the event spontaneous makes it look as if it came from the window system. It is sent
    // to the QWindow, where such a request would arrive, not to the widget.
    QSpontaneKeyEvent::setSpontaneous(&request);
    QApplication::sendEvent(veil().windowHandle(), &request);
    EXPECT_FALSE(veil().isVisible());
    EXPECT_FALSE(palette().veilSegmentSelected());
    EXPECT_FALSE(palette().TimerQuit->isActive());
    Fncts::AinitProg = false;
}
