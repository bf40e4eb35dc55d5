#pragma once
// Addresses on the maker's web site, always over HTTPS. The host is a
// setting: the environment variable LUMARIND_SITE_HOST when it is set, else
// kDefaultSiteHost. Paths and queries are fixed by their callers.

#include <QString>
#include <QUrl>

namespace WebAddresses {

inline constexpr char kDefaultSiteHost[] = "www.kwelt.org";

inline constexpr char kVersionNotice[] = "/Kwelt/NtVers/Lumarind_V.txt";
inline constexpr char kHelpPage[] = "/Kwelt/PgAide/Lumarind_FAQ.html";
inline constexpr char kDonationPage[] = "/site/PayPage.html?Lumarind";

// "https://" + the host + `pathAndQuery`.
QUrl OnMakerSite(const QString& pathAndQuery);

} // namespace WebAddresses
