#include "vl_studio/core/envelopes/http_trasporto_buste.h"

#include "vl_studio/core/envelopes/buste_eccezioni.h"
#include "vl_studio/core/devices/chiavi_eccezioni.h"

namespace vl {

namespace {

const QString kRotta = QStringLiteral("/relay/envelopes");

} // namespace

HttpTrasportoBuste::HttpTrasportoBuste(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<RispostaBuste> HttpTrasportoBuste::chiedi(QString metodo, QString percorso, ApiQuery query,
                                                      std::optional<nlohmann::ordered_json> corpo)
{
    RispostaBuste risposta = co_await chiediAlRelay(m_client, metodo, percorso, query, std::move(corpo));
    if (!risposta.risposto)
        throw BustaRifiutoException(QStringLiteral("rete_non_disponibile"), 0);
    co_return risposta;
}

QCoro::Task<RispostaBuste> HttpTrasportoBuste::ritira(QString deviceId, qint64 dopoSeq, QString studioOspitante)
{
    ApiQuery query{{QStringLiteral("device_id"), deviceId},
                   {QStringLiteral("dopo_seq"), QString::number(dopoSeq)},
                   {QStringLiteral("max"), QString::number(kBustePerPagina)}};
    const QString ospitante = studioOspitante.trimmed();
    if (!ospitante.isEmpty())
        query.append({QStringLiteral("studio_ospitante"), ospitante});
    return chiedi(QStringLiteral("GET"), kRotta, std::move(query), std::nullopt);
}

QCoro::Task<RispostaBuste> HttpTrasportoBuste::conferma(QString deviceId, qint64 finoA, QString studioOspitante)
{
    nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
    corpo["device_id"] = deviceId.toStdString();
    corpo["fino_a"] = finoA;
    const QString ospitante = studioOspitante.trimmed();
    if (!ospitante.isEmpty())
        corpo["studio_ospitante"] = ospitante.toStdString();
    return chiedi(QStringLiteral("POST"), kRotta + QStringLiteral("/ack"), {}, std::move(corpo));
}

QCoro::Task<RispostaBuste> HttpTrasportoBuste::accoda(nlohmann::ordered_json corpo)
{
    return chiedi(QStringLiteral("POST"), kRotta, {}, std::move(corpo));
}

void rifiutoBuste(const RispostaBuste& risposta)
{
    const QString errore = risposta.errore();
    if (risposta.status == 503 && errore == u"coda_non_pronta")
        throw ChiaviChiuseException(MotivoChiaviChiuse::codaNonPronta);
    if (risposta.status == 503 && errore == u"chiavi_non_pronte")
        throw ChiaviChiuseException(MotivoChiaviChiuse::chiaviNonPronte);
    if (risposta.status == 403 && (errore == u"dispositivo_non_attivo" || errore == u"dispositivo_revocato"))
        throw ChiaviChiuseException(MotivoChiaviChiuse::dispositivoNonAttivo, errore);
    throw BustaRifiutoException(errore.isEmpty() ? QStringLiteral("errore_sconosciuto") : errore, risposta.status);
}

} // namespace vl
