#include "vl_studio/features/legal/indirizzi_legali.h"

#include <QDebug>
#include <QDesktopServices>

namespace vl::legal {

QString privacyPolicyUrlFor(const QString& lingua)
{
    return kSitoLegale + (lingua == QLatin1String("es") ? QStringLiteral("/privacy/") : QStringLiteral("/privacy/en/"));
}

QString termsOfServiceUrlFor(const QString& lingua)
{
    return kSitoLegale + (lingua == QLatin1String("es") ? QStringLiteral("/terms/") : QStringLiteral("/terms/en/"));
}

bool apriHttpsNelBrowser(const QUrl& indirizzo)
{
    if (!indirizzo.isValid() || indirizzo.scheme() != QLatin1String("https") || indirizzo.host().isEmpty()) {
        qInfo() << "[browser] refused an address that is not https";
        return false;
    }
    return QDesktopServices::openUrl(indirizzo);
}

} // namespace vl::legal
