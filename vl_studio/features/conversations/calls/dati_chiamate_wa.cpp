#include "vl_studio/features/conversations/calls/dati_chiamate_wa.h"

#include "vl_studio/features/conversations/recenza_chat.h"
#include "vl_studio/core/affiliations/righe_ospitanti.h"

#include <QDate>
#include <QStringList>

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

bool esattamente(const Json& json, const char* key, bool valore)
{
    if (!json.is_object())
        return false;
    const auto it = json.find(key);
    return it != json.end() && it->is_boolean() && it->get<bool>() == valore;
}

// An ISO 8601 date-time (a bare date counts as local midnight); none when unreadable.
std::optional<QDateTime> dataOraLenta(const QString& testo)
{
    const QString pulito = testo.trimmed();
    if (pulito.isEmpty())
        return std::nullopt;
    if (std::optional<QDateTime> letto = parseChatTimestamp(pulito))
        return letto;
    const QDate giorno = QDate::fromString(pulito, Qt::ISODate);
    if (giorno.isValid())
        return giorno.startOfDay();
    return std::nullopt;
}

} // namespace

PermessoChiamata PermessoChiamata::fromJson(const Json& json)
{
    PermessoChiamata permesso;
    const QString stato = affiliazioneTesto(json, "stato");
    if (!stato.isEmpty())
        permesso.stato = stato;
    permesso.puoChiamare = esattamente(json, "puo_chiamare", true);
    permesso.puoChiedere = !esattamente(json, "puo_chiedere", false);
    permesso.scade = dataOraLenta(affiliazioneTesto(json, "scade"));
    return permesso;
}

DettaglioChiamata DettaglioChiamata::fromJson(const Json& json)
{
    const auto dentro = json.is_object() ? json.find("chiamata") : json.end();
    const Json& chiamata = json.is_object() && dentro != json.end() && dentro->is_object() ? *dentro : json;
    DettaglioChiamata dettaglio;
    dettaglio.waUserId = affiliazioneTesto(chiamata, "wa_user_id");
    dettaglio.direzione = affiliazioneTesto(chiamata, "direzione");
    dettaglio.stato = affiliazioneTesto(chiamata, "stato");
    const QString offerta = affiliazioneTesto(chiamata, "sdp_offerta");
    if (!offerta.isEmpty())
        dettaglio.sdpOfferta = offerta;
    return dettaglio;
}

ImpostazioniChiamate ImpostazioniChiamate::fromJson(const Json& json)
{
    ImpostazioniChiamate impostazioni;
    impostazioni.attive = esattamente(json, "attive", true);
    const auto errore = json.is_object() ? json.find("errore_accensione") : json.end();
    if (json.is_object() && errore != json.end() && errore->is_object()) {
        QStringList parti;
        const QString dettaglio = affiliazioneTesto(*errore, "detail").trimmed();
        if (!dettaglio.isEmpty())
            parti << dettaglio;
        const auto codice = errore->find("codice");
        if (codice != errore->end() && codice->is_number()) {
            const long long numero = codice->is_number_integer() ? codice->get<long long>()
                                                                  : static_cast<long long>(codice->get<double>());
            if (numero != 0)
                parti << QStringLiteral("#%1").arg(numero);
        }
        if (!parti.isEmpty())
            impostazioni.erroreAccensione = parti.join(QLatin1Char(' '));
    }
    return impostazioni;
}

} // namespace vl::conversations
