#pragma once
// Addresses on the maker's web site, always over HTTPS. The host is a setting:
// the environment variable LUMARIND_SITE_HOST when it is set, else the
// default below; paths and queries are the callers' own.

#include <QString>
#include <QUrl>

namespace Fncts {

inline constexpr char kMakerSiteDefaultHost[] = "www.kwelt.org";

// The host of the maker's web site.
QString MakerSiteHost();
// "https://" + host + pathAndQuery (which starts with "/").
QUrl MakerSiteUrl(const QString& pathAndQuery);

} // namespace Fncts
