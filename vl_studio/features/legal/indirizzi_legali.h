#pragma once
// The maker's two legal pages (privacy policy, terms of service) for a text language, and the
// one way the program opens a web address in the system's browser.

#include <QString>
#include <QUrl>

namespace vl::legal {

// The maker's public site, over https.
inline const QString kSitoLegale = QStringLiteral("https://velarion.studio");

// Spanish has its own pages; every other language reads the English ones. `lingua` is compared
// exactly with "es".
QString privacyPolicyUrlFor(const QString& lingua);
QString termsOfServiceUrlFor(const QString& lingua);

// Opens `indirizzo` in the system's browser; only https addresses leave (many come from data).
// False when refused or when the system could not open it.
bool apriHttpsNelBrowser(const QUrl& indirizzo);

} // namespace vl::legal
