#pragma once
// The maker's web site: the version notice, the help, donation and
// other-applications pages, and the contact address. The pages keep their
// fixed paths; only the host is ours to choose, and it is set here once.

#include <QString>
#include <QUrl>

namespace MakerSite {

// The host (with an optional ":port") every page of the site is fetched from.
// The project runs no site of its own yet: the default lies in a reserved
// domain, so no third party can answer the daily check in our name. A
// packager or user points the program at a real site with the environment
// variable LUMARIND_SITE_HOST.
inline constexpr char kDefaultHost[] = "lumarind.example.org";
inline constexpr char kHostVariable[] = "LUMARIND_SITE_HOST";

// The host in force: the one a test set, else LUMARIND_SITE_HOST, else
// kDefaultHost.
QString host();
// Replaces the host, e.g. "127.0.0.1:4443" for a local test server; the empty
// text goes back to kDefaultHost. Returns the host it replaces.
QString installHost(QString host);

// "https://" + the host + `pathAndQuery` ("/site/PayPage.html?Lumarind").
QUrl url(const char* pathAndQuery);

// The site's pages, by path (and query).
inline constexpr char kVersionNotice[] = "/Kwelt/NtVers/Lumarind_V.txt";
inline constexpr char kHelpPage[] = "/Kwelt/PgAide/Lumarind_FAQ.html";
inline constexpr char kDonationPage[] = "/site/PayPage.html?Lumarind";
inline constexpr char kOtherAppsPage[] = "/Kwelt/Others/DivAutresApps.html";

// The maker's contact address.
inline constexpr char kContactMail[] = "lumarind@example.org";

} // namespace MakerSite
