/*
 * Builds an address from a host read anew at each call; strict parsing turns malformed text into
 * an invalid QUrl.
 */
#include "app/web_addresses.h"

#include <QtGlobal>

namespace WebAddresses {

QUrl OnMakerSite(const QString& pathAndQuery)
{
    QString host = qEnvironmentVariable("LUMARIND_SITE_HOST");
    if (host.isEmpty())
        host = QString::fromLatin1(kDefaultSiteHost);
    return QUrl(QStringLiteral("https://") + host + pathAndQuery, QUrl::StrictMode);
}

} // namespace WebAddresses
