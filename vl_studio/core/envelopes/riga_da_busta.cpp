#include "vl_studio/core/envelopes/riga_da_busta.h"

#include "vl_studio/core/devices/risposta_relay.h"

#include <cmath>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

// The integer part of a number at least 0; anything else gives none.
std::optional<qint64> interoNonNegativo(const Json& oggetto, const char* chiave)
{
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_number())
        return std::nullopt;
    if (it->is_number_integer()) {
        const qint64 valore = it->get<qint64>();
        return valore < 0 ? std::nullopt : std::optional<qint64>(valore);
    }
    const double valore = it->get<double>();
    if (!std::isfinite(valore) || valore < 0 || valore > 9.0e18)
        return std::nullopt;
    return qint64(std::trunc(valore));
}

QString testo(const Json& oggetto, const char* chiave)
{
    return testoJson(oggetto, chiave).trimmed();
}

} // namespace

int codiceDi(GenereBusta genere)
{
    return int(genere);
}

QString nomeDi(GenereBusta genere)
{
    switch (genere) {
    case GenereBusta::testo: return QStringLiteral("GenereBusta.testo");
    case GenereBusta::media: return QStringLiteral("GenereBusta.media");
    case GenereBusta::servizio: break;
    }
    return QStringLiteral("GenereBusta.servizio");
}

std::optional<GenereBusta> genereDaCodice(const Json& valore)
{
    std::optional<qint64> codice;
    if (valore.is_number_integer()) {
        codice = valore.get<qint64>();
    } else if (valore.is_number()) {
        const double numero = valore.get<double>();
        if (std::isfinite(numero) && std::abs(numero) < 1e9)
            codice = qint64(std::trunc(numero));
    } else {
        bool ok = false;
        const qint64 letto = testoJson(valore).trimmed().toLongLong(&ok);
        if (ok)
            codice = letto;
    }
    if (!codice || *codice < 0 || *codice > codiceDi(GenereBusta::servizio))
        return std::nullopt;
    return GenereBusta(*codice);
}

std::optional<BustaInArrivo> BustaInArrivo::daJson(const Json& valore)
{
    if (!valore.is_object())
        return std::nullopt;
    const auto seq = interoNonNegativo(valore, "seq");
    const auto epoca = interoNonNegativo(valore, "epoca");
    const auto kind = valore.find("kind");
    const auto genere = kind == valore.end() ? std::nullopt : genereDaCodice(*kind);
    BustaInArrivo busta;
    busta.idBusta = testo(valore, "env_id");
    busta.convRef = testo(valore, "conv_ref");
    busta.cifrato = testo(valore, "ciphertext");
    if (!seq || !epoca || !genere || busta.idBusta.isEmpty() || busta.convRef.isEmpty() || busta.cifrato.isEmpty())
        return std::nullopt;
    busta.seq = *seq;
    busta.epoca = *epoca;
    busta.genere = *genere;
    busta.dispositivoMittente = testo(valore, "sender_device");
    busta.idMessaggioCliente = testo(valore, "client_msg_id");
    busta.creataIl = testo(valore, "creata_il");
    busta.involucro = testo(valore, "wrapped");
    return busta;
}

QList<BustaInArrivo> BustaInArrivo::elencoDaJson(const Json& valore)
{
    QList<BustaInArrivo> elenco;
    if (!valore.is_array())
        return elenco;
    for (const auto& voce : valore) {
        if (auto busta = daJson(voce))
            elenco << std::move(*busta);
    }
    return elenco;
}

std::optional<Json> RigaDaBusta::media() const
{
    if (!aperta || !contenuto.is_object())
        return std::nullopt;
    const auto it = contenuto.find("media");
    if (it == contenuto.end() || !it->is_object())
        return std::nullopt;
    return *it;
}

QString RigaDaBusta::toString() const
{
    const QString stato = aperta ? QStringLiteral("aperta") : QStringLiteral("chiusa: ") + motivo;
    return QStringLiteral("RigaDaBusta(%1, seq %2, %3)").arg(idBusta).arg(seq).arg(stato);
}

} // namespace vl
