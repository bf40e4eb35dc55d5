// The gallery window's close box, keys and folder-name field.
#include "gallery_fixture.h"
#include "support/close_spy.h"
#include "support/fake_system.h"

#include <QCloseEvent>
#include <QTest>

#include <functional>

namespace {

// Shift held (as the keyboard reports it) for the scope's lifetime.
class ShiftHeld {
public:
    ShiftHeld() { QTest::keyPress(&WinGalr::instance(), Qt::Key_Shift, Qt::ShiftModifier); }
    ~ShiftHeld() { QTest::keyRelease(&WinGalr::instance(), Qt::Key_Shift, Qt::NoModifier); }
};

} // namespace

class GalleryEventsTest : public GalleryFixture {
protected:
    void SetUp() override
    {
        GalleryFixture::SetUp();
        Fncts::DrapMenu = true;
        addRows({{"1", "kept", "Root:tmp:kept.jpg"}});
    }
};

TEST_F(GalleryEventsTest, ShiftCloseOnlyHidesTheWindow)
{
    CloseSpy quit(&WinMain::instance());
    {
        ShiftHeld shift;
        galr().close();
    }
    EXPECT_FALSE(galr().isVisible());
    EXPECT_EQ(quit.requests, 0);
    EXPECT_EQ(list()->rowCount(), 1);
    // The window manager showed the next window of the cycle.
    EXPECT_TRUE(WinMain::instance().isVisible());
}

TEST_F(GalleryEventsTest, ClosingWithoutShiftStartsTheQuitAndKeepsTheWindowWhenTheQuitStops)
{
    CloseSpy refused(&WinMain::instance());
    galr().close();
    EXPECT_EQ(refused.requests, 1);
    EXPECT_TRUE(galr().isVisible());
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->Cell(0, 1), "kept");
}

TEST_F(GalleryEventsTest, ClosingWithoutShiftClosesTheWindowWhenTheQuitGoesOn)
{
    // The quit sequence raises the quit flag, lowers the UI-free flag and
    // closes the gallery window from inside its own close.
    CloseSpy goesOn(&WinMain::instance(), [] {
        App::instance().DrapOkQuit = true;
        Fncts::DrapMenu = false;
        WinGalr::instance().close();
    });
    galr().close();
    EXPECT_EQ(goesOn.requests, 1);
    EXPECT_FALSE(galr().isVisible());
}

TEST_F(GalleryEventsTest, WhileBusyACloseBeepsAndIsRefusedUnlessTheQuitIsUnderWay)
{
    FakeSystem sys;
    CloseSpy quit(&WinMain::instance());
    Fncts::DrapMenu = false;
    {
        ShiftHeld shift; // not even Shift hides it
        galr().close();
    }
    EXPECT_TRUE(galr().isVisible());
    EXPECT_EQ(sys.beeps.size(), 1);
    App::instance().DrapOkQuit = true;
    galr().close();
    EXPECT_FALSE(galr().isVisible());
    EXPECT_EQ(sys.beeps.size(), 1);
    EXPECT_EQ(quit.requests, 0);
}

TEST_F(GalleryEventsTest, WhileIdleAKeySetsTheStopRequestToWhetherAStopKeyIsHeld)
{
    WinGalr& g = galr();
    // Qt spends a Tab press on moving the focus, so the key that reaches the
    // window is the one typed while the stop key is held.
    for (const Qt::Key stop : {Qt::Key_Escape, Qt::Key_Space, Qt::Key_Tab}) {
        QTest::keyPress(&g, stop);
        QTest::keyClick(&g, Qt::Key_A);
        EXPECT_TRUE(Fncts::ArretUrg) << stop;
        QTest::keyRelease(&g, stop);
        QTest::keyClick(&g, Qt::Key_A);
        EXPECT_FALSE(Fncts::ArretUrg) << stop;
    }
    EXPECT_FALSE(g.Event_KeyDown("\t"));
    EXPECT_TRUE(g.Event_KeyDown("a"));
    EXPECT_TRUE(g.Event_KeyDown(QString(QChar(27))));
}

TEST_F(GalleryEventsTest, DuringAGenerationOnlyTheFirstEscStopsAndWaits)
{
    FakeSystem sys(1000, 1); // the pause's clock moves on each reading
    WinGalr& g = galr();
    App::instance().GalEnCours = true;
    QTest::keyPress(&g, Qt::Key_Space);
    EXPECT_TRUE(g.Event_KeyDown(" "));
    EXPECT_FALSE(g.Event_KeyDown("\t"));
    EXPECT_FALSE(Fncts::ArretUrg);
    QTest::keyRelease(&g, Qt::Key_Space);

    const qint64 start = sys.now();
    EXPECT_TRUE(g.Event_KeyDown(QString(QChar(27))));
    EXPECT_TRUE(Fncts::ArretUrg);
    EXPECT_GE(sys.now() - start, 10); // the 10-tick pause
    const qint64 afterFirst = sys.now();
    EXPECT_TRUE(g.Event_KeyDown(QString(QChar(27))));
    EXPECT_EQ(sys.now(), afterFirst);
    EXPECT_TRUE(Fncts::ArretUrg);
}

TEST_F(GalleryEventsTest, TheFolderNameStaysPurgedShortAndNeverEmpty)
{
    FakeSystem sys;
    WinGalr& g = galr();
    g.TxtFieldTitreGal->setText("Été à Paris");
    struct Case {
        QString typed;
        QString kept;
        int beeps;
    };
    for (const Case& c : {Case{"Vacances_2024", "Vacances_2024", 0}, Case{"Mes photos", "Mes_photos", 1},
                          Case{"", "Ete_a_Paris", 1}, Case{"///", "Ete_a_Paris", 1}, Case{"..", "Ete_a_Paris", 1},
                          Case{QString(60, 'x'), QString(50, 'x'), 1}}) {
        sys.beeps.clear();
        g.TxtFieldDossGal->setText(c.typed);
        EXPECT_EQ(g.TxtFieldDossGal->text(), c.kept) << c.typed.toStdString();
        EXPECT_EQ(sys.beeps.size(), c.beeps) << c.typed.toStdString();
    }
    g.TxtFieldTitreGal->setText("???");
    sys.beeps.clear();
    g.TxtFieldDossGal->clear();
    EXPECT_EQ(g.TxtFieldDossGal->text(), "My_Gallery");
    EXPECT_EQ(sys.beeps.size(), 1);
    g.TxtFieldTitreGal->setText("My Gallery");
}
