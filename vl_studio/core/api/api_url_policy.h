#pragma once
// Which back-end base addresses may be used. The built-in base is always allowed; a stored
// override only when it is https and names one of the maker's own hosts (on the web domains
// only under "/api"). Anything else falls back to the built-in base.

#include <QString>
#include <QUrl>

namespace vl {

// The maker's web domain and the product's.
extern const QString kMakerDomain;
extern const QString kProductDomain;

// The back end's built-in base address, without "/dash".
QString builtInApiBaseUrl();

// The trimmed text without one trailing "/", or the built-in base when the text is empty, not
// an address with scheme and host, local ("localhost", "127.0.0.1", "::1"), or plain http on
// the API host.
QString normalizeApiBaseUrl(const QString& text);

// Whether a base may be used: https, and the API host with any path, or the maker's or the
// product's web domain (with or without "www.") or another subdomain of the maker's domain with
// the path "/api" or below it.
bool isAllowedVelApiBaseUrl(const QString& text);

// The normalised text when allowed, else the built-in base.
QString enforceVelApiBaseUrlForRelease(const QString& text);

// Same scheme, host (without case) and port (the scheme's default when none is written).
bool stessaOrigine(const QUrl& a, const QUrl& b);

} // namespace vl
