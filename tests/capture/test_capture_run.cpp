// The road of a capture with a stand-in helper: the request, the command and
// the intake, and the capture folder's check.
#include "capture/capture_fixture.h"

#include "appcore/menu_items.h"
#include "mainwin/win_transp.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_text_pieces.h"
#include "shared/widgets/segmented_button.h"
#include "support/log_capture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QTimer>
#include <QLabel>
#include <QTest>

namespace {

// Counts the paint events a widget gets while it lives.
class PaintCounter : public QObject {
public:
    // The counter filters the widget's events and takes itself off again in its destructor, so the
    // widget must outlive it.
    explicit PaintCounter(QWidget& widget) : m_widget(widget) { m_widget.installEventFilter(this); }
    ~PaintCounter() override { m_widget.removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget; true would swallow it, and the widget would
        // not be painted.
        return false;
    }

private:
    QWidget& m_widget;
};

void tick(QCheckBox* box, bool on) { box->setChecked(on); }

// Alt and Ctrl held on the keyboard while the object lives.
class KeysDown {
public:
    // The keys go to a window of their own, so that no window of the program receives them. The
    // modifiers sent with the press stay in Qt's application-wide keyboard state, where code that
    // asks for them finds them.
    explicit KeysDown(Qt::KeyboardModifiers mods) : m_window(new QWindow)
    {
        m_window->show();
        QTest::keyPress(m_window.get(), Qt::Key_Control, mods);
    }
    // The release carries no modifiers, which clears that state; without it later tests would
    // still see the keys as held.
    ~KeysDown() { QTest::keyRelease(m_window.get(), Qt::Key_Control, Qt::NoModifier); }

private:
    std::unique_ptr<QWindow> m_window;
};

} // namespace

class CaptureRunTest : public StandInCaptureFixture {
protected:
    // The state a finished run must leave behind, whether it succeeded, was cancelled or failed:
    // the hand-over block idle, the menus back, and the viewer visible and current.
    void expectIdle()
    {
        EXPECT_EQ(app().ThrPt1.load(), "");
        EXPECT_EQ(app().ThrPt2.load(), "");
        EXPECT_EQ(app().ThrPt3.load(), "");
        EXPECT_EQ(app().ThrPn1, -1);
        EXPECT_FALSE(app().ThrPd1 || app().ThrPd2 || app().ThrPd3);
        EXPECT_TRUE(app().ThrPf1.isNil());
        EXPECT_TRUE(Fncts::DrapMenu);
        EXPECT_TRUE(capt().isVisible());
        EXPECT_EQ(current(), "WinCapt");
    }
    // The request went no further than its questions.
    void expectNothingStarted()
    {
        // With the stage timer off and no stage marker in the block, no later step can follow.
        EXPECT_FALSE(WinMain::instance().TimerAct->isActive());
        EXPECT_EQ(app().ThrPt1.load(), "");
        EXPECT_TRUE(Fncts::DrapMenu);
    }
};

TEST_F(CaptureRunTest, EveryModeGivesTheHelperItsLettersAndThePathAsOneArgument)
{
    WinPref& p = WinPref::instance();
    // A delay other than 0 is chosen, so that the delayed modes can be told from the rest by
    // ThrPn1 further down.
    p.PopMenuDelaiAvCapt->setCurrentText("3");
    // The one box value drives both the shadow and the pointer setting, and each mode heeds the
    // one that concerns it: true gives "-iow" for the window and "-C" for the screen. The marker
    // is the stage expected after the second step, which differs for the delayed modes.
    struct Case { QAction* (*item)(); bool box; bool sound; QStringList letters; const char* marker; };
    const Case cases[] = {
        {CaptSelect, false, true, {"-s"}, "FinCdeShellSCapt"},
        {CaptFenetr, false, false, {"-iwx"}, "FinCdeShellSCapt"},
        {CaptFenetr, true, true, {"-iow"}, "FinCdeShellSCapt"},
        {CaptWinTransp, false, true, {}, "FinCdeShellSCapt"},
        {CaptTtEcr, false, false, {"-x"}, "FinCdeShellSCapt"},
        {CaptTtEcr, true, true, {"-C"}, "FinCdeShellSCapt"},
        {CaptTtEcrDiff, false, true, {}, "BeepCdeShellSCapt"},
        {CaptTtEcrDiff, true, false, {"-Cx"}, "BeepCdeShellSCapt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item()->objectName().toStdString() + " " + c.letters.join(' ').toStdString());
        tick(p.CheckBoxCaptPasOmbre, c.box);
        tick(p.CheckBoxCaptCurseur, c.box);
        tick(p.CheckBoxCaptSon, c.sound);
        Fncts::DrapMenu = true;
        // The veil is shown before each case, so its disappearance is tested for the modes that
        // don't capture it as well.
        WinTransp::instance().show();
        app().Event_MenuBarSelected();
        c.item()->trigger();
        EXPECT_FALSE(Fncts::DrapMenu);
        EXPECT_FALSE(WinTransp::instance().isVisible());
        EXPECT_FALSE(WinMain::instance().veilSegmentSelected());
        EXPECT_EQ(app().ThrPt1.load(), "MilieuCdeShellSCapt");
        EXPECT_EQ(app().ThrPd1, c.item == CaptWinTransp);
        EXPECT_EQ(WinMain::instance().TimerAct->interval(), 100);
        // The second step is called directly instead of waiting for the timer; no events are
        // processed in between, so the timer can't run it as well.
        app().CmdShellCaptEcrB();
        EXPECT_EQ(app().ThrPt1.load(), c.marker);
        EXPECT_EQ(app().ThrPn1, c.item == CaptTtEcrDiff ? 3 : 0);
        const QString option = c.letters.isEmpty() ? QString() : " " + c.letters.first();
        // This is the shell form of the command. Inside single quotes an apostrophe has to close
        // the quotes, stand escaped and open them again, so 09'05 is written 09'\''05.
        EXPECT_EQ(app().ThrPt2.load(), "screencapture" + option + " '" + captureFile().replace("'", "'\\''") + "'");
        EXPECT_EQ(capt().TxtFieldNomSauv->text(), "Capt_2025-03-07_09'05'41");
        runHelper();
        // The helper itself gets the plain path, without any of that quoting, as its last
        // argument.
        EXPECT_EQ(helperArguments(), c.letters + QStringList{captureFile()});
        // The script copies a picture of 40 by 30, yet the veil mode must end with one of the
        // veil's own size.
        EXPECT_EQ(capt().ImgCapt.size(), c.item == CaptWinTransp ? WinTransp::instance().size() : QSize(40, 30));
        EXPECT_TRUE(capt().DrapSauverImg);
        EXPECT_FALSE(QFile::exists(captureFile())) << "loaded, then deleted";
        expectIdle();
        // The new picture counts as unsaved, and the next request would stop to ask about it if
        // the flag stayed raised.
        capt().DrapSauverImg = false;
    }
    // The capture folder's name contains $(touch x). Had a shell run it, a file x would now be in
    // the working directory or the test folder.
    EXPECT_FALSE(QFile::exists("x"));
    EXPECT_FALSE(QFile::exists(tree.path("x")));
    EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(CaptureRunTest, TheStageTimerCarriesACaptureToTheViewer)
{
    Fncts::DrapMenu = true;
    app().Event_MenuBarSelected();
    CaptTtEcr()->trigger();
    // From here the timer runs the stages by itself while the wait processes events. The request
    // lowers DrapMenu and the end of the run raises it, so the flag tells when the capture is
    // over.
    QTRY_VERIFY_WITH_TIMEOUT(Fncts::DrapMenu, 3000);
    EXPECT_EQ(capt().ImgCapt.size(), QSize(40, 30));
    expectIdle();
}

TEST_F(CaptureRunTest, ACancelledOrFailedCaptureLoadsNothing)
{
    EnvVar cancelled{"STANDIN_EXIT", "1"};
    // The order matters: the pass that leaves a file comes last, because that file would push the
    // next capture on to the name with an "a".
    for (const bool leavesFile : {false, true}) {
        // An empty value makes the script skip its copy. In the second pass it writes the picture
        // and still ends with 1, so the exit code decides and not the presence of a file.
        EnvVar writes{"STANDIN_PICTURE", leavesFile ? picture : QString()};
        runSteps("s");
        EXPECT_TRUE(capt().ImgCapt.isNull());
        EXPECT_FALSE(capt().DrapSauverImg);
        EXPECT_EQ(QFile::exists(captureFile()), leavesFile) << "a file after a failure is neither loaded nor deleted";
        EXPECT_EQ(capt().TxtFieldNomSauv->text(), "Capt_2025-03-07_09'05'41");
        expectIdle();
    }
}

TEST_F(CaptureRunTest, AFailedCaptureSaysTheHelpersReasonAndKeepsThePicture)
{
    // The size differs from the 40 by 30 of the test picture, so the check below can tell that the
    // old picture stayed.
    showPicture(gradient(20, 10));
    EnvVar failed{"STANDIN_EXIT", "3"};
    EnvVar none{"STANDIN_PICTURE", QString()};
    EnvVar says{"STANDIN_SAYS", "helper.sh: cannot create /x/c.png: Permission denied"};
    runSteps("");
    ASSERT_EQ(TestDialogs::current().messageRequests.size(), 1);
    const MessageRequest r = TestDialogs::current().messageRequests.first();
    EXPECT_EQ(r.message, Localisation::Txt_CaptEchouee());
    // The script's name at the start of its error line is left out, and the user reads just the
    // reason.
    EXPECT_EQ(r.explanation, "cannot create /x/c.png: Permission denied");
    EXPECT_EQ(system.beeps.size(), 1);
    EXPECT_EQ(capt().ImgCapt.size(), QSize(20, 10));
    expectIdle();

    // A cancel is the user's own: nothing is said.
    EnvVar cancelled{"STANDIN_EXIT", "1"};
    // The script still writes its line to standard error here, so the silence comes from exit code
    // 1 and not from a lack of text.
    runSteps("s");
    EXPECT_EQ(TestDialogs::current().messageRequests.size(), 1);
}

TEST_F(CaptureRunTest, AFailedCaptureIsLoggedWithItsReason)
{
    // A failure is recognised in two ways: a code such as 3 fails even though the picture was
    // written, and code 0 fails when no file is found. Code 1 is logged as a cancel.
    const struct {
        const char* exit;
        bool writes;
        const char* category;
        QString line;
    } cases[] = {
        {"3", true, "lumarind.capture", "capture failed: the capture helper ended with exit code 3"},
        {"0", false, "lumarind.capture", "capture failed: the capture helper left no file " + captureFile()},
        {"1", false, "lumarind.capture", "capture cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EnvVar exit{"STANDIN_EXIT", c.exit};
        EnvVar writes{"STANDIN_PICTURE", c.writes ? picture : QString()};
        // A new log for each case, so a line from the case before can't satisfy the check.
        LogCapture log;
        runSteps("s");
        EXPECT_TRUE(log.has(c.category, c.line)) << log.lines(c.category).join('\n').toStdString();
        // The first case leaves its file behind. If it stayed, the next capture would take the
        // name with an "a" and the logged path would not match the expected one.
        QFile::remove(captureFile());
    }
    // This helper takes the place of the fixture's, and its program doesn't exist, so the start
    // itself fails. The job logs that under its own category and the capture adds its line.
    StandInHelper missing{tree.path("no-such-helper")};
    LogCapture log;
    runSteps("s");
    EXPECT_TRUE(log.has("lumarind.jobs", tree.path("no-such-helper") + " could not start"));
    EXPECT_TRUE(log.has("lumarind.capture", "capture failed: the capture helper could not start"));
    expectIdle();
}

// The helper waits on a latch the test makes: everything below happens
// while it runs, so the event loop is not held by it.
TEST_F(CaptureRunTest, TheWindowsRepaintAndTimersFireWhileTheHelperRuns)
{
    const QString latch = tree.path("latch");
    // The script waits in a loop as long as this file is absent, which keeps the helper running
    // until the test creates it.
    EnvVar held{"STANDIN_LATCH", latch};
    QWidget& palette = WinMain::instance();
    palette.show();
    PaintCounter paints(palette);
    int fired = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++fired;
        // update() just asks for a repaint, which the event loop delivers later, so the paint
        // count rises only if the loop is really turning.
        palette.update();
    });
    ticker.start(10);
    // The steps are called one by one because runSteps would wait for the helper's end, which
    // can't come before the latch exists.
    app().CmdShellCaptEcrA("", false);
    WinMain::instance().TimerAct->stop();
    app().CmdShellCaptEcrB();
    // The timer is stopped before the last step, or it could fire during the wait below and run a
    // stage a second time.
    WinMain::instance().TimerAct->stop();
    app().CmdShellCaptEcrC();
    ASSERT_TRUE(capt().captureHelperJob->isRunning()) << "the run returned while the helper waits";
    EXPECT_FALSE(Fncts::DrapMenu) << "the menus stay down while it runs";
    QTRY_VERIFY_WITH_TIMEOUT(fired >= 3 && paints.count >= 3, 10000);
    EXPECT_TRUE(capt().captureHelperJob->isRunning()) << "timers and paints came during the helper's run";

    // Opening for writing creates the empty file, and the temporary object closes it at the end of
    // the statement. The script then leaves its loop and copies the picture.
    QFile(latch).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QTest::qWaitFor([] { return !capt().captureHelperJob->isRunning(); }, 10000));
    EXPECT_EQ(capt().ImgCapt.size(), QSize(40, 30));
    expectIdle();
}

TEST_F(CaptureRunTest, AltAndCtrlKeepTheFileAndTheNextCaptureTakesTheNextLetter)
{
    {
        KeysDown both(Qt::AltModifier | Qt::ControlModifier);
        runSteps("");
        // With the flag still raised the second capture would stop at the question about the
        // unsaved picture.
        capt().DrapSauverImg = false; // saved meanwhile
        runSteps("");
        capt().DrapSauverImg = false;
    }
    // The first run left its file under the plain name, so the second found that name taken and
    // used the letter a.
    EXPECT_TRUE(QFile::exists(captureFile()));
    EXPECT_TRUE(QFile::exists(captureFile("a")));
    EXPECT_EQ(capt().ImgCapt.size(), QSize(40, 30));
    // Either key alone must not keep the file, so ThrPd2 stays down. Two files are there by now,
    // and the free name is therefore the one with b.
    for (const Qt::KeyboardModifiers one : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        KeysDown held(one);
        app().CmdShellCaptEcrA("", false);
        EXPECT_FALSE(app().ThrPd2);
        // After the first step ThrPt2 holds the bare name; the second step replaces it with the
        // whole command.
        EXPECT_EQ(app().ThrPt2.load(), "Capt_2025-03-07_09'05'41b");
        // The second and third steps are not run here, so the request is taken back before the
        // next key is tried.
        app().resetHandOver(true);
    }
}

TEST_F(CaptureRunTest, AnUnsavedPictureIsAskedAboutAndCancelChangesNothing)
{
    capt().DrapSauverImg = true;
    WinTransp::instance().show();
    // No answer is queued, and the question then counts as cancelled: the request ends before the
    // veil is hidden or a stage is set.
    app().CmdShellCaptEcrA("s", false);
    ASSERT_EQ(TestDialogs::current().messageRequests.size(), 1);
    const MessageRequest r = TestDialogs::current().messageRequests.first();
    EXPECT_EQ(r.message, Localisation::Txt_ImgNonSauv());
    EXPECT_EQ(r.actionCaption, Localisation::Btn_Remplacer());
    EXPECT_EQ(r.cancelCaption, Localisation::Btn_Annuler());
    EXPECT_EQ(system.beeps.size(), 1);
    expectNothingStarted();
    EXPECT_TRUE(WinTransp::instance().isVisible());
    EXPECT_TRUE(capt().DrapSauverImg);

    // The queued answer agrees to the replacement, so the same request now goes on to its first
    // stage and hides the veil.
    TestDialogs::current().messageAnswers << MessageAnswer::Action;
    app().CmdShellCaptEcrA("s", false);
    EXPECT_EQ(app().ThrPt1.load(), "MilieuCdeShellSCapt");
    EXPECT_FALSE(WinTransp::instance().isVisible());
}

TEST_F(CaptureRunTest, WhenAllNamesAreTakenThePlainOneMayBeReplaced)
{
    const QString base = "Capt_2025-03-07_09'05'41";
    // tree.file takes a path relative to the test tree, so the folder's relative path is put in
    // front of the file's name.
    tree.file(QDir(folder).relativeFilePath(captureFile()).prepend(QDir(tree.path()).relativeFilePath(folder) + '/'), "old");
    // Together with the plain name this takes every name the search can offer, so the request has
    // to ask.
    for (const QChar letter : QStringLiteral("abcdefghijklmnopqrstuvwxyz"))
        QFile(picture).copy(captureFile(letter));
    const QStringList before = tree.listing();

    app().CmdShellCaptEcrA("", false);
    ASSERT_EQ(TestDialogs::current().messageRequests.size(), 1);
    EXPECT_EQ(TestDialogs::current().messageRequests.first().message,
              "Un fichier nommé “" + base + "” existe déjà, souhaitez-vous le remplacer ?");
    expectNothingStarted();
    // The listing was made before the question, so a cancel is shown to have neither deleted nor
    // added an entry.
    EXPECT_EQ(tree.listing(), before);

    TestDialogs::current().messageAnswers << MessageAnswer::Action;
    app().CmdShellCaptEcrA("", false);
    // On agreement the old file is deleted in the first step, before the helper runs, and the
    // plain name is handed over.
    EXPECT_FALSE(QFile::exists(captureFile()));
    EXPECT_EQ(app().ThrPt2.load(), base);
}

TEST_F(CaptureRunTest, AFolderUnderThePlainNameIsNeverDeleted)
{
    // Putting a file below the capture's path turns that path into a folder, which takes the name
    // just as a file would.
    tree.file(QDir(tree.path()).relativeFilePath(captureFile()) + "/inside");
    for (const QChar letter : QStringLiteral("abcdefghijklmnopqrstuvwxyz"))
        QFile(picture).copy(captureFile(letter));
    // Two dialogs come up: the question whether to replace, and the notice that it can't be done.
    // Agreeing to the first must not remove the folder or what is in it.
    TestDialogs::current().messageAnswers << MessageAnswer::Action << MessageAnswer::Action;
    app().CmdShellCaptEcrA("", false);
    ASSERT_EQ(TestDialogs::current().messageRequests.size(), 2);
    const MessageRequest r = TestDialogs::current().messageRequests.last();
    EXPECT_EQ(r.message, Localisation::Txt_Rempl_Imposs());
    EXPECT_EQ(r.icon, MessageIcon::Caution);
    EXPECT_TRUE(r.cancelCaption.isEmpty());
    EXPECT_TRUE(QFile::exists(captureFile() + "/inside"));
    expectNothingStarted();
}

TEST_F(CaptureRunTest, AnUnreadableCaptureIsNoUnsavedPictureAndStays)
{
    // The helper script copies this file, so it ends with success and leaves a .png that can't be
    // read as a picture.
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    capt().DrapSauverImg = true;
    TestDialogs::current().messageAnswers << MessageAnswer::Action; // replace the unsaved one
    runSteps("");
    EXPECT_TRUE(capt().ImgCapt.isNull());
    // The flag was raised for the earlier picture, which the user agreed to give up. Nothing was
    // loaded in its place, so nothing is left to save.
    EXPECT_FALSE(capt().DrapSauverImg);
    // A capture that loads is deleted from the folder afterwards; one that can't be read stays,
    // and the message names it.
    EXPECT_TRUE(QFile::exists(captureFile()));
    EXPECT_EQ(TestDialogs::current().messageRequests.last().message,
              Fncts::filledText(Localisation::Txt_ImgIllisible(), "Capt_2025-03-07_09'05'41.png"));
    expectIdle();
}

// Without a usable capture folder the desktop, else the pictures, else the
// home folder serves; only a home that cannot be used is an error.
TEST_F(CaptureRunTest, TheCaptureFolderFallsBackToTheDesktopThenThePicturesThenTheHome)
{
    QLabel* label = WinPref::instance().StTextCaptDossPath;
    const QString pictures = tree.path("home/Pictures");
    const QString homeFolder = tree.path("home");
    struct Case { bool folderThere; bool desktopThere; bool picturesThere; bool warn; QString expected; };
    // The first case asks for a warning but gets none, because the chosen folder exists. In the
    // third the desktop is taken silently, and in the fourth the pictures folder serves because
    // the desktop is missing.
    for (const Case& c : {Case{true, true, true, true, folder}, Case{false, true, true, true, desktop},
                          Case{false, true, false, false, desktop}, Case{false, false, true, true, pictures},
                          Case{false, false, false, true, homeFolder}, Case{false, false, false, false, homeFolder}}) {
        SCOPED_TRACE(testing::Message() << c.folderThere << c.desktopThere << c.picturesThere << c.warn);
        TestDialogs::current().clear();
        system.beeps.clear();
        // The folders are made or removed for each case, since they would otherwise stay as the
        // case before left them.
        for (const auto& [path, there] : {std::pair{desktop, c.desktopThere}, std::pair{pictures, c.picturesThere}})
            there ? (void)QDir().mkpath(path) : (void)QDir(path).removeRecursively();
        app().DossImg = FolderItem(c.folderThere ? folder : tree.path("gone"));
        app().VrifDossImg(c.warn);
        const bool warned = c.warn && !c.folderThere;
        EXPECT_EQ(system.beeps.size(), warned ? 1 : 0);
        ASSERT_EQ(TestDialogs::current().messageRequests.size(), warned ? 1 : 0);
        if (warned) {
            const auto& request = TestDialogs::current().messageRequests.first();
            // Falling back to the desktop has a message of its own without an explanation; for the
            // other folders the explanation gives the path now in use.
            const bool onDesktop = c.expected == desktop;
            EXPECT_EQ(request.message, onDesktop ? Localisation::Txt_DossImgPb() : Localisation::Txt_DossImgPbAutre());
            EXPECT_EQ(request.explanation, onDesktop ? QString() : c.expected);
        }
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(app().DossImg.path(), c.expected);
        EXPECT_EQ(label->text(), c.expected); // the native path
    }

    // A home path that doesn't exist leaves no folder to fall back on.
    EnvVar noHome{"HOME", tree.path("no home")};
    app().DossImg = FolderItem(tree.path("gone"));
    system.beeps.clear();
    app().VrifDossImg(true);
    // Three beeps mark this error, where a successful fallback with a warning gives one. The
    // folder becomes nil and the label shows its waiting text.
    EXPECT_EQ(system.beeps.size(), 3);
    EXPECT_TRUE(app().DossImg.isNil());
    EXPECT_EQ(label->text(), Localisation::Txt_Attente());
    // value(0) gives an empty string when there is no message, so the comparison fails cleanly
    // instead of reading past the list.
    EXPECT_EQ(messages().value(0), "Error ! Please contact the authors.\n"
                                   "VrifDossImg, unable to set the default folder for Capture to folder “Desktop” !");
    // Without a capture folder a request ends without a further word.
    app().CmdShellCaptEcrA("", false);
    expectNothingStarted();
}
