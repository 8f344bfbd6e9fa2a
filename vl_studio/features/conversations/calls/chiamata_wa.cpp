#include "vl_studio/features/conversations/calls/chiamata_wa.h"

#include "vl_studio/core/affiliations/righe_ospitanti.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

const QStringList& statiNoti()
{
    static const QStringList stati = {QStringLiteral("squilla"), QStringLiteral("in_corso"), QStringLiteral("finita"),
                                      QStringLiteral("persa"),   QStringLiteral("rifiutata"), QStringLiteral("fallita")};
    return stati;
}

// A number rounded to the nearest integer, or a text holding an integer; 0 otherwise.
int secondiDi(const Json& meta)
{
    const auto it = meta.find("durata_s");
    if (it == meta.end())
        return 0;
    long long secondi = 0;
    if (it->is_number_integer()) {
        secondi = it->get<long long>();
    } else if (it->is_number()) {
        const double valore = std::round(it->get<double>());
        if (std::isfinite(valore) && std::abs(valore) < 1e12)
            secondi = static_cast<long long>(valore);
    } else if (it->is_string()) {
        static const QRegularExpression intero(QStringLiteral("^-?\\d{1,12}$"));
        const QString testo = QString::fromStdString(it->get<std::string>()).trimmed();
        if (intero.match(testo).hasMatch())
            secondi = testo.toLongLong();
    }
    return static_cast<int>(std::clamp<long long>(secondi, 0, std::numeric_limits<int>::max()));
}

} // namespace

bool ChiamataWa::daRichiamare() const
{
    if (direzione == QLatin1String("uscita"))
        return false;
    return stato == QLatin1String("persa") || stato == QLatin1String("rifiutata") || stato == QLatin1String("fallita");
}

std::optional<ChiamataWa> ChiamataWa::fromMessaggio(const Json& riga)
{
    if (!riga.is_object())
        return std::nullopt;
    const auto metaIt = riga.find("metadata");
    if (metaIt == riga.end() || !metaIt->is_object())
        return std::nullopt;
    const Json& meta = *metaIt;
    if (affiliazioneTesto(meta, "tipo").trimmed() != QLatin1String("chiamata_wa"))
        return std::nullopt;
    if (affiliazioneTesto(meta, "call_id").trimmed().isEmpty())
        return std::nullopt;
    ChiamataWa chiamata;
    chiamata.direzione = affiliazioneTesto(meta, "direzione").trimmed() == QLatin1String("uscita")
        ? QStringLiteral("uscita")
        : QStringLiteral("entrata");
    const QString stato = affiliazioneTesto(meta, "stato").trimmed();
    chiamata.stato = statiNoti().contains(stato) ? stato : QStringLiteral("fallita");
    chiamata.durataSecondi = secondiDi(meta);
    return chiamata;
}

QString ChiamataWa::durataLeggibile(int secondi)
{
    const int s = std::max(secondi, 0);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace vl::conversations
