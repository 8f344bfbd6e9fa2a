#include "vl_studio/core/api/api_url_policy.h"

#include <QStringList>

namespace vl {

const QString kMakerDomain = QStringLiteral("velarion.studio");
const QString kProductDomain = QStringLiteral("velarionstudio.app");

namespace {

const QString kApiHost = QStringLiteral("api.velarion.studio");

int defaultPort(const QString& scheme)
{
    if (scheme == QStringLiteral("https") || scheme == QStringLiteral("wss"))
        return 443;
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("ws"))
        return 80;
    return -1;
}

bool isApiPath(const QString& path)
{
    return path == QStringLiteral("/api") || path.startsWith(QStringLiteral("/api/"));
}

QString withoutOneTrailingSlash(QString text)
{
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

} // namespace

QString builtInApiBaseUrl()
{
    return QStringLiteral("https://") + kApiHost;
}

QString normalizeApiBaseUrl(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    if (trimmed.isEmpty() || !url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return builtInApiBaseUrl();
    const QString host = url.host().toLower();
    static const QStringList local = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
    if (local.contains(host))
        return builtInApiBaseUrl();
    if (host == kApiHost && url.scheme().toLower() == QStringLiteral("http"))
        return builtInApiBaseUrl();
    return withoutOneTrailingSlash(trimmed);
}

bool isAllowedVelApiBaseUrl(const QString& text)
{
    const QString trimmed = withoutOneTrailingSlash(text.trimmed());
    if (trimmed.isEmpty())
        return false;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return false;
    if (url.scheme().toLower() != QStringLiteral("https"))
        return false;
    // Credentials in a stored address would travel with every request.
    if (!url.userInfo().isEmpty())
        return false;
    const QString host = url.host().toLower();
    if (host == kApiHost)
        return true;
    const bool ownWebHost = host == kMakerDomain || host == QStringLiteral("www.") + kMakerDomain
        || host == kProductDomain || host == QStringLiteral("www.") + kProductDomain
        || host.endsWith(QLatin1Char('.') + kMakerDomain);
    return ownWebHost && isApiPath(url.path());
}

QString enforceVelApiBaseUrlForRelease(const QString& text)
{
    const QString normalized = normalizeApiBaseUrl(text);
    return isAllowedVelApiBaseUrl(normalized) ? normalized : builtInApiBaseUrl();
}

bool stessaOrigine(const QUrl& a, const QUrl& b)
{
    const QString schemeA = a.scheme().toLower();
    const QString schemeB = b.scheme().toLower();
    return schemeA == schemeB && a.host().toLower() == b.host().toLower()
        && a.port(defaultPort(schemeA)) == b.port(defaultPort(schemeB));
}

} // namespace vl
