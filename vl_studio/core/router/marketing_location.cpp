#include "vl_studio/core/router/marketing_location.h"

#include "platform/routing/location.h"

#include <QStringList>

namespace vl {

QString stradaMarketing(const std::optional<QString>& scheda, const std::optional<QString>& voce,
                        const std::optional<QString>& vista)
{
    static const QStringList kVociNote = {
        QStringLiteral("analisi"),  QStringLiteral("maps"),       QStringLiteral("google_ads"),
        QStringLiteral("meta_ads"), QStringLiteral("numeri"),     QStringLiteral("promozioni"),
        QStringLiteral("bozze"),    QStringLiteral("recensioni"),
    };

    const std::optional<QString>& sezione = scheda ? scheda : voce;
    QString nomeScheda = QStringLiteral("marketing");
    if (sezione == QStringLiteral("sito") || sezione == QStringLiteral("instagram"))
        nomeScheda = *sezione;

    velplat::QueryItems query{{QStringLiteral("scheda"), nomeScheda}};
    if (voce && kVociNote.contains(*voce))
        query.append({QStringLiteral("voce"), *voce});
    if (vista)
        query.append({QStringLiteral("vista"), *vista});
    return velplat::Location::fromParts({QStringLiteral("marketing")}, query).toString();
}

} // namespace vl
