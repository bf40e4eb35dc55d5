// The palette's veil controls: the veil button and its modifiers, full screen,
// the shape colour, the backdrop button, the slider, the read-out copies and
// the click that brings the inactive application back.
#include "support/click_through.h"
#include "veil_fixture.h"

#include "shared/localisation.h"
#include "shared/resources.h"
#include "shared/sound.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/disclosure_triangle.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

QToolButton* veilSegment() { return WinMain::instance().SegButtFront->findChild<QToolButton*>(); }

} // namespace

class VeilControlsTest : public VeilFixture {
protected:
    void SetUp() override
    {
        VeilFixture::SetUp();
        Fncts::AinitProg = true;
        Fncts::DrapMenu = true;
    }
    static void clickSegment(Qt::KeyboardModifiers mods = {}) { QTest::mouseClick(veilSegment(), Qt::LeftButton, mods); }
    static bool selected() { return palette().veilSegmentSelected(); }
};

TEST_F(VeilControlsTest, TheVeilButtonShowsAndHidesTheVeil)
{
    clickSegment();
    EXPECT_TRUE(selected());
    EXPECT_TRUE(veil().isVisible());
    clickSegment();
    EXPECT_FALSE(selected());
    EXPECT_FALSE(veil().isVisible());

    clickSegment(Qt::ShiftModifier); // Shift turning it on: undone, the veil stays hidden
    EXPECT_FALSE(selected());
    EXPECT_FALSE(veil().isVisible());
    clickSegment(Qt::AltModifier); // Option is not looked at on that path
    EXPECT_TRUE(selected());
    EXPECT_TRUE(veil().isVisible());

    Fncts::AinitProg = false; // during start-up the segment only toggles
    clickSegment();
    EXPECT_TRUE(veil().isVisible());
}

// Without a mouse: Tab reaches every palette control, the disclosure
// triangle and the veil toggle among them, and Space works them.
TEST_F(VeilControlsTest, TabReachesEveryControlAndSpaceWorksThem)
{
    WinMain& p = palette();
    p.CheckBoxLcLoupe->setChecked(true); // the quit box is enabled only then
    app().EnableMenuBoutons();
    activate(&p);
    p.SliderTransp->setFocus(Qt::TabFocusReason);
    QStringList visited = {"SliderTransp"};
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        visited << (f->parentWidget() == p.SegButtFront ? QStringLiteral("SegButtFront") : f->objectName());
    }
    EXPECT_EQ(visited, QStringList({"SliderTransp", "DisclosTriang", "CheckBoxLcLoupe", "PushButtImgFd",
                                    "CheckBoxQtLoupe", "PushButtSelColRect", "SegButtFront", "SliderTransp"}));
    p.CheckBoxLcLoupe->setChecked(false);

    const bool expanded = p.DisclosTriang->value();
    p.DisclosTriang->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p.DisclosTriang, Qt::Key_Space);
    EXPECT_NE(p.DisclosTriang->value(), expanded);
    QTest::keyClick(p.DisclosTriang, Qt::Key_Space);
    EXPECT_EQ(p.DisclosTriang->value(), expanded);

    veilSegment()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(veilSegment(), Qt::Key_Space);
    EXPECT_TRUE(selected());
    EXPECT_TRUE(veil().isVisible());
}

TEST_F(VeilControlsTest, OptionOnTheShownVeilKeepsItInFrontAfterAClickOnThePalette)
{
    showVeil();
    // The user clicks the palette: the veil, which has just lost the
    // activation, takes it back.
    palette().activateWindow();
    EXPECT_TRUE(waitFor([] { return QApplication::activeWindow() == &veil() && !veil().TimerDrapWinT->isActive(); }));
    clickSegment(Qt::AltModifier | Qt::ShiftModifier); // Option wins over Shift
    EXPECT_TRUE(veil().isVisible());
    EXPECT_FALSE(veil().FullScreen());
    EXPECT_EQ(QApplication::activeWindow(), &veil());
}

TEST_F(VeilControlsTest, ShiftOnTheShownVeilSwitchesFullScreenAndLocksItsSize)
{
    showVeil();
    clickSegment(Qt::ShiftModifier);
    EXPECT_TRUE(selected());
    EXPECT_TRUE(veil().FullScreen());
    const QSize screen = veil().screen()->geometry().size();
    // The size is read once the window system has made the window full screen.
    EXPECT_TRUE(waitFor([&] { return veil().size() == screen && veil().minimumSize() == screen; }));
    EXPECT_EQ(veil().maximumSize(), screen);

    clickSegment(Qt::ShiftModifier);
    EXPECT_TRUE(selected());
    EXPECT_FALSE(veil().FullScreen());
    EXPECT_EQ(veil().minimumSize(), QSize(72, 64));
    EXPECT_EQ(veil().maximumSize(), QSize(32000, 32000));
    EXPECT_TRUE(waitFor([] { return veil().size() == QSize(300, 200); }));
}

TEST_F(VeilControlsTest, TheColourButtonShowsResetsOrPicksTheShapeColour)
{
    TestDialogs& d = TestDialogs::current();
    QTest::mouseClick(palette().PushButtSelColRect, Qt::LeftButton, Qt::AltModifier);
    ASSERT_EQ(d.messageRequests.size(), 1);
    EXPECT_EQ(d.messageRequests[0].message, "Code couleur : &c7F007F00");
    EXPECT_EQ(d.messageRequests[0].actionCaption, Localisation::Btn_Ok());
    EXPECT_TRUE(d.messageRequests[0].cancelCaption.isEmpty());
    EXPECT_EQ(d.messageRequests[0].icon, MessageIcon::Note);
    EXPECT_EQ(d.messageRequests[0].parent, nullptr);

    palette().WT_RectColor = Qt::green;
    QTest::mouseClick(palette().PushButtSelColRect, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(palette().WT_RectColor, QColor(0x7F, 0x00, 0x7F));
    EXPECT_TRUE(d.colorRequests.isEmpty());

    showVeil();
    drag({10, 10}, {20, 20});
    d.colorAnswers = {QColor(10, 20, 30), QColor(10, 20, 30, 128), std::nullopt};
    QTest::mouseClick(palette().PushButtSelColRect, Qt::LeftButton);
    ASSERT_EQ(d.colorRequests.size(), 1);
    EXPECT_EQ(d.colorRequests[0].initial, QColor(0x7F, 0x00, 0x7F));
    EXPECT_EQ(d.colorRequests[0].prompt, Localisation::Txt_SelectCoul());
    EXPECT_FALSE(d.colorRequests[0].alphaAllowed);
    EXPECT_EQ(palette().WT_RectColor, QColor(10, 20, 30));
    EXPECT_EQ(veil().grab().toImage().pixelColor(10, 15), QColor(10, 20, 30)); // the veil is redrawn

    QTest::mouseClick(palette().PushButtSelColRect, Qt::LeftButton); // with transparency: reported, then dropped
    EXPECT_EQ(messages(), QStringList("Error ! Please contact the authors, PushButtSelColText\n"
                                      "Can't select a color with transparency."));
    EXPECT_EQ(palette().WT_RectColor, QColor(10, 20, 30));
    EXPECT_EQ(palette().WT_RectColor.alpha(), 255);

    palette().WT_RectColor = Qt::blue;
    QTest::mouseClick(palette().PushButtSelColRect, Qt::LeftButton); // cancelled
    EXPECT_EQ(palette().WT_RectColor, QColor(Qt::blue));
}

// The swatch lies over its button: a click on it is a click on the button.
TEST_F(VeilControlsTest, AClickOnTheSwatchOpensThePicker)
{
    WinMain& p = palette();
    p.show();
    // Over its button, as the opening lays it.
    p.CanvSelColRect->setGeometry(p.PushButtSelColRect->geometry().adjusted(2, 0, -2, -3));
    TestDialogs::current().colorAnswers = {QColor(1, 2, 3)};
    EXPECT_EQ(clickAtCentreOf(p.CanvSelColRect), p.PushButtSelColRect);
    EXPECT_EQ(TestDialogs::current().colorRequests.size(), 1);
    EXPECT_EQ(p.WT_RectColor, QColor(1, 2, 3));
}

TEST_F(VeilControlsTest, ThePictureButtonShowsTheVeilFirstAndChoosesOrRemovesTheBackdrop)
{
    QTemporaryDir dir;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    const QString file = dir.filePath("fond.png");
    ASSERT_TRUE(picture.save(file));
    TestDialogs& d = TestDialogs::current();
    palette().ImgFondElt = FolderItem(dir.path());
    d.fileAnswers = {FolderItem(file)};
    bool dialogFlag = false;
    d.whileShown = [&] { dialogFlag = app().DrapDlgBox; };

    QTest::mouseClick(palette().PushButtImgFd, Qt::LeftButton);
    EXPECT_TRUE(veil().isVisible());
    ASSERT_EQ(d.fileRequests.size(), 1);
    EXPECT_EQ(d.fileRequests[0].initialFolder, FolderItem(dir.path()));
    EXPECT_EQ(d.fileRequests[0].prompt, Localisation::Txt_SelectFichImg());
    EXPECT_TRUE(d.fileRequests[0].filter.contains("*.png"));
    EXPECT_TRUE(dialogFlag);
    EXPECT_FALSE(app().DrapDlgBox);
    EXPECT_TRUE(veil().hasBackdrop());
    EXPECT_EQ(palette().ImgFondElt, FolderItem(file));

    veil().hide();
    palette().SegButtFront->setSelected(0, false);
    QTest::mouseClick(palette().PushButtImgFd, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(veil().isVisible());
    EXPECT_FALSE(veil().hasBackdrop());
    EXPECT_EQ(palette().ImgFondElt, FolderItem(dir.path()));
    EXPECT_EQ(d.fileRequests.size(), 1);
}

TEST_F(VeilControlsTest, TheSliderSetsTheOpacityOnlyOnceStarted)
{
    Fncts::AinitProg = false;
    palette().StTextPCentTransp->setText("…");
    palette().SliderTransp->setValue(40);
    EXPECT_EQ(palette().StTextPCentTransp->text(), "…");
    Fncts::AinitProg = true;
    palette().SliderTransp->setValue(60);
    EXPECT_EQ(palette().StTextPCentTransp->text(), "60%");
}

TEST_F(VeilControlsTest, AClickOnAReadOutCopiesItWithABip)
{
    QLabel* size = palette().StTextTaillRect;
    size->setText("4, 5");
    QGuiApplication::clipboard()->setText("before");
    QTest::mousePress(size, Qt::LeftButton, {}, {10, 5});
    QTest::mouseRelease(size, Qt::LeftButton, {}, {size->width() + 1, 5}); // released off the label
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(Fncts::playTThrottle().iNbrSon, 0);

    QTest::mousePress(size, Qt::LeftButton, {}, {10, 5});
    QTest::mouseRelease(size, Qt::LeftButton, {}, {size->width(), size->height()}); // its edge counts
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "4, 5");
    EXPECT_EQ(Fncts::playTThrottle().iNbrSon, 1);
    if (Sound* bip = Resources::Bip()) {
        EXPECT_TRUE(bip->IsPlaying());
    }

    palette().StTextAngRect->setText("-51°");
    QTest::mouseClick(palette().StTextAngRect, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "-51°");
}

TEST_F(VeilControlsTest, TheClickThatBringsTheApplicationBackActsAtOnce)
{
    Canvas* catcher = palette().CanvAppFront;
    const QRect design = catcher->geometry();
    catcher->setGeometry(0, 0, 170, 112); // where the opening puts it
    catcher->setEnabled(true);             // the application is inactive
    catcher->raise();
    const auto click = [&](QPoint down, QPoint up, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(catcher, Qt::LeftButton, mods, down);
        QTest::mouseRelease(catcher, Qt::LeftButton, mods, up);
    };

    click({100, 60}, {100, 60}); // outside the veil button: the veil comes
    EXPECT_TRUE(veil().isVisible());
    veil().hide();
    click({12, 12}, {30, 12}); // pressed inside, released outside: outside
    EXPECT_TRUE(veil().isVisible());
    veil().hide();
    click({12, 12}, {24, 12}); // the button's edge is outside
    EXPECT_TRUE(veil().isVisible());
    veil().hide();

    click({12, 12}, {12, 12}, Qt::ShiftModifier); // inside, veil off, Shift: stays off
    EXPECT_FALSE(veil().isVisible());
    EXPECT_FALSE(selected());

    showVeil();
    catcher->setEnabled(true); // the application went inactive again
    click({12, 12}, {12, 12}, Qt::ShiftModifier); // inside, veil on, Shift: full screen
    EXPECT_TRUE(veil().FullScreen());
    EXPECT_TRUE(selected());
    click({12, 12}, {12, 12}); // inside, veil on: hidden
    EXPECT_FALSE(veil().isVisible());
    EXPECT_FALSE(selected());

    Fncts::DrapMenu = false; // a capture or a dialog runs: nothing
    click({100, 60}, {100, 60});
    EXPECT_FALSE(veil().isVisible());
    catcher->setEnabled(false);
    catcher->setGeometry(design);
}
