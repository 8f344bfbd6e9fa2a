#include "vl_studio/core/affiliations/righe_ospitanti.h"

#include "vl_studio/core/api/api_errors.h"
#include "vl_studio/core/clienti/nomi_da_appuntamenti.h"

#include <QSet>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

const Json& righeOspitantiElementi(const Json& righe)
{
    static const Json vuoto = Json::array();
    return righe.is_array() ? righe : vuoto;
}

// The same client of the same host (or of the studio itself).
QString chiaveConversazioneRelay(const Json& row)
{
    const QString host = affiliazioneTesto(row, "host_studio_id");
    const QString cliente = affiliazioneTesto(row, "wa_user_id");
    return host.isEmpty() ? cliente : host + QStringLiteral("::") + cliente;
}

QString giornoDellaRiga(const Json& row)
{
    const QString locale = affiliazioneTesto(row, "local_date");
    return locale.isEmpty() ? affiliazioneTesto(row, "date") : locale;
}

bool presenteENonNullo(const Json& row, const char* key)
{
    const auto it = row.find(key);
    return it != row.end() && !it->is_null();
}

} // namespace

QString affiliazioneTesto(const Json& row, const char* key)
{
    if (!row.is_object())
        return {};
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

std::vector<OspiteAccettato> ospitiAccettati(const Json& accepted)
{
    std::vector<OspiteAccettato> ospiti;
    for (const Json& affiliazione : righeOspitantiElementi(accepted)) {
        const QString id = affiliazioneTesto(affiliazione, "host_studio_id");
        if (id.isEmpty())
            continue;
        const QString nome = affiliazioneTesto(affiliazione, "host_studio_name");
        ospiti.push_back({id, nome.isEmpty() ? id : nome});
    }
    return ospiti;
}

Json righeDellOspite(const Json& righe, const QString& hostStudioId)
{
    Json scelte = Json::array();
    for (const Json& row : righeOspitantiElementi(righe)) {
        if (affiliazioneTesto(row, "host_studio_id") == hostStudioId)
            scelte.push_back(row);
    }
    return scelte;
}

Json unisciConversazioniRelay(const Json& proprie, const Json& relay)
{
    QSet<QString> viste;
    for (const Json& row : righeOspitantiElementi(proprie)) {
        if (row.is_object())
            viste.insert(chiaveConversazioneRelay(row));
    }
    Json unite = righeOspitantiElementi(proprie);
    for (const Json& row : righeOspitantiElementi(relay)) {
        if (!row.is_object() || !presenteENonNullo(row, "wa_user_id"))
            continue;
        Json copia = row;
        const QString chiave = chiaveConversazioneRelay(copia);
        if (viste.contains(chiave))
            continue;
        viste.insert(chiave);
        copia["_affiliation_relay"] = true;
        unite.push_back(std::move(copia));
    }
    return unite;
}

Json unisciCalendarioMese(const Json& proprie, const std::vector<CalendarioOspite>& ospiti,
                          const Json& prenotazioniAffiliazione)
{
    Json unite = righeOspitantiElementi(proprie);
    QSet<QString> viste;
    for (const Json& row : unite)
        viste.insert(affiliazioneTesto(row, "wa_user_id") + QStringLiteral("::") + giornoDellaRiga(row)
                     + QStringLiteral("::own"));
    for (const CalendarioOspite& calendario : ospiti) {
        Json oggetti = Json::array();
        for (const Json& row : righeOspitantiElementi(calendario.righe)) {
            if (row.is_object())
                oggetti.push_back(row);
        }
        const Json nominate = conNomiDaAppuntamenti(oggetti, prenotazioniAffiliazione, calendario.ospite.id);
        for (const Json& row : righeOspitantiElementi(nominate)) {
            const QString chiave = affiliazioneTesto(row, "wa_user_id") + QStringLiteral("::") + giornoDellaRiga(row)
                + QStringLiteral("::host::") + calendario.ospite.id;
            if (viste.contains(chiave))
                continue;
            viste.insert(chiave);
            Json copia = row.is_object() ? row : Json::object();
            if (!presenteENonNullo(copia, "source"))
                copia["source"] = "affiliation";
            copia["host_studio_id"] = calendario.ospite.id.toStdString();
            if (!presenteENonNullo(copia, "host_studio_name"))
                copia["host_studio_name"] = calendario.ospite.nome.toStdString();
            unite.push_back(std::move(copia));
        }
    }
    return unite;
}

Json inAttesaDellOspite(const OspiteAccettato& ospite, const Json& clienti)
{
    if (!clienti.is_array())
        throw ApiTypeError("pending clients of a host studio: not a list");
    Json marcate = Json::array();
    for (const Json& row : clienti) {
        if (!row.is_object())
            throw ApiTypeError("pending client of a host studio: not an object");
        Json copia = row;
        const QString proprio = affiliazioneTesto(row, "host_studio_name");
        copia["host_studio_id"] = ospite.id.toStdString();
        copia["host_studio_name"] = (proprio.isEmpty() ? ospite.nome : proprio).toStdString();
        marcate.push_back(std::move(copia));
    }
    return marcate;
}

std::optional<Json> gruppoConsensiOspite(const OspiteAccettato& ospite, const Json& righe, const char* membro,
                                         bool soloAperte)
{
    Json tenute = Json::array();
    for (const Json& row : righeOspitantiElementi(righe)) {
        if (soloAperte && affiliazioneTesto(row, "status") == QStringLiteral("completed"))
            continue;
        Json copia = row.is_object() ? row : Json::object();
        copia["host_studio_id"] = ospite.id.toStdString();
        copia["host_studio_name"] = ospite.nome.toStdString();
        copia["source"] = "affiliation";
        tenute.push_back(std::move(copia));
    }
    if (tenute.empty())
        return std::nullopt;
    Json gruppo = Json::object();
    gruppo["host_studio_id"] = ospite.id.toStdString();
    gruppo["host_studio_name"] = ospite.nome.toStdString();
    gruppo[membro] = std::move(tenute);
    return gruppo;
}

} // namespace vl
