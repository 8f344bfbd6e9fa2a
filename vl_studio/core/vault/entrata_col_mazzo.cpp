#include "vl_studio/core/vault/entrata_col_mazzo.h"

#include "vl_studio/core/devices/base64_rigoroso.h"

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

EsitoEntrataMazzo fallita(const QString& testo)
{
    return EsitoEntrataMazzo{false, testo, nullptr};
}

} // namespace

EntrataColMazzo::EntrataColMazzo(LuoghiCloud luoghi, std::shared_ptr<HttpTrasportoMazzo> trasporto,
                                 FonteDeviceId deviceId, QString studioId)
    : m_luoghi(std::move(luoghi))
    , m_trasporto(std::move(trasporto))
    , m_deviceId(std::move(deviceId))
    , m_studioId(std::move(studioId))
{
}

QCoro::Task<EsitoEntrataMazzo> EntrataColMazzo::prova()
{
    const QString nome = nomeFileMazzo(m_studioId);
    QList<FileMazzo> mazzi;
    for (const std::shared_ptr<PortaFileCloud>& luogo : m_luoghi) {
        const LetturaFileCloud lettura = co_await luogo->leggiFile(nome);
        if (!lettura.leggibile || !lettura.byte)
            continue;
        std::optional<FileMazzo> mazzo = FileMazzo::daByte(*lettura.byte);
        if (mazzo && mazzo->studioId == m_studioId)
            mazzi << std::move(*mazzo);
    }
    if (mazzi.isEmpty())
        co_return fallita(QStringLiteral("nessun_mazzo"));

    const QString deviceId = co_await m_deviceId();
    const RispostaMazzo rispostaMeta = co_await m_trasporto->meta(deviceId);
    const std::optional<MetaServer> meta = MetaServer::daRisposta(rispostaMeta);
    if (!meta)
        co_return fallita(QStringLiteral("niente_meta"));

    QString errore = QStringLiteral("mazzo_di_altra_versione");
    for (const FileMazzo& mazzo : mazzi) {
        if (mazzo.versione != meta->versione)
            continue;
        std::optional<ContenutoMazzo> contenuto;
        try {
            contenuto = co_await apriMazzo(mazzo, meta->meta);
        } catch (const MazzoIlleggibile& illeggibile) {
            errore = illeggibile.codice();
            continue;
        }
        Json corpo = Json::object();
        corpo["device_id"] = deviceId.toStdString();
        corpo["prova"] = inBase64(contenuto->prova.view()).toStdString();
        const QString metodo = QStringLiteral("POST");
        const QString percorso = QStringLiteral("/relay/devices/entra-col-cloud");
        const RispostaMazzo risposta = co_await m_trasporto->invia(metodo, percorso, std::move(corpo));
        if (risposta.riuscita() && testoJson(risposta.body, "stato") == QStringLiteral("active")) {
            // The device is active now; an epoch the ring refuses still fails here, as it must.
            auto anello = std::make_shared<PortachiaviEpoche>(contenuto->inPortachiavi());
            co_return EsitoEntrataMazzo{true, QStringLiteral("entrato"), std::move(anello)};
        }
        const QString rifiuto = risposta.errore();
        errore = rifiuto.isEmpty() ? QStringLiteral("rifiutato") : rifiuto;
    }
    co_return fallita(errore);
}

} // namespace vl
