#include "vl_studio/shared/map_background/stile_mappa.h"

#include "platform/prefs/preferences.h"
#include "vl_studio/core/storage/device_preferences.h"

namespace vl {

QString nomeStileMappa(StileMappa stile)
{
    switch (stile) {
    case StileMappa::grigia: return QStringLiteral("grigia");
    case StileMappa::grigiaScura: return QStringLiteral("grigiaScura");
    case StileMappa::colori: return QStringLiteral("colori");
    }
    return QString();
}

QString percorsoStileMappa(StileMappa stile)
{
    switch (stile) {
    case StileMappa::grigia: return QStringLiteral("/styles/positron");
    case StileMappa::grigiaScura: return QStringLiteral("/styles/dark");
    case StileMappa::colori: return QStringLiteral("/styles/liberty");
    }
    return QString();
}

QString indirizzoServizioMappe()
{
    const std::optional<QString> salvato = DevicePreferences::instance().getString(kChiaveServizioMappe);
    if (salvato) {
        QString testo = salvato->trimmed();
        while (testo.endsWith(QLatin1Char('/')))
            testo.chop(1);
        const QUrl indirizzo(testo, QUrl::StrictMode);
        const QString schema = indirizzo.scheme().toLower();
        if (indirizzo.isValid() && !indirizzo.host().isEmpty() && (schema == QLatin1String("https") || schema == QLatin1String("http"))
            && indirizzo.query().isEmpty() && indirizzo.fragment().isEmpty())
            return testo;
    }
    return kServizioMappePredefinito;
}

QUrl indirizzoStileMappa(StileMappa stile)
{
    return QUrl(indirizzoServizioMappe() + percorsoStileMappa(stile));
}

} // namespace vl
