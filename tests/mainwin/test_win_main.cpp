// The palette's layout, its folding and the snapping of a resize.
#include "app/app_fixture.h"
#include "shared/fncts_sheets.h"
#include "shared/localisation.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/disclosure_triangle.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

using WinMainTest = AppFixture;

// The expected geometries are the ones before Event_Opening runs. The opening moves the slider
// from y 39 to 37 and the click catcher from y 104 to 0, and OpeningTest puts them back in its
// TearDown because the palette is one instance shared by the tests.
TEST_F(WinMainTest, EveryControlStandsWhereTheLayoutPutsIt)
{
    WinMain& m = WinMain::instance();
    // The triangle drives the height of both the window and CanvAppFront, so the 112 expected
    // below holds only while the palette is unfolded.
    m.DisclosTriang->setValue(true);
    struct Row { const char* name; QRect geometry; };
    for (const Row r : {Row{"SegButtFront", {0, 0, 24, 24}}, Row{"PushButtSelColRect", {140, 55, 24, 16}},
                        Row{"PushButtImgFd", {24, 1, 24, 20}}, Row{"SliderTransp", {5, 39, 120, 23}},
                        Row{"StTextCoordMouse", {50, 5, 55, 14}}, Row{"StTextPCentTransp", {139, 39, 26, 14}},
                        Row{"StTextTaillRect", {110, 5, 55, 14}}, Row{"DisclosTriang", {2, 21, 18, 14}},
                        Row{"CheckBoxLcLoupe", {5, 65, 152, 20}}, Row{"StTextDiagRect", {110, 19, 55, 14}},
                        Row{"StTextAngRect", {50, 19, 55, 14}}, Row{"CheckBoxQtLoupe", {18, 85, 139, 20}},
                        Row{"CanvAppFront", {0, 104, 170, 112}}, Row{"CanvSelColRect", {20, 22, 31, 17}},
                        Row{"LabBlockUI", {0, 0, 16, 16}}}) {
        // Controls are looked up by object name, so a renamed object stops the test here, before
        // the pointer is used.
        auto* w = m.findChild<QWidget*>(r.name);
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->geometry(), r.geometry) << r.name;
    }
    EXPECT_EQ(m.size(), QSize(170, 112));
    // Minimum and maximum share the width 170, so only the height can change, between 34 folded
    // and 112 unfolded.
    EXPECT_EQ(m.minimumSize(), QSize(170, 34));
    EXPECT_EQ(m.maximumSize(), QSize(170, 112));
    EXPECT_TRUE(m.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(m.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(WinMainTest, ControlsStartWithTheirDesignSettings)
{
    WinMain& m = WinMain::instance();
    for (QLabel* l : {m.StTextCoordMouse, m.StTextPCentTransp, m.StTextTaillRect, m.StTextDiagRect, m.StTextAngRect}) {
        EXPECT_EQ(l->text(), QStringLiteral("…"));
        EXPECT_TRUE(l->alignment() & Qt::AlignRight);
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    EXPECT_EQ(m.StTextPCentTransp->font().pointSize(), 9);
    EXPECT_EQ(m.StTextTaillRect->font().pointSize(), 10);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("…"));
    EXPECT_EQ(m.SliderTransp->minimum(), 10);
    EXPECT_EQ(m.SliderTransp->maximum(), 100);
    EXPECT_EQ(m.SliderTransp->pageStep(), 20);
    EXPECT_EQ(m.SegButtFront->segmentCount(), 1);
    EXPECT_EQ(m.SegButtFront->toolTip(), Localisation::Btn_AppFront_HT());
    EXPECT_EQ(m.CheckBoxLcLoupe->text(), "Ouvrir Loupe");
    EXPECT_EQ(m.CheckBoxQtLoupe->toolTip(), "Quand le voile est masqué");
    // While the application is in front the click catcher is disabled and lets the mouse through.
    // It covers the palette, so otherwise the controls beneath it would get no clicks.
    EXPECT_FALSE(m.CanvAppFront->isEnabled());
    EXPECT_TRUE(m.CanvAppFront->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The size is asserted, not just expected, because the next lines index both elements.
    ASSERT_EQ(m.LabBlockUI.size(), 2);
    EXPECT_EQ(m.LabBlockUI[0]->objectName(), "LabBlockUI");
    EXPECT_EQ(m.LabBlockUI[1]->objectName(), "LabBlockUI1");
    for (LabBlockUI* l : m.LabBlockUI) {
        EXPECT_TRUE(l->isHidden());
        EXPECT_EQ(l->geometry(), QRect(0, 0, 16, 16));
    }
    EXPECT_EQ(m.TimerVerMaJ->interval(), 1);
    EXPECT_EQ(m.TimerQuit->interval(), 10);
    EXPECT_EQ(m.TimerAct->interval(), 10);
    EXPECT_FALSE(m.TimerAct->isActive());
    EXPECT_EQ(m.URLCnctVerMaJ->redirectPolicy(), QNetworkRequest::ManualRedirectPolicy);
}

TEST_F(WinMainTest, TheTriangleFoldsAndUnfoldsEvenDuringStartUp)
{
    WinMain& m = WinMain::instance();
    m.show();
    // Folding must work whatever the flag says, unlike the snapping of a resize, which needs it
    // set. Both values are therefore tried, and the flag must come out as it went in.
    for (bool init : {false, true}) {
        Fncts::AinitProg = init;
        // Raised beforehand so that finding it false after the fold proves that the fold itself
        // cleared it.
        WinPref::instance().DpRabaissDisclosTriang = true;
        m.DisclosTriang->setValue(false);
        EXPECT_EQ(m.height(), 34);
        EXPECT_EQ(m.CanvAppFront->height(), 34);
        EXPECT_FALSE(WinPref::instance().DpRabaissDisclosTriang);
        EXPECT_EQ(Fncts::AinitProg, init);
        m.DisclosTriang->setValue(true);
        EXPECT_EQ(m.height(), 112);
        EXPECT_EQ(m.CanvAppFront->height(), 112);
    }
}

TEST_F(WinMainTest, AResizeSnapsToTheNearerHeightOnlyOnceInitialised)
{
    WinMain& m = WinMain::instance();
    m.show();
    m.DisclosTriang->setValue(true);
    Fncts::AinitProg = true;
    // 73 lies exactly halfway between 34 and 112, 39 from each, and the tie goes to the folded
    // height. One pixel more, 74, is nearer to 112 and unfolds.
    m.resize(170, 73);
    EXPECT_EQ(m.height(), 34);
    // The snap also moves the triangle, so its value and the real height cannot disagree.
    EXPECT_FALSE(m.DisclosTriang->value());
    EXPECT_EQ(m.CanvAppFront->height(), 34);
    m.resize(170, 74);
    EXPECT_EQ(m.height(), 112);
    EXPECT_TRUE(m.DisclosTriang->value());
    EXPECT_EQ(m.CanvAppFront->height(), 112);

    Fncts::AinitProg = false;
    m.resize(170, 60);
    // With the flag down the height asked for is kept, although 60 is neither the folded nor the
    // unfolded height.
    EXPECT_EQ(m.height(), 60);
    m.DisclosTriang->setValue(true);
}

TEST_F(WinMainTest, TheSwatchShowsTheRectangleColourInALightGreyFrame)
{
    WinMain& m = WinMain::instance();
    m.WT_RectColor = QColor(0x7F, 0x00, 0x7F);
    // grab() renders the widget without needing it on screen. The image may be larger than the
    // widget on a scaled display, so the positions come from the image's own size.
    const QImage img = m.CanvSelColRect->grab().toImage();
    EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2), QColor(0x7F, 0x00, 0x7F));
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(img.pixelColor(img.width() - 1, img.height() - 1), QColor(0xE0, 0xE0, 0xE0));
}

TEST_F(WinMainTest, TheClickCatcherFollowsTheApplicationsActivation)
{
    WinMain& m = WinMain::instance();
    // The catcher's state depends on activation alone, so the same results are expected before and
    // after initialisation.
    for (bool init : {false, true}) {
        Fncts::AinitProg = init;
        app().Event_Deactivated();
        EXPECT_FALSE(app().AppIsFront);
        // In the background the catcher is enabled and takes the mouse events itself, so a click
        // then lands on it and not on the control beneath.
        EXPECT_TRUE(m.CanvAppFront->isEnabled());
        EXPECT_FALSE(m.CanvAppFront->testAttribute(Qt::WA_TransparentForMouseEvents));
        app().Event_Activated();
        EXPECT_TRUE(app().AppIsFront);
        EXPECT_FALSE(m.CanvAppFront->isEnabled());
    }
    // Uninitialised, activation shows nothing; initialised, hidden windows stay hidden.
    Fncts::AinitProg = false;
    app().Event_Activated();
    EXPECT_FALSE(m.isVisible());
    Fncts::AinitProg = true;
    // Only the viewer is shown, so an activation that opened the palette or the gallery would be
    // noticed below.
    WinCapt::instance().show();
    app().Event_Activated();
    EXPECT_TRUE(WinCapt::instance().isVisible());
    EXPECT_FALSE(m.isVisible());
    EXPECT_FALSE(WinGalr::instance().isVisible());
    Fncts::AinitProg = false;
}

TEST_F(WinMainTest, TheReopenRequestRestoresAMinimisedPaletteOnly)
{
    WinMain& m = WinMain::instance();
    m.show();
    Fncts::AinitProg = true;
    EXPECT_FALSE(app().Event_AppleEventReceived("aevt", "rapp"));
    EXPECT_EQ(m.maximumWidth(), 170);

    m.showMinimized();
    // The minimised state arrives through window events, so the test waits for DpMinimized before
    // sending anything that depends on it.
    QTRY_VERIFY(m.DpMinimized);
    EXPECT_FALSE(app().Event_AppleEventReceived("aevt", "quit"));
    EXPECT_EQ(m.maximumWidth(), 170);
    // The upper-case codes restore the window too, so the comparison of the event codes ignores
    // case.
    EXPECT_FALSE(app().Event_AppleEventReceived("AEVT", "RAPP"));
    QTRY_VERIFY(!m.DpMinimized);
    EXPECT_EQ(m.maximumWidth(), 170);
    Fncts::AinitProg = false;
}
