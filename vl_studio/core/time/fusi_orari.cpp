#include "vl_studio/core/time/fusi_orari.h"

namespace vl {

const QStringList& fusiOrariDellElenco()
{
    static const QStringList elenco{
        QStringLiteral("Atlantic/Azores"),
        QStringLiteral("Atlantic/Canary"),
        QStringLiteral("Europe/Lisbon"),
        QStringLiteral("Europe/Dublin"),
        QStringLiteral("Europe/London"),
        QStringLiteral("Europe/Madrid"),
        QStringLiteral("Europe/Paris"),
        QStringLiteral("Europe/Brussels"),
        QStringLiteral("Europe/Amsterdam"),
        QStringLiteral("Europe/Zurich"),
        QStringLiteral("Europe/Rome"),
        QStringLiteral("Europe/Berlin"),
        QStringLiteral("Europe/Vienna"),
        QStringLiteral("Europe/Prague"),
        QStringLiteral("Europe/Copenhagen"),
        QStringLiteral("Europe/Oslo"),
        QStringLiteral("Europe/Stockholm"),
        QStringLiteral("Europe/Warsaw"),
        QStringLiteral("Europe/Budapest"),
        QStringLiteral("Europe/Athens"),
        QStringLiteral("Europe/Helsinki"),
        QStringLiteral("Europe/Bucharest"),
        QStringLiteral("Europe/Kyiv"),
        QStringLiteral("Europe/Istanbul"),
        QStringLiteral("Europe/Moscow"),
        QStringLiteral("America/Vancouver"),
        QStringLiteral("America/Los_Angeles"),
        QStringLiteral("America/Phoenix"),
        QStringLiteral("America/Denver"),
        QStringLiteral("America/Mexico_City"),
        QStringLiteral("America/Chicago"),
        QStringLiteral("America/Bogota"),
        QStringLiteral("America/Lima"),
        QStringLiteral("America/New_York"),
        QStringLiteral("America/Toronto"),
        QStringLiteral("America/Havana"),
        QStringLiteral("America/Caracas"),
        QStringLiteral("America/Santiago"),
        QStringLiteral("America/La_Paz"),
        QStringLiteral("America/Asuncion"),
        QStringLiteral("America/Montevideo"),
        QStringLiteral("America/Argentina/Buenos_Aires"),
        QStringLiteral("America/Sao_Paulo"),
        QStringLiteral("Atlantic/Cape_Verde"),
        QStringLiteral("Africa/Casablanca"),
        QStringLiteral("Africa/Abidjan"),
        QStringLiteral("Africa/Accra"),
        QStringLiteral("Africa/Lagos"),
        QStringLiteral("Africa/Algiers"),
        QStringLiteral("Africa/Tunis"),
        QStringLiteral("Africa/Cairo"),
        QStringLiteral("Africa/Nairobi"),
        QStringLiteral("Africa/Johannesburg"),
    };
    return elenco;
}

bool fusoOrarioFuoriElenco(const std::optional<QString>& nome)
{
    const QString pulito = nome.value_or(QString()).trimmed();
    return !pulito.isEmpty() && !fusiOrariDellElenco().contains(pulito);
}

QString nomeDelFuso(const QString& nome)
{
    const QString pulito = nome.trimmed();
    const qsizetype barra = pulito.lastIndexOf(QLatin1Char('/'));
    if (barra < 0 || barra == pulito.size() - 1)
        return pulito;
    QString citta = pulito.mid(barra + 1);
    citta.replace(QLatin1Char('_'), QLatin1Char(' '));
    return citta + QStringLiteral(" (") + pulito + QLatin1Char(')');
}

} // namespace vl
