/*
 * Checks the update check without a network: notice texts go straight into UpdateCheck's parser,
 * version comparison and verdict, then through Fncts::VrfVerMaJ, which turns a verdict into a
 * dialog. The later tests share Fncts' global flags and pending text, so a fixture sets them
 * before each test and resets them afterwards. Dialogs, beeps and opened pages are recorded by
 * fakes and compared with what was expected; the last test lets a real message box come up and
 * looks at its widgets.
 */
#include "shared/update_check.h"
#include "shared/fncts_state.h"
#include "shared/maker_site.h"
#include "support/fake_system.h"
#include "support/qt_dialog_runner.h"
#include "support/recording_viewer.h"
#include "support/test_dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSslSocket>
#include <gtest/gtest.h>

using UpdateCheck::Outcome;

namespace {

const QString kNotice = QStringLiteral("Lumarind version notice\n"
                                       "version: 1.6.0\n"
                                       "download: https://lumarind.example.org/Kwelt/Lumarind.html\n"
                                       "history: https://lumarind.example.org/Kwelt/Lumarind_Historique.html\n"
                                       "notes: Une fenêtre de plus.\n"
                                       "notes: <b>Corrections</b>.\n");

// Builds an answer in the form evaluate and VrfVerMaJ take it: the address it came from on the
// first line, the body from the second line on.
QString stored(const QString& body) { return UpdateCheck::noticeUrl().toString() + "\n" + body; }

// Each text is different, so a dialog's message or caption shows by itself which entry was used.
const Fncts::VerMaJTexts kTexts{"NEW", "UP TO DATE", "IMPOSSIBLE", "Site", "History", "Close", "OK"};

} // namespace

TEST(VersionNotice, AValidNoticeGivesItsFields)
{
    const auto notice = UpdateCheck::parseNotice(kNotice);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->version, "1.6.0");
    EXPECT_EQ(notice->download, QUrl("https://lumarind.example.org/Kwelt/Lumarind.html"));
    EXPECT_EQ(notice->history, QUrl("https://lumarind.example.org/Kwelt/Lumarind_Historique.html"));
    EXPECT_EQ(notice->notes, QString::fromUtf8("Une fenêtre de plus.\n<b>Corrections</b>."));

    // Line ends of either kind, blank lines, spaces round values, fields of
    // later versions and no notes at all.
    const auto loose = UpdateCheck::parseNotice("Lumarind version notice\r\n\r\nhistory:https://h.example/h\r\n"
                                                "size: 12\r\nversion:   2.0  \r\ndownload: https://h.example/d");
    // The history field comes first here and the last line has no line end, so neither the order
    // of the fields nor a closing newline matters. The unknown "size" field is skipped rather than
    // refused.
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->version, "2.0");
    EXPECT_EQ(loose->download, QUrl("https://h.example/d"));
    EXPECT_EQ(loose->notes, "");
}

TEST(VersionNotice, AnythingElseIsNoNotice)
{
    const QString head = "Lumarind version notice\n";
    const QString pages = "download: https://h.example/d\nhistory: https://h.example/h\n";
    const QString bodies[] = {
        "",
        "<html><body><h1>404 Not Found</h1></body></html>",
        "lumarind version notice\nversion: 1.6.0\n" + pages, // the first line exactly
        head + pages,                                        // no version
        head + "version: 1.6.0\ndownload: https://h.example/d\n",
        head + "version: 1.6\nversion: 1.7\n" + pages,
        head + "version: 1.6.0\ndownload: https://h.example/d\ndownload: https://h.example/e\nhistory: https://h.example/h\n",
        head + "version: 1\n" + pages,
        head + "version: 1.6.0.1\n" + pages,
        head + "version: 1.6-beta\n" + pages,
        head + "version: 12345.0\n" + pages,
        head + "version: v1.6\n" + pages,
        head + "version: 1.6.0\n" + pages + "just a line\n",
        head + "Version: 1.6.0\n" + pages,
        head + "version: 1.6.0\ndownload: http://h.example/d\nhistory: https://h.example/h\n",
        head + "version: 1.6.0\ndownload: file:///usr/bin/xterm\nhistory: https://h.example/h\n",
        head + "version: 1.6.0\ndownload: javascript:alert(1)\nhistory: https://h.example/h\n",
        head + "version: 1.6.0\ndownload: https:///nohost\nhistory: https://h.example/h\n",
    };
    for (const QString& body : bodies)
        EXPECT_FALSE(UpdateCheck::parseNotice(body)) << body.toStdString();
}

TEST(VersionNotice, VersionsCompareNumerically)
{
    struct Case { const char* a; const char* b; int order; };
    // A missing part counts as zero, so 1.5 equals 1.5.0. Parts compare as numbers: as text, "10"
    // would sort before "9" and 1.5.10 would look older than 1.5.9.
    const Case cases[] = {{"1.5.3", "1.5.3", 0}, {"1.5", "1.5.0", 0},   {"1.5.10", "1.5.9", 1},
                          {"1.6", "1.5.3", 1},   {"1.4.9", "1.5.3", -1}, {"2.0.0", "10.0", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(UpdateCheck::compareVersions(c.a, c.b), c.order) << c.a << " " << c.b;
    // Text that is no version gives an empty result, which differs from 0 for equal versions.
    EXPECT_FALSE(UpdateCheck::compareVersions("1.5.3", "abc"));
}

TEST(VersionNotice, WhatAStoredAnswerSays)
{
    UpdateCheck::VersionNotice notice;
    EXPECT_EQ(UpdateCheck::evaluate(stored(kNotice), "1.5.3", &notice), Outcome::NewVersion);
    EXPECT_EQ(notice.version, "1.6.0");
    EXPECT_EQ(UpdateCheck::evaluate(stored(kNotice), "1.6.0", &notice), Outcome::UpToDate);
    // A running version newer than the published one, 1.7 against 1.6.0, is also up to date;
    // nobody is offered a step back.
    EXPECT_EQ(UpdateCheck::evaluate(stored(kNotice), "1.7", &notice), Outcome::UpToDate);
    // The first line is where the answer came from, never part of the notice.
    EXPECT_EQ(UpdateCheck::evaluate(kNotice, "1.5.3", &notice), Outcome::Invalid);
    EXPECT_EQ(UpdateCheck::evaluate("99 Host 127.0.0.1 not found", "1.5.3", &notice), Outcome::Invalid);
    // The address line alone, with an empty body after it, holds no notice.
    EXPECT_EQ(UpdateCheck::evaluate(stored(""), "1.5.3", &notice), Outcome::Invalid);
}

TEST(VersionNotice, TheRequestIsCheckedHttpsWithoutRedirectsAndTenSecondsAtMost)
{
    const QNetworkRequest r = UpdateCheck::noticeRequest();
    EXPECT_EQ(r.url(), QUrl(QStringLiteral("https://") + MakerSite::kDefaultHost + "/Kwelt/NtVers/Lumarind_V.txt"));
    EXPECT_EQ(r.transferTimeout(), 10000);
    // Under the manual policy Qt hands a redirection back instead of following it.
    EXPECT_EQ(r.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              int(QNetworkRequest::ManualRedirectPolicy));
    EXPECT_EQ(r.sslConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);
    EXPECT_EQ(r.sslConfiguration().caCertificates(), QSslConfiguration::defaultConfiguration().caCertificates());
    // The argument replaces the ten-second default and is in milliseconds.
    EXPECT_EQ(UpdateCheck::noticeRequest(250).transferTimeout(), 250);
}

class VrfVerMaJTest : public ::testing::Test {
protected:
    // DrapMenu has to be up, because VrfVerMaJ puts the answer off while it is down. The pending
    // text starts non-empty so that the tests can tell whether it was cleared or kept.
    void SetUp() override
    {
        Fncts::DrapMenu = true;
        Fncts::AlertVerAjour = true;
        Fncts::TexteVerMaJ = "waiting";
    }
    void TearDown() override { Fncts::resetState(); }
    // Returns the recorder's own list by reference, so clearing it here makes the next count start
    // at zero.
    static QList<MessageRequest>& shown() { return TestDialogs::current().messageRequests; }
    FakeSystem system{1000, 1};
    RecordingViewer viewer;
};

TEST_F(VrfVerMaJTest, EachOutcomeInReportingAndSilentMode)
{
    struct Case { QString stored; bool silent; QString message; int beeps; };
    // A new version is announced in both modes, with a beep only in the silent one; the other two
    // outcomes stay quiet when silent. Replacing 1.6.0 by 1.5.3 touches only the version line, and
    // works on the copy that stored() returns.
    const Case cases[] = {
        {stored(kNotice), false, "NEW", 0},     {stored(kNotice), true, "NEW", 1},
        {stored(kNotice).replace("1.6.0", "1.5.3"), false, "UP TO DATE", 0},
        {stored(kNotice).replace("1.6.0", "1.5.3"), true, "", 0},
        {stored("garbage"), false, "IMPOSSIBLE", 0}, {stored("garbage"), true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + (c.silent ? " silent" : " reporting"));
        shown().clear();
        system.beeps.clear();
        // Set again for each case, since VrfVerMaJ puts the flag back up every time.
        Fncts::AlertVerAjour = !c.silent;
        Fncts::TexteVerMaJ = "waiting";
        // False means the answer has been dealt with; true would ask the caller to come back later
        // with the same one.
        EXPECT_FALSE(Fncts::VrfVerMaJ(c.stored, "1.5.3", kTexts));
        EXPECT_EQ(system.beeps.size(), c.beeps);
        // Must be an ASSERT: with an empty list, reading element 0 below would be out of bounds.
        ASSERT_EQ(shown().size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown()[0].message, c.message);
        }
        EXPECT_TRUE(Fncts::AlertVerAjour) << "every later check reports";
        EXPECT_TRUE(Fncts::TexteVerMaJ.isEmpty());
        EXPECT_TRUE(Fncts::DrapMenu);
    }
}

TEST_F(VrfVerMaJTest, TheNewVersionDialogOpensTheDownloadOrHistoryPage)
{
    Fncts::VrfVerMaJ(stored(kNotice), "1.5.3", kTexts);
    ASSERT_EQ(shown().size(), 1);
    // This refers to an element inside the recorded list. Read it only before the next VrfVerMaJ
    // call, which adds to the list and may move its elements.
    const MessageRequest& r = shown()[0];
    EXPECT_EQ(r.explanation, "Lumarind 1.6.0");
    EXPECT_EQ(r.notes, QString::fromUtf8("Une fenêtre de plus.\n<b>Corrections</b>."));
    EXPECT_EQ(r.actionCaption, "Site");
    EXPECT_EQ(r.cancelCaption, "Close");
    EXPECT_EQ(r.alternateCaption, "History");
    EXPECT_EQ(r.parent, nullptr);
    EXPECT_TRUE(viewer.opened.isEmpty()) << "Close opens nothing";

    // One answer is used up per dialog: the first call gets Action and opens the download page,
    // the second gets Alternate and opens the history page.
    TestDialogs::current().messageAnswers = {MessageAnswer::Action, MessageAnswer::Alternate};
    Fncts::VrfVerMaJ(stored(kNotice), "1.5.3", kTexts);
    Fncts::VrfVerMaJ(stored(kNotice), "1.5.3", kTexts);
    EXPECT_EQ(viewer.opened, QList<QUrl>({QUrl("https://lumarind.example.org/Kwelt/Lumarind.html"),
                                          QUrl("https://lumarind.example.org/Kwelt/Lumarind_Historique.html")}));

    // Up to date and impossible: one OK button.
    Fncts::VrfVerMaJ(stored("x"), "1.5.3", kTexts);
    EXPECT_EQ(shown().last().actionCaption, "OK");
    EXPECT_TRUE(shown().last().cancelCaption.isEmpty());
}

TEST_F(VrfVerMaJTest, BusyUiWaitsAndTheFlagStaysDownWhileTheDialogIsUp)
{
    Fncts::DrapMenu = false;
    EXPECT_TRUE(Fncts::VrfVerMaJ(stored(kNotice), "1.5.3", kTexts));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(Fncts::TexteVerMaJ, "waiting") << "kept for the next call";
    EXPECT_FALSE(Fncts::DrapMenu);

    // An answer arriving while the dialog is up is kept for the next call.
    Fncts::DrapMenu = true;
    // Starts as true so that the check below also fails if the hook never runs.
    bool uiFreeMeanwhile = true;
    // The hook runs in the middle of VrfVerMaJ. The text it writes survives only if VrfVerMaJ
    // empties TexteVerMaJ before showing the dialog; emptying it afterwards would lose the second
    // answer.
    TestDialogs::current().whileShown = [&] {
        uiFreeMeanwhile = Fncts::DrapMenu;
        Fncts::TexteVerMaJ = "second answer";
    };
    EXPECT_FALSE(Fncts::VrfVerMaJ(stored(kNotice), "1.5.3", kTexts));
    EXPECT_FALSE(uiFreeMeanwhile);
    EXPECT_TRUE(Fncts::DrapMenu);
    EXPECT_EQ(Fncts::TexteVerMaJ, "second answer");
}

TEST_F(VrfVerMaJTest, LongNotesScrollInAPlainTextViewThatWraps)
{
    // One line far longer than a window: laid out in a label it would stall
    // the program; the view lays out only what it shows.
    const QString line = "<i>" + QString(60000, 'n') + "</i>";
    QtRunner runner;
    QString inLabels, inView;
    bool wraps = false, readOnly = false;
    // Has to be set up before VrfVerMaJ is called, because that call returns only once the box is
    // closed, which the press at the end does.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        // Gathers the text of every label in the box, so the notes are noticed whichever label
        // they might land in.
        for (QLabel* l : box->findChildren<QLabel*>())
            inLabels += l->text();
        if (auto* view = box->findChild<QPlainTextEdit*>()) {
            inView = view->toPlainText();
            wraps = view->lineWrapMode() == QPlainTextEdit::WidgetWidth;
            readOnly = view->isReadOnly();
        }
        press(box, "Close");
    });
    Fncts::VrfVerMaJ(stored(QString(kNotice).replace("notes: <b>Corrections</b>.", "notes: " + line)), "1.5.3", kTexts);
    EXPECT_FALSE(inLabels.contains("nnnn"));
    EXPECT_TRUE(inLabels.contains("Lumarind 1.6.0"));
    // The tags come back as typed characters, which shows the notes are not read as markup.
    EXPECT_EQ(inView, QString::fromUtf8("Une fenêtre de plus.\n") + line);
    EXPECT_TRUE(wraps);
    EXPECT_TRUE(readOnly);
}
