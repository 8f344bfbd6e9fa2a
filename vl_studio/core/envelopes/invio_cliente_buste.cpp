#include "vl_studio/core/envelopes/invio_cliente_buste.h"

#include "vl_studio/core/envelopes/memoria_buste.h"
#include "vl_studio/core/envelopes/sessione_buste.h"

namespace vl {

QString nomeDi(MotivoBustaClienteAssente motivo)
{
    static const char* const nomi[] = {"rareveDconosciuto", "giunturaAssente", "convRefSconosciuto", "codaChiusa"};
    return QStringLiteral("MotivoBustaClienteAssente.") + QLatin1String(nomi[static_cast<int>(motivo)]);
}

InvioClienteBuste::InvioClienteBuste(std::shared_ptr<SessioneBuste> sessione, QString studioId,
                                     std::shared_ptr<const MemoriaBuste> memoria)
    : m_sessione(std::move(sessione))
    , m_studioId(std::move(studioId))
    , m_memoria(std::move(memoria))
{
}

QCoro::Task<nlohmann::ordered_json> InvioClienteBuste::mandaMedia(MediaMessage messaggio, Invio invio,
                                                                  QList<nlohmann::ordered_json> righeMessaggi,
                                                                  QString chiaveCliente)
{
    const nlohmann::ordered_json risposta = co_await invio();
    co_await scriviBustaDelMedia(std::move(messaggio), std::move(righeMessaggi), std::move(chiaveCliente));
    co_return risposta;
}

QCoro::Task<EsitoBustaCliente> InvioClienteBuste::scriviBustaDelMedia(MediaMessage messaggio,
                                                                      QList<nlohmann::ordered_json> righeMessaggi,
                                                                      QString chiaveCliente)
{
    const QString studio = m_studioId.trimmed();
    if (studio.isEmpty())
        co_return EsitoBustaCliente{MotivoBustaClienteAssente::rareveDconosciuto};
    const QString idCliente = messaggio.clientMessageId.trimmed();
    if (idCliente.isEmpty())
        co_return EsitoBustaCliente{MotivoBustaClienteAssente::giunturaAssente};
    const std::shared_ptr<SessioneBuste> sessione = m_sessione;
    QList<RigaDaBusta> righe;
    if (m_memoria)
        righe = m_memoria->tutte();

    QString convRef;
    bool fallito = false;
    try {
        convRef = co_await sessione->nomeDiConversazioneCliente(righe, studio, righeMessaggi, chiaveCliente);
    } catch (const std::exception&) {
        fallito = true;
    }
    if (fallito)
        co_return EsitoBustaCliente{MotivoBustaClienteAssente::codaChiusa};
    if (convRef.trimmed().isEmpty())
        co_return EsitoBustaCliente{MotivoBustaClienteAssente::convRefSconosciuto};

    nlohmann::ordered_json contenuto = nlohmann::ordered_json::object();
    contenuto["text"] = messaggio.pointer.caption.toStdString();
    contenuto["media"] = messaggio.pointer.toJson();
    const QStringList blobRefs{messaggio.pointer.blobRef};
    try {
        co_await sessione->manda(blobRefs, idCliente, std::move(contenuto), convRef, GenereBusta::media, studio);
    } catch (const std::exception&) {
        fallito = true;
    }
    if (fallito)
        co_return EsitoBustaCliente{MotivoBustaClienteAssente::codaChiusa};
    co_return EsitoBustaCliente{};
}

} // namespace vl
