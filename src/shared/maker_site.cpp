/*
 * Builds each page address from a host looked up afresh on every call, so installing another host
 * changes only addresses built afterwards.
 */
#include "shared/maker_site.h"

#include <utility>

namespace MakerSite {
namespace {
// Empty means none installed, so host() consults the environment.
QString g_host;
}

QString host()
{
    if (!g_host.isEmpty())
        return g_host;
    const QString fromEnvironment = qEnvironmentVariable(kHostVariable);
    return fromEnvironment.isEmpty() ? QString::fromLatin1(kDefaultHost) : fromEnvironment;
}

QString installHost(QString host) { return std::exchange(g_host, host); }

QUrl url(const char* pathAndQuery)
{
    return QUrl(QStringLiteral("https://") + host() + QString::fromLatin1(pathAndQuery));
}

} // namespace MakerSite
