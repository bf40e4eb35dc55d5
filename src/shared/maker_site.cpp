#include "shared/maker_site.h"

namespace MakerSite {
namespace {
QString g_host;
}

QString Host()
{
    if (!g_host.isEmpty())
        return g_host;
    const QString fromEnvironment = qEnvironmentVariable(kHostVariable);
    return fromEnvironment.isEmpty() ? QString::fromLatin1(kDefaultHost) : fromEnvironment;
}

void SetHost(const QString& host) { g_host = host; }

QUrl Url(const char* pathAndQuery)
{
    return QUrl(QStringLiteral("https://") + Host() + QString::fromLatin1(pathAndQuery));
}

} // namespace MakerSite
