// The whole update check, from the main window's request to the dialog,
// against a local HTTPS server.
#include "app/app_fixture.h"
#include "appcore/menu_items.h"
#include "info/https_test_server.h"
#include "info/info_menu.h"
#include "shared/update_check.h"
#include "shared/localisation.h"
#include "shared/maker_site.h"
#include "support/fake_system.h"
#include "support/recording_viewer.h"

#include <QAction>
#include <QSignalSpy>
#include <QTimer>

namespace {

const QByteArray kNewer = "Lumarind version notice\n"
                          "version: 9.0\n"
                          "download: https://lumarind.example.org/Kwelt/Lumarind.html\n"
                          "history: https://lumarind.example.org/Kwelt/Historique.html\n";
const QByteArray kSame = QByteArray(kNewer).replace("9.0", "1.5.3");

class UpdateServerTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates({HttpsTestServer::Certificate()});
        UpdateCheck::setTlsConfiguration(tls);
        Fncts::DrapMenu = true;
    }
    void TearDown() override
    {
        UpdateCheck::setTlsConfiguration(std::nullopt);
        QTimer* timer = WinMain::instance().TimerVerMaJ;
        timer->stop();
        timer->setInterval(1); // back to its design period for the next test
        AppFixture::TearDown();
    }

    // One check against `server`; the messages it showed.
    QStringList check(HttpsTestServer& server, bool silent, int timeoutMs = 5000)
    {
        MakerSite::installHost(server.host());
        Fncts::AlertVerAjour = !silent;
        TestDialogs::current().messageRequests.clear();
        WinMain& m = WinMain::instance();
        QSignalSpy handedOn(m.TimerVerMaJ, &QTimer::timeout);
        m.URLCnctVerMaJ_Send(timeoutMs);
        EXPECT_TRUE(handedOn.wait(8000)) << "no answer handed on";
        EXPECT_TRUE(Fncts::AlertVerAjour);
        EXPECT_TRUE(Fncts::TexteVerMaJ.isEmpty());
        QStringList messages;
        for (const MessageRequest& r : TestDialogs::current().messageRequests)
            messages << r.message;
        return messages;
    }

    FakeSystem system{1000, 1};
    RecordingViewer viewer;
};

} // namespace

TEST_F(UpdateServerTest, NewerAndSameVersion)
{
    HttpsTestServer newer(HttpsTestServer::Answer(200, "OK", kNewer));
    EXPECT_EQ(check(newer, false), QStringList({Localisation::Txt_Ver_Nouv()}));
    EXPECT_TRUE(system.beeps.isEmpty());
    EXPECT_EQ(check(newer, true), QStringList({Localisation::Txt_Ver_Nouv()}));
    EXPECT_EQ(system.beeps.size(), 1);
    ASSERT_EQ(newer.requests.size(), 2);
    EXPECT_TRUE(newer.requests[0].startsWith("GET /Kwelt/NtVers/Lumarind_V.txt HTTP/1.1"));

    HttpsTestServer same(HttpsTestServer::Answer(200, "OK", kSame));
    EXPECT_EQ(check(same, false), QStringList({Localisation::Txt_Ver_a_jour()}));
    EXPECT_EQ(check(same, true), QStringList());
}

TEST_F(UpdateServerTest, EveryFailureIsReportedOnlyInReportingMode)
{
    const QByteArray redirect =
        HttpsTestServer::Answer(301, "Moved Permanently", kNewer, "Location: /Kwelt/NtVers/Other.txt\r\n");
    struct Case { const char* what; QByteArray answer; int timeoutMs; };
    const Case cases[] = {
        // An error page that carries a valid notice is still an error page.
        {"404", HttpsTestServer::Answer(404, "Not Found", kNewer), 5000},
        {"garbage", HttpsTestServer::Answer(200, "OK", "<html>\x01\xff\xfe</html>"), 5000},
        {"empty", HttpsTestServer::Answer(200, "OK", ""), 5000},
        // The first line is the magic line alone, with no byte-order mark.
        {"byte-order mark", HttpsTestServer::Answer(200, "OK", "\xef\xbb\xbf" + kNewer), 5000},
        {"redirect", redirect, 5000},
        {"cut short", QByteArray(HttpsTestServer::Answer(200, "OK", kNewer)).replace("Content-Length: ", "Content-Length: 9"), 5000},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n" + kNewer, 5000},
        {"never answers", QByteArray(), 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpsTestServer server(c.answer);
        EXPECT_EQ(check(server, false, c.timeoutMs), QStringList({Localisation::Txt_Ver_MaJ_impo()}));
        EXPECT_EQ(check(server, true, c.timeoutMs), QStringList());
        EXPECT_EQ(server.requests.size(), 2) << "a redirection is not followed";
    }
    EXPECT_TRUE(system.beeps.isEmpty());
}

TEST_F(UpdateServerTest, AnOverlongOrDrippingAnswerEndsAsNoNotice)
{
    // A valid notice but for its length: no notice is that long.
    const QByteArray huge = kNewer + "notes: " + QByteArray(1024 * 1024, 'n') + "\n";
    HttpsTestServer overlong(HttpsTestServer::Answer(200, "OK", huge));
    EXPECT_EQ(check(overlong, false), QStringList({Localisation::Txt_Ver_MaJ_impo()}));

    // Data every 100 ms never trips the idle timeout; the check's own
    // deadline ends it.
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5000\r\n\r\n" + kNewer;
    HttpsTestServer dripping(head, 100);
    EXPECT_EQ(check(dripping, false, 1500), QStringList({Localisation::Txt_Ver_MaJ_impo()}));
    EXPECT_TRUE(system.beeps.isEmpty());
}

TEST_F(UpdateServerTest, AnOverlongHeadIsCutOffAsNoNotice)
{
    // A valid notice behind a megabyte of header lines: the head is read no
    // further than any real server's, and what follows is never taken.
    const auto filler = [](int count) {
        QByteArray lines;
        for (int i = 0; i < count; ++i)
            lines += "X-Filler-" + QByteArray::number(i) + ": " + QByteArray(1000, 'h') + "\r\n";
        return lines;
    };
    HttpsTestServer server(HttpsTestServer::Answer(200, "OK", kNewer, filler(1000)));
    EXPECT_EQ(check(server, false), QStringList({Localisation::Txt_Ver_MaJ_impo()}));

    // A head just under the bound is an ordinary answer, and so is a body in
    // chunks after an interim answer.
    const QByteArray chunked = "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
        + QByteArray::number(30, 16) + ";x=y\r\n" + kNewer.left(30) + "\r\n" + QByteArray::number(kNewer.size() - 30, 16)
        + "\r\n" + kNewer.mid(30) + "\r\n0\r\nX-Trailer: 1\r\n\r\n";
    HttpsTestServer inChunks(chunked);
    EXPECT_EQ(check(inChunks, false), QStringList({Localisation::Txt_Ver_Nouv()}));

    HttpsTestServer ordinary(HttpsTestServer::Answer(200, "OK", kNewer, filler(15)));
    EXPECT_EQ(check(ordinary, false), QStringList({Localisation::Txt_Ver_Nouv()}));
}

TEST_F(UpdateServerTest, AnUntrustedCertificateIsRefused)
{
    UpdateCheck::setTlsConfiguration(std::nullopt); // the system's authorities only
    HttpsTestServer server(HttpsTestServer::Answer(200, "OK", kNewer));
    EXPECT_EQ(check(server, false), QStringList({Localisation::Txt_Ver_MaJ_impo()}));
    EXPECT_GE(server.handshakes, 1);
    EXPECT_TRUE(server.requests.isEmpty()) << "nothing is sent to an unproven server";
}

TEST_F(UpdateServerTest, TheMenuCommandAsksAndABusyUiDelaysTheReport)
{
    HttpsTestServer server(HttpsTestServer::Answer(200, "OK", kSame));
    MakerSite::installHost(server.host());
    Fncts::AlertVerAjour = true;
    Info::bindMenuHandlers();
    app().Event_MenuBarSelected();
    WinMain& m = WinMain::instance();
    QSignalSpy handedOn(m.TimerVerMaJ, &QTimer::timeout);
    Fncts::DrapMenu = false; // a job runs: the item stays enabled from the last refresh
    AppleVMaJ()->trigger();
    ASSERT_TRUE(handedOn.wait(8000));
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(TestDialogs::current().messageRequests.isEmpty());
    EXPECT_TRUE(m.TimerVerMaJ->isActive());
    EXPECT_EQ(m.TimerVerMaJ->interval(), 1000);

    Fncts::DrapMenu = true;
    m.TimerVerMaJ->stop();
    m.TimerVerMaJ_Action(); // what the re-armed timer does a second later
    ASSERT_EQ(TestDialogs::current().messageRequests.size(), 1);
    EXPECT_EQ(TestDialogs::current().messageRequests[0].message, Localisation::Txt_Ver_a_jour());
}
