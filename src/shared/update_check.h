#pragma once
// The update check: the request for the maker's version notice, the reading
// of the notice (its format is described in docs/update-notice.md) and the
// dialogs that report the outcome. The request and its answer belong to the
// main window (WinMain::URLCnctVerMaJ); what needs no window lives here.

#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <optional>

namespace UpdateCheck {

inline constexpr int kTimeoutMs = 10000;
// A notice is a few hundred bytes: a longer answer is not one, and reading
// it on would let a server fill the memory.
inline constexpr qint64 kMaxNoticeBytes = 64 * 1024;
// The answer's head (status line and header lines) is bounded the same way:
// a real server's is well under a kilobyte.
inline constexpr qint64 kMaxHeadBytes = 16 * 1024;

// The notice's address on the maker's site.
QUrl noticeUrl();

// The GET request of the notice: HTTPS with the server's certificate checked,
// no redirect followed, given up after `timeoutMs` without data. The sender
// also gives the whole check `timeoutMs`, so that a server that drips its
// answer cannot hold it open.
QNetworkRequest noticeRequest(int timeoutMs = kTimeoutMs);

// The TLS settings of the request: the system's certificate authorities
// unless a test gives its own; std::nullopt goes back to the system's.
void setTlsConfiguration(std::optional<QSslConfiguration> config);

struct VersionNotice {
    QString version;
    QUrl download; // the download page
    QUrl history;  // the version-history page
    QString notes; // release notes, plain text, lines joined by line feeds
};

// The body of an answer as the notice's text, cleaned of invalid bytes. A
// leading byte-order mark is kept (as U+FEFF), so that the first line is not
// the magic line and the notice reads as none.
QString noticeText(const QByteArray& body);

// Reads the body of a notice; std::nullopt when it is not a valid notice.
std::optional<VersionNotice> parseNotice(const QString& body);

// -1, 0 or 1 as version `a` is older than, the same as or newer than `b`;
// std::nullopt when either is not a version of the notice's form.
std::optional<int> compareVersions(const QString& a, const QString& b);

enum class Outcome { NewVersion, UpToDate, Invalid };

// What the main window stored for a check (the notice's address, a line feed
// and the body, or an error number and its message) says about `appVersion`.
// `notice` receives the notice when it is valid.
Outcome evaluate(const QString& stored, const QString& appVersion, VersionNotice* notice);

} // namespace UpdateCheck

namespace Fncts {

// The localised texts of the update check's dialogs.
struct VerMaJTexts {
    QString nouv;     // a new version is available
    QString aJour;    // this version is up to date
    QString impo;     // the check is not possible now
    QString siteWeb;  // button: the download page
    QString historic; // button: the version history
    QString fermer;   // button: close
    QString ok;       // button: OK
};

// Handles the stored answer of an update check. While the UI is busy it does
// nothing and returns true: call again later. Otherwise it takes the answer
// (Fncts::TexteVerMaJ is emptied), keeps the UI-free flag down while its
// dialogs run, and returns false. A new version is always announced (after a
// beep in silent mode); the other outcomes only while Fncts::AlertVerAjour is
// true, which it sets true again at the end.
bool VrfVerMaJ(QString stored, const QString& appVersion, const VerMaJTexts& texts);

} // namespace Fncts
