// The viewer's mirrors and its rotations on the rotation thread, handed back
// through the palette's stage timer.
#include "capture/crop_frame.h"
#include "capture/viewer_fixture.h"
#include "shared/long_job.h"
#include "support/scoped_install.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QScopeGuard>
#include <QTimer>

#include <atomic>
#include <future>

namespace {

// Surrounds a rotation with what it needs: the shared progress bar's range and value are noted
// before each test and put back after it, and two helpers write and read pictures whose pixels are
// letters, so an expected turn can be given as rows of text.
class ViewerTurns : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        m_barMax = capt().ProgBarCalcul->maximum();
        m_barValue = capt().ProgBarCalcul->value();
    }
    void TearDown() override
    {
        // The thread is joined first, then the events it may have queued are delivered, and only
        // then is the timer stopped, since a delivered event can still act on the window. The base
        // fixture resets the viewer last, with no turn left running.
        capt().ThreadPivotImg->wait();
        QCoreApplication::processEvents();
        WinMain::instance().TimerAct->stop();
        capt().ProgBarCalcul->hide();
        capt().ProgBarCalcul->setMaximum(m_barMax);
        capt().ProgBarCalcul->setValue(m_barValue);
        ViewerFixture::TearDown();
    }
    // Waits for the rotation's end, as the stage timer brings it.
    static bool turned() { return QTest::qWaitFor([] { return Fncts::DrapMenu; }, 20000); }

    // Stores the letters in the red channel of an opaque 3 x 2 picture, so both strings need at
    // least three characters. The resolutions differ, 144 across and 72 down, to make a swap of
    // the axes show.
    static QImage lettered(const char* top, const char* bottom)
    {
        QImage img(3, 2, QImage::Format_ARGB32);
        for (int x = 0; x < 3; ++x) {
            img.setPixel(x, 0, qRgb(top[x], 0, 0));
            img.setPixel(x, 1, qRgb(bottom[x], 0, 0));
        }
        setPictureDpi(img, 144, 72);
        return img;
    }
    static std::vector<std::string> letters(const QImage& img)
    {
        std::vector<std::string> rows(img.height());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                rows[y] += char(qRed(img.pixel(x, y)));
        return rows;
    }

private:
    int m_barMax = 0;
    int m_barValue = 0;
};

} // namespace

TEST_F(ViewerTurns, EachButtonTurnsThePictureOnTheThreadAndTheTimerEndsIt)
{
    WinCapt& c = capt();
    using Rows = std::vector<std::string>;
    // A quarter turn to the right makes abc over def two wide and three high: its first row is the
    // old left column read upwards, da. Both quarter turns swap the resolutions to 72 x 144; the
    // half turn leaves them.
    const struct {
        QPushButton* button;
        Rows rows;
        qint16 dpiH, dpiV;
    } cases[] = {{c.PushButtRotD, {"da", "eb", "fc"}, 72, 144},
                 {c.PushButtRotC, {"fed", "cba"}, 144, 72},
                 {c.PushButtRotG, {"cf", "be", "ad"}, 72, 144}};
    for (const auto& t : cases) {
        showPicture(lettered("abc", "def"), 144);
        // showPicture gives both axes the one value it is passed, so the vertical resolution is
        // set by hand.
        c.ImgC_DpiV = 72;
        c.DrapSauverImg = false;
        Fncts::ArretUrg = true; // left over from earlier: cleared, it stops nothing
        QTest::mouseClick(t.button, Qt::LeftButton);
        EXPECT_FALSE(Fncts::DrapMenu);
        EXPECT_FALSE(c.PushButtRotD->isEnabled()) << "the tools wait for the end";
        EXPECT_EQ(App::instance().ThrPt1.load(), "PivotImg-Encours");
        ASSERT_TRUE(turned());
        EXPECT_EQ(letters(c.ImgCapt), t.rows);
        EXPECT_EQ(c.ImgC_W, c.ImgCapt.width());
        EXPECT_EQ(c.ImgC_H, c.ImgCapt.height());
        EXPECT_EQ(c.ImgC_DpiH, t.dpiH);
        EXPECT_EQ(c.ImgC_DpiV, t.dpiV);
        EXPECT_TRUE(c.DrapSauverImg);
        EXPECT_EQ(App::instance().ThrPt1.load(), "");
        EXPECT_EQ(App::instance().ThrPn1.load(), -1);
        EXPECT_FALSE(c.ProgBarCalcul->isVisible());
        EXPECT_FALSE(WinMain::instance().TimerAct->isActive());
        EXPECT_TRUE(c.PushButtRotD->isEnabled());
        EXPECT_FALSE(Fncts::ArretUrg);
    }
    EXPECT_TRUE(TestDialogs::current().messages.isEmpty());
}

TEST_F(ViewerTurns, AStopInTheFirstPassLeavesThePictureAsItWas)
{
    WinCapt& c = capt();
    const QImage before = lettered("abc", "def");
    showPicture(before, 144);
    QTest::mouseClick(c.PushButtRotD, Qt::LeftButton);
    // The thread waits for the main thread before its first pass.
    Fncts::ArretUrg = true;
    ASSERT_TRUE(turned());
    // QImage compares size and pixels but not the resolution, which is why the viewer's own field
    // is checked as well.
    EXPECT_EQ(c.ImgCapt, before);
    EXPECT_EQ(c.ImgC_W, 3);
    EXPECT_EQ(c.ImgC_DpiH, 144);
    EXPECT_FALSE(c.DrapSauverImg);
    EXPECT_FALSE(Fncts::ArretUrg);
    EXPECT_TRUE(TestDialogs::current().messages.isEmpty());
    EXPECT_TRUE(TestDialogs::current().messageRequests.isEmpty());
}

// A real turn, each of its threads held after its first band until the test
// lets them go: the window answers meanwhile, and the stage timer's firings
// show the passes done so far in the bar.
TEST_F(ViewerTurns, TheWindowAnswersDuringALargeRotationAndTheTimerShowsItsProgress)
{
    std::promise<void> letGo;
    const std::shared_future<void> released = letGo.get_future().share();
    bool letGone = false;
    // Opens the gate once however often it is called: the first call finds letGone false and sets
    // the promise, a second finds it true and stops there. Setting a promise twice would throw,
    // and both the test and the scope guard call this.
    const auto open = [&] { std::exchange(letGone, true) || (letGo.set_value(), true); };
    const auto openOnExit = qScopeGuard(open); // a failed wait never leaves the turn held
    std::atomic<int> bands{0};
    // Takes the place of the viewer's turn and runs the real PivotImg, with a callback that counts
    // a band and then blocks its thread on the shared future.
    ScopedInstall<WinCapt::Turn> held{WinCapt::installTurn,
                                     [released, &bands](const QImage& source, qint8 mode, Fncts::PivotFault* fault) {
                                         return Fncts::PivotImg(source, mode, true, fault, [&] {
                                             ++bands;
                                             released.wait();
                                         });
                                     }};
    WinCapt& c = capt();
    c.show();
    QImage big(6000, 4000, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    showPicture(big);
    QTest::mouseClick(c.PushButtRotG, Qt::LeftButton);
    EXPECT_EQ(c.ProgBarCalcul->maximum(), 6000);
    QTRY_VERIFY_WITH_TIMEOUT(bands.load() >= 1, 10000);

    bool answered = false;
    // A zero timer fires only when the main thread gets back to its event loop, so a window
    // blocked by the turn would leave answered false.
    QTimer::singleShot(0, &c, [&answered] { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
    EXPECT_FALSE(Fncts::DrapMenu) << "the menus stay down while it turns";
    EXPECT_TRUE(c.ThreadPivotImg->isRunning());
    // Every thread stops after its band, so the count settles where the bar shows it.
    QTRY_VERIFY_WITH_TIMEOUT(c.ProgBarCalcul->value() > 0 && c.ProgBarCalcul->value() == Fncts::FnctsPivImgNbre,
                             10000);
    EXPECT_LT(c.ProgBarCalcul->value(), 6000) << "a turn under way, not one that ended";

    open();
    QTRY_VERIFY_WITH_TIMEOUT(Fncts::DrapMenu, 10000);
    EXPECT_EQ(c.ImgCapt.size(), QSize(4000, 6000));
}

TEST_F(ViewerTurns, MirrorsChangeThePictureAndTheEmptyViewStaysSaved)
{
    WinCapt& c = capt();
    QTest::mouseClick(c.PushButtSymAxeH, Qt::LeftButton);
    QTest::mouseClick(c.PushButtRotD, Qt::LeftButton);
    EXPECT_FALSE(c.DrapSauverImg) << "no picture, nothing unsaved";
    EXPECT_TRUE(Fncts::DrapMenu) << "no rotation started";
    EXPECT_EQ(App::instance().ThrPt1.load(), "");

    showPicture(lettered("abc", "def"), 144);
    QTest::mouseClick(c.PushButtSymAxeH, Qt::LeftButton);
    EXPECT_EQ(letters(c.ImgCapt), (std::vector<std::string>{"def", "abc"}));
    // Works on the rows the click before has swapped: def over abc becomes fed over cba, the same
    // as a half turn.
    QTest::mouseClick(c.PushButtSymAxeV, Qt::LeftButton);
    EXPECT_EQ(letters(c.ImgCapt), (std::vector<std::string>{"fed", "cba"}));
    EXPECT_TRUE(c.DrapSauverImg);
    EXPECT_EQ(c.ImgC_W, 3);
    EXPECT_EQ(pictureDpiH(c.ImgCapt), 144);
}
