#include "shared/update_check.h"

#include "shared/fncts_files.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_state.h"
#include "shared/fncts_text.h"
#include "shared/maker_site.h"

#include <QRegularExpression>
#include <QSslSocket>
#include <QStringList>

#include <array>

namespace UpdateCheck {
namespace {

std::optional<QSslConfiguration> g_tls;

constexpr QStringView kMagicLine = u"Lumarind version notice";

// Two or three whole numbers of up to four digits, joined by dots.
std::optional<std::array<int, 3>> parseVersion(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{1,4}(\\.\\d{1,4}){1,2}$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    std::array<int, 3> parts{0, 0, 0};
    const QStringList fields = text.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < fields.size(); ++i)
        parts[std::size_t(i)] = fields[i].toInt();
    return parts;
}

// Only a web page of its own may be opened from a notice: an absolute HTTPS
// address, never a file, a script or another program's scheme.
std::optional<QUrl> parsePage(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

QUrl noticeUrl() { return MakerSite::url(MakerSite::kVersionNotice); }

QNetworkRequest noticeRequest(int timeoutMs)
{
    QNetworkRequest request(noticeUrl());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QSslConfiguration tls = g_tls.value_or(QSslConfiguration::defaultConfiguration());
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    return request;
}

void setTlsConfiguration(std::optional<QSslConfiguration> config) { g_tls = std::move(config); }

QString noticeText(const QByteArray& body)
{
    // QString::fromUtf8 drops the mark; the notice's format does not allow it.
    const QString text = Fncts::NettoiBadEncod(body);
    return body.startsWith("\xEF\xBB\xBF") ? QChar(0xFEFF) + text : text;
}

std::optional<VersionNotice> parseNotice(const QString& body)
{
    static const QRegularExpression field(QStringLiteral("^([a-z]+):(.*)$"));
    QStringList lines = body.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (lines.first() != kMagicLine)
        return std::nullopt;

    VersionNotice notice;
    std::optional<QString> version;
    std::optional<QUrl> download, history;
    QStringList notes;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = field.match(lines[i]);
        if (!m.hasMatch())
            return std::nullopt;
        const QString name = m.captured(1);
        const QString value = m.captured(2).trimmed();
        if (name == QLatin1String("notes")) {
            notes << value;
            continue;
        }
        // A field given twice leaves the notice ambiguous.
        if (name == QLatin1String("version")) {
            if (version || !parseVersion(value))
                return std::nullopt;
            version = value;
        } else if (name == QLatin1String("download") || name == QLatin1String("history")) {
            std::optional<QUrl>& page = name == QLatin1String("download") ? download : history;
            if (page || !(page = parsePage(value)))
                return std::nullopt;
        }
        // Other fields are for later versions of the program.
    }
    if (!version || !download || !history)
        return std::nullopt;
    return VersionNotice{*version, *download, *history, notes.join(QLatin1Char('\n'))};
}

std::optional<int> compareVersions(const QString& a, const QString& b)
{
    const auto va = parseVersion(a);
    const auto vb = parseVersion(b);
    if (!va || !vb)
        return std::nullopt;
    return *va < *vb ? -1 : (*vb < *va ? 1 : 0);
}

Outcome evaluate(const QString& stored, const QString& appVersion, VersionNotice* notice)
{
    // The first line names where the answer came from; the notice follows.
    const qsizetype lineEnd = stored.indexOf(QLatin1Char('\n'));
    if (lineEnd < 0)
        return Outcome::Invalid;
    const std::optional<VersionNotice> parsed = parseNotice(stored.mid(lineEnd + 1));
    if (!parsed)
        return Outcome::Invalid;
    const std::optional<int> order = compareVersions(parsed->version, appVersion);
    if (!order)
        return Outcome::Invalid;
    *notice = *parsed;
    return *order > 0 ? Outcome::NewVersion : Outcome::UpToDate;
}

} // namespace UpdateCheck

namespace Fncts {
namespace {

void announceNewVersion(const UpdateCheck::VersionNotice& notice, const VerMaJTexts& texts)
{
    if (!AlertVerAjour)
        BeepNbT(1);
    const QString explanation = QStringLiteral("Lumarind ") + notice.version;
    switch (MyDialogBox(texts.nouv, explanation, texts.siteWeb, texts.fermer, texts.historic, 0, nullptr, false,
                        notice.notes)) {
    case 1: Fncts::OpenUrl(notice.download); break;
    case 3: Fncts::OpenUrl(notice.history); break;
    default: break;
    }
}

} // namespace

bool VrfVerMaJ(QString stored, const QString& appVersion, const VerMaJTexts& texts)
{
    if (!DrapMenu)
        return true;
    DrapMenu = false;
    // Taken now: an answer that arrives while a dialog below is up waits for
    // the next call instead of being wiped at the end of this one.
    TexteVerMaJ.clear();
    UpdateCheck::VersionNotice notice;
    switch (UpdateCheck::evaluate(stored, appVersion, &notice)) {
    case UpdateCheck::Outcome::NewVersion:
        announceNewVersion(notice, texts);
        break;
    case UpdateCheck::Outcome::UpToDate:
        if (AlertVerAjour)
            MyDialogBox(texts.aJour, QString(), texts.ok, QString(), QString(), 0, nullptr, false);
        break;
    case UpdateCheck::Outcome::Invalid:
        if (AlertVerAjour)
            MyDialogBox(texts.impo, QString(), texts.ok, QString(), QString(), 1, nullptr, false);
        break;
    }
    AlertVerAjour = true;
    DrapMenu = true;
    return false;
}

} // namespace Fncts
