#include "shared/maker_site.h"

#include <QtGlobal>

namespace Fncts {

QString MakerSiteHost()
{
    const QString host = qEnvironmentVariable("LUMARIND_SITE_HOST");
    return host.isEmpty() ? QString::fromLatin1(kMakerSiteDefaultHost) : host;
}

QUrl MakerSiteUrl(const QString& pathAndQuery)
{
    return QUrl(QStringLiteral("https://") + MakerSiteHost() + pathAndQuery, QUrl::StrictMode);
}

} // namespace Fncts
