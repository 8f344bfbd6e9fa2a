#include "vl_studio/core/vault/esportazione_arricchita.h"

#include "vl_studio/core/local_store/archivio_testi_nel_deposito.h"
#include "vl_studio/core/media/media_client_exception.h"

#include "platform/async/exception_text.h"

#include <QDebug>
#include <QSet>

#include <nlohmann/json.hpp>

#include <utility>

namespace vl {

namespace {

using JsonEsportazione = nlohmann::ordered_json;

// The two message tables of the export, in the order they are visited.
const char* const kTabelleMessaggi[] = {"messaggi", "messaggi_studio"};

JsonEsportazione decodificaEsportazione(const QByteArray& corpo)
{
    return JsonEsportazione::parse(corpo.constBegin(), corpo.constEnd(), nullptr, false);
}

} // namespace

QCoro::Task<std::optional<QByteArray>> conTestoVecchio(QByteArray corpo, ArchivioTestiNelDeposito& archivio)
{
    JsonEsportazione json = decodificaEsportazione(corpo);
    if (json.is_discarded() || !json.is_object())
        co_return std::nullopt;
    const auto studio = json.find("studio_id");
    if (studio == json.end() || !studio->is_string() || studio->get<std::string>().empty())
        co_return std::nullopt;
    const QString studioId = QString::fromStdString(studio->get<std::string>());
    if (!json.contains("dati") || !json["dati"].is_object())
        co_return std::nullopt;

    bool cambiato = false;
    JsonEsportazione& dati = json["dati"];
    for (const char* tabella : kTabelleMessaggi) {
        const auto lista = dati.find(tabella);
        if (lista == dati.end() || !lista->is_array())
            continue;
        JsonEsportazione messaggi = JsonEsportazione::array();
        for (const JsonEsportazione& voce : *lista) {
            if (voce.is_object())
                messaggi.push_back(voce);
        }
        const EsitoTestiArchivio esito = co_await archivio.unisci(messaggi, studioId, QString::fromLatin1(tabella));
        if (esito.riempite > 0) {
            dati[tabella] = std::move(messaggi);
            cambiato = true;
        }
    }
    if (!cambiato)
        co_return std::nullopt;
    co_return QByteArray::fromStdString(json.dump());
}

QList<MediaPointer> puntatoriCitati(const QByteArray& corpo)
{
    const JsonEsportazione json = decodificaEsportazione(corpo);
    QList<MediaPointer> puntatori;
    if (json.is_discarded() || !json.is_object() || !json.contains("dati") || !json["dati"].is_object())
        return puntatori;
    QSet<QString> visti;
    const JsonEsportazione& dati = json["dati"];
    for (const char* tabella : kTabelleMessaggi) {
        const auto lista = dati.find(tabella);
        if (lista == dati.end() || !lista->is_array())
            continue;
        for (const JsonEsportazione& voce : *lista) {
            if (!voce.is_object() || !voce.contains("media") || !voce["media"].is_object())
                continue;
            try {
                MediaPointer puntatore = MediaPointer::fromJson(JsonEsportazione(voce["media"]));
                if (visti.contains(puntatore.blobRef))
                    continue;
                visti.insert(puntatore.blobRef);
                puntatori.append(std::move(puntatore));
            } catch (const MediaClientException&) {
                // A pointer that does not read cites nothing the snapshot could hold.
            } catch (const nlohmann::json::exception&) {
            }
        }
    }
    return puntatori;
}

EsportazioneConTestoVecchio::EsportazioneConTestoVecchio(std::shared_ptr<const EsportazioneDalServer> esportazione,
                                                         ArchivioPerEsportazione archivio)
    : m_esportazione(std::move(esportazione))
    , m_archivio(std::move(archivio))
{
}

QCoro::Task<EsportazioneEsito> EsportazioneConTestoVecchio::esporta() const
{
    const std::shared_ptr<const EsportazioneDalServer> esportazione = m_esportazione;
    const ArchivioPerEsportazione chiediArchivio = m_archivio;
    EsportazioneEsito esito = co_await esportazione->esporta();
    if (esito.motivo != EsportazioneMotivo::disponibile || !esito.corpo)
        co_return esito;
    try {
        const std::shared_ptr<ArchivioTestiNelDeposito> archivio = co_await chiediArchivio();
        if (!archivio)
            co_return esito;
        const QByteArray corpo = *esito.corpo;
        const std::optional<QByteArray> arricchito = co_await conTestoVecchio(corpo, *archivio);
        if (!arricchito)
            co_return esito;
        EsportazioneEsito nuovo;
        nuovo.motivo = EsportazioneMotivo::disponibile;
        nuovo.corpo = *arricchito;
        nuovo.generatoMs = esito.generatoMs.value_or(0);
        nuovo.riepilogo = esito.riepilogo;
        co_return nuovo;
    } catch (...) {
        qWarning().noquote() << "[testo vecchio] archivio non usato: " + velplat::exceptionText(std::current_exception());
    }
    co_return esito;
}

EsportazioneConFotoCitate::EsportazioneConFotoCitate(std::shared_ptr<const EsportazioneConTestoVecchio> esportazione,
                                                     ScaricaCitata scarica)
    : m_esportazione(std::move(esportazione))
    , m_scarica(std::move(scarica))
{
}

QCoro::Task<EsportazioneEsito> EsportazioneConFotoCitate::esporta() const
{
    const std::shared_ptr<const EsportazioneConTestoVecchio> esportazione = m_esportazione;
    const ScaricaCitata scarica = m_scarica;
    EsportazioneEsito esito = co_await esportazione->esporta();
    if (esito.motivo != EsportazioneMotivo::disponibile || !esito.corpo)
        co_return esito;
    const QList<MediaPointer> puntatori = puntatoriCitati(*esito.corpo);
    int mancate = 0;
    for (const MediaPointer& puntatore : puntatori) {
        try {
            co_await scarica(puntatore);
        } catch (...) {
            ++mancate;
        }
    }
    if (mancate > 0)
        qInfo() << "[backup] foto citate non scaricate:" << mancate << "di" << puntatori.size();
    co_return esito;
}

} // namespace vl
