// The main window's part of the update check: the request on URLCnctVerMaJ,
// its two events and the timer that hands the answer to Fncts::VrfVerMaJ.

#include "mainwin/win_main.h"

#include "appcore/app.h"
#include "shared/update_check.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

constexpr int kFirstCallMs = 1;   // the timer's design period
constexpr int kBusyRetryMs = 1000;

void startOnce(QTimer* timer)
{
    timer->setSingleShot(true);
    timer->start(kFirstCallMs);
}

bool isHttpAnswer(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A 200 answer cut short is a failed transfer, not a notice.
    return status != 0 && (status != 200 || reply->error() == QNetworkReply::NoError);
}

} // namespace

void WinMain::URLCnctVerMaJ_Send(int timeoutMs)
{
    // The connection (Platform::BoundedNetwork) gives up on an answer longer
    // than any notice, head or body, with an error.
    QNetworkReply* reply = URLCnctVerMaJ->get(UpdateCheck::noticeRequest(timeoutMs));
    QTimer::singleShot(timeoutMs, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (isHttpAnswer(reply))
            URLCnctVerMaJ_ContentReceived(reply->url().toString(),
                                          reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                          reply->readAll());
        else
            URLCnctVerMaJ_Error(int(reply->error()), reply->errorString());
    });
}

void WinMain::URLCnctVerMaJ_ContentReceived(const QString& url, int httpStatus, const QByteArray& content)
{
    // Only a 200 answer carries the notice; any other page (an error page, a
    // redirection) is left out, so that it reads as no notice at all.
    Fncts::TexteVerMaJ = url + QLatin1Char('\n') + (httpStatus == 200 ? UpdateCheck::noticeText(content) : QString());
    startOnce(TimerVerMaJ);
}

void WinMain::URLCnctVerMaJ_Error(int errorNumber, const QString& message)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Fncts::TexteVerMaJ = QString::number(errorNumber) + QLatin1Char(' ') + text;
    startOnce(TimerVerMaJ);
}

void WinMain::TimerVerMaJ_Action()
{
    using namespace Localisation;
    const Fncts::VerMaJTexts texts{Txt_Ver_Nouv(), Txt_Ver_a_jour(), Txt_Ver_MaJ_impo(), Btn_SiteWeb(),
                                   Btn_Historic(),  Btn_Fermer(),     Btn_Ok()};
    if (Fncts::VrfVerMaJ(Fncts::TexteVerMaJ, App::instance().Version.ShortVersion, texts))
        TimerVerMaJ->start(kBusyRetryMs);
}
