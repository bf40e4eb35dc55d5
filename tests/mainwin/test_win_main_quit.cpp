// Every way of quitting ends in the palette's quit sequence, which asks about
// an unsaved capture before any window closes; the palette's stop keys.
#include "mainwin/quit_fixture.h"

#include "appcore/menu_bar.h"
#include "info/win_key.h"
#include "shared/fncts_sound.h"
#include "support/fake_system.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace {

// Triggering this action takes the same path as choosing the menu item, so the tests don't call
// the quit sequence directly.
QAction* quitItem() { return MenuBar1::instance().lookup(QStringLiteral("FichierQuitter")); }

void showMainWindows()
{
    // The casts give the list one element type, since the three windows are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(&WinMain::instance()), static_cast<QWidget*>(&WinCapt::instance()),
                       static_cast<QWidget*>(&WinGalr::instance())})
        w->show();
}

} // namespace

using WinMainQuitTest = QuitFixture;

// Choosing the menu item only records a request; the palette's sequence runs later from timers.
// That is why the checks come in two groups, one before letTimersRun() and one after it.
TEST_F(WinMainQuitTest, AMenuQuitAsksOnceAboutTheUnsavedCaptureAndStayingKeepsEverything)
{
    showMainWindows();
    unsavedCapture();
    WinGalr& galr = WinGalr::instance();
    galr.TabEltImg = {FolderItem("/pictures/a.png")};
    galr.NoElt = 1;
    // The windows are all still open when the question is asked.
    QStringList openAtQuestion;
    // The callback runs while the question is on screen, the only moment that shows whether a
    // window was closed too early.
    TestDialogs::current().whileShown = [&] {
        for (QWidget* w : mains())
            if (w->isVisible())
                openAtQuestion << w->objectName();
    };
    TestDialogs::current().messageAnswers = {MessageAnswer::Action}; // do not quit

    quitItem()->trigger();
    EXPECT_TRUE(app().quitRequested());
    EXPECT_EQ(questionsAsked(), 0) << "nothing is asked before the palette's rule runs";
    letTimersRun();

    EXPECT_EQ(questionsAsked(), 1);
    EXPECT_EQ(openAtQuestion, QStringList({"WinMain", "WinCapt", "WinGalr"}));
    // The button roles are the reverse of what one might expect: Action means stay and Cancel
    // means quit. All the scripted answers in these tests rely on this.
    const MessageRequest& q = TestDialogs::current().messageRequests.last();
    EXPECT_EQ(q.actionCaption, Localisation::Btn_NePasQuit());
    EXPECT_EQ(q.cancelCaption, Localisation::Btn_Quit());
    EXPECT_TRUE(exitCodes.isEmpty());
    EXPECT_FALSE(app().DrapOkQuit);
    // The refused request must be dropped, or it would still be pending when the user next chooses
    // to quit.
    EXPECT_FALSE(app().quitRequested());
    for (QWidget* w : mains())
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(current(), "WinCapt") << "the viewer comes to the front";
    EXPECT_TRUE(WinCapt::instance().DrapSauverImg);
    EXPECT_FALSE(WinCapt::instance().ImgDest.isNull());
    EXPECT_EQ(galr.NoElt, 1);
    EXPECT_TRUE(Fncts::AinitProg && Fncts::DrapMenu);

    // The next quit asks again; the quit button ends the program.
    TestDialogs::current().messageAnswers = {MessageAnswer::Cancel};
    quitItem()->trigger();
    letTimersRun();
    EXPECT_EQ(questionsAsked(), 2);
    EXPECT_EQ(exitCodes, QList<int>({0}));
    // A completed quit leaves DrapOkQuit set and AinitProg cleared. A test that goes on after one
    // has to put both back itself.
    EXPECT_TRUE(app().DrapOkQuit);
    EXPECT_FALSE(Fncts::AinitProg);
    for (QWidget* w : {static_cast<QWidget*>(&WinCapt::instance()), static_cast<QWidget*>(&galr),
                       static_cast<QWidget*>(&WinMain::instance())})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(WinMainQuitTest, TheQuestionClosedWithoutItsQuitButtonKeepsTheProgram)
{
    showMainWindows();
    unsavedCapture();
    // None stands for a dialog that went away without a button. It counts as staying, so the
    // program ends only on an explicit Cancel answer.
    TestDialogs::current().messageAnswers = {MessageAnswer::None};
    quitItem()->trigger();
    letTimersRun();
    EXPECT_EQ(questionsAsked(), 1);
    EXPECT_TRUE(exitCodes.isEmpty());
    EXPECT_TRUE(WinCapt::instance().isVisible());
    EXPECT_TRUE(WinCapt::instance().DrapSauverImg);
}

TEST_F(WinMainQuitTest, TheSystemsQuitAsksBeforeAnyWindowCloses)
{
    showMainWindows();
    unsavedCapture();
    bool viewerOpenAtQuestion = false;
    TestDialogs::current().whileShown = [&] { viewerOpenAtQuestion = WinCapt::instance().isVisible(); };
    TestDialogs::current().messageAnswers = {MessageAnswer::Action};
    QEvent quit(QEvent::Quit);
    // sendEvent() returns after the event has been handled, so the visibility checks that follow
    // show that handling it closed no window. The question comes only when the timers run.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    for (QWidget* w : mains())
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    letTimersRun();
    EXPECT_EQ(questionsAsked(), 1);
    EXPECT_TRUE(viewerOpenAtQuestion);
    EXPECT_TRUE(exitCodes.isEmpty());
}

TEST_F(WinMainQuitTest, ClosingAMainWindowQuitsWithoutAQuestionWhenNothingIsUnsaved)
{
    for (QWidget* closed : mains()) {
        // The previous round's quit closed the windows, so each round has to show them again.
        showMainWindows();
        // The palette stays until the quit timer; the others close at once.
        EXPECT_EQ(closed->close(), closed != &WinMain::instance()) << closed->objectName().toStdString();
        letTimersRun();
        EXPECT_EQ(questionsAsked(), 0);
        EXPECT_EQ(exitCodes, QList<int>({0})) << closed->objectName().toStdString();
        exitCodes.clear();
        // If DrapOkQuit stayed set, closing the palette would be taken for a close after the
        // sequence and be reported as an error. The two flags are raised again because DrapMenu
        // being false makes a quit refused.
        app().DrapOkQuit = false;
        Fncts::DrapMenu = Fncts::AinitProg = true;
    }
}

TEST_F(WinMainQuitTest, TheGalleryKeepsItsListWhenTheUserStays)
{
    showMainWindows();
    unsavedCapture();
    WinGalr& galr = WinGalr::instance();
    galr.TabEltImg = {FolderItem("/pictures/a.png"), FolderItem("/pictures/b.png")};
    galr.NoElt = 2;
    TestDialogs::current().messageAnswers = {MessageAnswer::Action};
    // The refused close keeps the gallery open, and its list must survive as well: the count of 2
    // and both entries are still there after the user stays.
    EXPECT_FALSE(galr.close());
    letTimersRun();
    EXPECT_EQ(questionsAsked(), 1);
    EXPECT_TRUE(galr.isVisible());
    EXPECT_EQ(galr.NoElt, 2);
    EXPECT_EQ(galr.TabEltImg.size(), 2);
    EXPECT_TRUE(exitCodes.isEmpty());

    // Shift only hides it, and asks nothing.
    {
        // Shift counts as held only while this object lives, so the block limits it to the one
        // close.
        ShiftDown shift(&galr);
        EXPECT_FALSE(galr.close());
    }
    EXPECT_FALSE(galr.isVisible());
    EXPECT_EQ(questionsAsked(), 1);
    EXPECT_EQ(galr.NoElt, 2);
    // Running the timers shows that hiding the window left no delayed quit behind.
    letTimersRun();
    EXPECT_TRUE(exitCodes.isEmpty());
}

TEST_F(WinMainQuitTest, ABusyProgramRefusesTheQuitWithABeepAndDropsTheRequest)
{
    // The fake system records beeps, so the refusal can be counted.
    FakeSystem system(1000, 1);
    showMainWindows();
    unsavedCapture();
    // The refusal comes before the question: with an unsaved capture present, nothing is asked and
    // one beep is the whole answer.
    Fncts::DrapMenu = false; // a generation runs
    quitItem()->trigger();
    letTimersRun();
    EXPECT_EQ(system.beeps.size(), 1);
    EXPECT_EQ(questionsAsked(), 0);
    EXPECT_TRUE(exitCodes.isEmpty());
    EXPECT_FALSE(app().quitRequested());
    for (QWidget* w : mains())
        EXPECT_TRUE(w->isVisible());
}

TEST_F(WinMainQuitTest, ShiftOnlyHidesThePaletteFromItsCloseBoxNotDuringAQuit)
{
    WinMain& m = WinMain::instance();
    showMainWindows();
    {
        // Shift stays down for both halves. The close box only hides the palette, while the quit
        // chosen from the menu must still run to its end.
        ShiftDown shift(&m);
        EXPECT_FALSE(m.close());
        EXPECT_FALSE(m.isVisible());
        EXPECT_FALSE(app().DrapOkQuit);

        // The first half hid the palette, so it is shown again for the quit to have a visible
        // window to close.
        m.show();
        quitItem()->trigger();
        letTimersRun();
    }
    EXPECT_EQ(exitCodes, QList<int>({0}));
}

TEST_F(WinMainQuitTest, ThePaletteClosedAfterTheSequenceRanIsReportedAndCloses)
{
    WinMain& m = WinMain::instance();
    m.show();
    // Stands in for a sequence that has already run. The palette then accepts the close at once,
    // where it would normally refuse and wait for the quit timer.
    app().DrapOkQuit = true;
    EXPECT_TRUE(m.close());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), "Error ! Please contact the authors.\nThe application should be quitting!");
}

TEST_F(WinMainQuitTest, StopKeys)
{
    FakeSystem system(1000, 1);
    WinMain& m = WinMain::instance();

    // During a generation only Esc acts, once, with Zoum.
    app().GalEnCours = true;
    Fncts::ArretUrg = false;
    // An emptied throttle starts its sound count from zero, so the 1 expected below can only come
    // from this Esc.
    Fncts::playTThrottle() = {};
    // The key is reported as handled even though it is ignored, so true says nothing about whether
    // a stop was requested.
    EXPECT_TRUE(m.Event_KeyDown(" "));
    EXPECT_FALSE(Fncts::ArretUrg);
    EXPECT_TRUE(m.Event_KeyDown(QString(QChar(27))));
    EXPECT_TRUE(Fncts::ArretUrg);
    EXPECT_EQ(Fncts::playTThrottle().iNbrSon, 1) << "Zoum was played";
    EXPECT_TRUE(m.Event_KeyDown(QString(QChar(27))));
    EXPECT_EQ(Fncts::playTThrottle().iNbrSon, 1) << "a second Esc does nothing";
    app().GalEnCours = false;

    // Otherwise a held stop key raises the request and any other key clears it.
    m.show();
    // These keys go through the window's real event path and not straight to the handler. The
    // window has to be shown first, because windowHandle() is null until the native window exists.
    QTest::keyPress(m.windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(Fncts::ArretUrg);
    QTest::keyRelease(m.windowHandle(), Qt::Key_Space);
    QTest::keyClick(m.windowHandle(), Qt::Key_A);
    EXPECT_FALSE(Fncts::ArretUrg);
    // Tab raises it too and is left to the focus move.
    EXPECT_FALSE(m.Event_KeyDown(QString(QChar(9))));
    EXPECT_TRUE(m.Event_KeyDown("a"));
}

TEST_F(WinMainQuitTest, AKeyViewerOpenAtTheQuitIsClosedAndRememberedAsOpen)
{
    showMainWindows();
    // A marker position, so that any other value after the quit shows that the closing stored the
    // window's place.
    app().WinKeyC = {-1, -1};
    WinKey::instance().show();
    ASSERT_TRUE(app().WKeyAff);
    quitItem()->trigger();
    letTimersRun();
    EXPECT_EQ(exitCodes, QList<int>({0}));
    EXPECT_TRUE(app().WKeyAff) << "it reopens at the next launch";
    EXPECT_NE(app().WinKeyC, (std::array<qint16, 2>{-1, -1})) << "its place was stored";
    // Searching the top-level widgets covers both outcomes, a key viewer that was destroyed and
    // one that was merely hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<WinKey*>(w) && w->isVisible());
    app().WKeyAff = false;
}

TEST_F(WinMainQuitTest, TheViewersCloseBoxAsksOnceAndItsQuitButtonEndsTheProgram)
{
    showMainWindows();
    unsavedCapture();
    WinCapt& capt = WinCapt::instance();
    TestDialogs::current().messageAnswers = {MessageAnswer::Action};
    // The viewer's own close asks at once, without waiting for the timers, and its return value
    // carries the answer: false for staying, true for quitting.
    EXPECT_FALSE(capt.close());
    EXPECT_TRUE(capt.isVisible());
    EXPECT_EQ(current(), "WinCapt");

    TestDialogs::current().messageAnswers = {MessageAnswer::Cancel};
    EXPECT_TRUE(capt.close());
    letTimersRun();
    // One question for each close makes 2. A third would mean that the palette's sequence had
    // asked again about a capture the user had already given up.
    EXPECT_EQ(questionsAsked(), 2) << "the palette's sequence does not ask again";
    EXPECT_EQ(exitCodes, QList<int>({0}));
}
