#include "vl_studio/features/overview/page/overview_figure_unite.h"

#include "vl_studio/features/overview/providers/overview_calculators.h"

#include <QDateTime>

namespace vl::overview {

namespace {

// The first of `chiavi` present in `oggetto`, or null.
const nlohmann::ordered_json* primoPresenteUnite(const nlohmann::ordered_json& oggetto,
                                                 std::initializer_list<const char*> chiavi)
{
    if (!oggetto.is_object())
        return nullptr;
    for (const char* chiave : chiavi) {
        const auto it = oggetto.find(chiave);
        if (it != oggetto.end() && !it->is_null())
            return &*it;
    }
    return nullptr;
}

std::optional<qint64> istanteUnite(const nlohmann::ordered_json& valore)
{
    if (valore.is_number())
        return static_cast<qint64>(valore.get<double>());
    const QDateTime quando = QDateTime::fromString(overviewText(valore), Qt::ISODateWithMs);
    if (!quando.isValid())
        return std::nullopt;
    return quando.toMSecsSinceEpoch();
}

double numeroPresenteUnite(const nlohmann::ordered_json& figure, std::initializer_list<const char*> chiavi)
{
    const nlohmann::ordered_json* valore = primoPresenteUnite(figure, chiavi);
    return valore ? asDouble(*valore) : 0.0;
}

nlohmann::ordered_json numeroJsonUnite(double valore)
{
    const auto intero = static_cast<qint64>(valore);
    if (static_cast<double>(intero) == valore)
        return intero;
    return valore;
}

} // namespace

nlohmann::ordered_json overviewSoloPeriodo(const nlohmann::ordered_json& righe, int giorni)
{
    if (!righe.is_array() || giorni < 0 || righe.size() <= static_cast<std::size_t>(giorni))
        return righe;
    return nlohmann::ordered_json(righe.end() - giorni, righe.end());
}

OverviewRigheToken overviewSoloPeriodo(const OverviewRigheToken& righe, int giorni)
{
    std::optional<nlohmann::ordered_json> tagliate;
    if (righe.valueOrNull())
        tagliate = overviewSoloPeriodo(*righe.valueOrNull(), giorni);
    if (righe.hasError())
        return OverviewRigheToken::failure(righe.error(), std::move(tagliate));
    if (righe.isLoading())
        return OverviewRigheToken::loading(std::move(tagliate));
    return OverviewRigheToken::data(tagliate.value_or(nlohmann::ordered_json::array()));
}

int overviewPrenotazioniAffiliate(const nlohmann::ordered_json& prenotazioni, qint64 taglioMs)
{
    if (!prenotazioni.is_array())
        return 0;
    int conto = 0;
    for (const auto& voce : prenotazioni) {
        const nlohmann::ordered_json* data = primoPresenteUnite(voce, {"date", "start", "starts_at", "created_at"});
        const std::optional<qint64> quando = data ? istanteUnite(*data) : std::nullopt;
        if (!quando || *quando >= taglioMs)
            ++conto;
    }
    return conto;
}

int overviewConversazioniAffiliate(const nlohmann::ordered_json& conversazioni, qint64 taglioMs)
{
    if (!conversazioni.is_array())
        return 0;
    int conto = 0;
    for (const auto& voce : conversazioni) {
        const auto it = voce.is_object() ? voce.find("last_ts") : voce.end();
        const bool vecchia = voce.is_object() && it != voce.end() && it->is_number() && it->get<double>() < taglioMs;
        if (!vecchia)
            ++conto;
    }
    return conto;
}

std::optional<nlohmann::ordered_json> overviewFigureUnite(const std::optional<nlohmann::ordered_json>& figure,
                                                          const OverviewAffiliazioniInput& affiliazioni, int giorni,
                                                          qint64 adessoMs)
{
    if (!figure)
        return std::nullopt;
    nlohmann::ordered_json unite = *figure;
    if (!affiliazioni.attivo || !unite.is_object())
        return unite;
    const qint64 taglio = adessoMs - static_cast<qint64>(giorni) * 24 * 60 * 60 * 1000;
    const int prenotazioni = overviewPrenotazioniAffiliate(affiliazioni.prenotazioni, taglio);
    if (prenotazioni > 0)
        unite["bookings_count"] =
            numeroJsonUnite(prenotazioni + numeroPresenteUnite(*figure, {"bookings_count", "booked_clients"}));
    const int conversazioni = overviewConversazioniAffiliate(affiliazioni.conversazioni, taglio);
    if (conversazioni > 0)
        unite["conversations_count"] =
            numeroJsonUnite(conversazioni + numeroPresenteUnite(*figure, {"conversations_count", "total_clients"}));
    return unite;
}

} // namespace vl::overview
