#include "shared/maker_site.h"

namespace MakerSite {
namespace {
QString g_host;
}

QString Host() { return g_host.isEmpty() ? QString::fromLatin1(kDefaultHost) : g_host; }

void SetHost(const QString& host) { g_host = host; }

QUrl Url(const char* pathAndQuery)
{
    return QUrl(QStringLiteral("https://") + Host() + QString::fromLatin1(pathAndQuery));
}

} // namespace MakerSite
