#include "vl_studio/features/conversations/studio_chat/invio_chat_studio.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/envelopes/memoria_buste.h"
#include "vl_studio/core/envelopes/servizio_buste.h"
#include "vl_studio/core/envelopes/sessione_buste.h"
#include "vl_studio/core/envelopes/unisci_righe_buste.h"
#include "vl_studio/core/envelopes_provider/buste_providers.h"

#include <QDebug>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

InvioChatStudio::InvioChatStudio(Post post, std::shared_ptr<SessioneBuste> sessione, QString studioId,
                                 std::shared_ptr<const MemoriaBuste> memoria)
    : m_post(std::move(post))
    , m_sessione(std::move(sessione))
    , m_studioId(std::move(studioId))
    , m_memoria(std::move(memoria))
{
}

QCoro::Task<Json> InvioChatStudio::manda(Json contenutoSigillato, QString convRef, Json body, QString path) const
{
    const QString clientMsgId = ServizioBuste::coniaClientMsgId();
    Json copia = body;
    Json metadata = Json::object();
    if (const auto m = body.find("metadata"); m != body.end() && m->is_object())
        metadata = *m;
    metadata["client_msg_id"] = clientMsgId.toStdString();
    copia["metadata"] = std::move(metadata);
    const Json risposta = co_await m_post(path, std::move(copia));
    const bool scritta = co_await scriviBustaAccanto(clientMsgId, std::move(contenutoSigillato), std::move(convRef));
    Q_UNUSED(scritta);
    co_return risposta;
}

QCoro::Task<bool> InvioChatStudio::scriviBustaAccanto(QString clientMsgId, Json contenutoSigillato,
                                                      QString convRef) const
{
    const QString studio = m_studioId.trimmed();
    if (studio.isEmpty() || !m_sessione)
        co_return false;
    const std::shared_ptr<SessioneBuste> sessione = m_sessione;
    QString idBusta;
    try {
        const EsitoScrittura esito = co_await sessione->manda(QStringList(), clientMsgId, std::move(contenutoSigillato),
                                                              convRef, GenereBusta::testo, studio);
        idBusta = esito.idBusta;
    } catch (const std::exception& errore) {
        // The message itself is on the server; only this device's copy for the others is lost.
        qInfo().noquote() << "[chat_studio] busta non scritta:" << QString::fromUtf8(errore.what());
    }
    co_return !idBusta.trimmed().isEmpty();
}

Json InvioChatStudio::righe(const QString& convRef, const Json& serverRows) const
{
    QList<Json> righe;
    if (serverRows.is_array()) {
        for (const Json& riga : serverRows) {
            if (riga.is_object())
                righe.append(riga);
        }
    }
    if (!m_studioId.trimmed().isEmpty() && m_memoria) {
        const QList<RigaDaBusta> buste = m_memoria->diConversazione(convRef.trimmed());
        if (!buste.isEmpty())
            righe = unisciRigheBuste(buste, righe);
    }
    return comeDinamiche(righe);
}

Json comeDinamiche(const QList<Json>& righe)
{
    Json lista = Json::array();
    for (const Json& riga : righe)
        lista.push_back(Json(riga));
    return lista;
}

namespace {

InvioChatStudio::Post postDelClient(std::shared_ptr<ApiClient> client)
{
    return [client](QString path, Json body) { return client->post(std::move(path), std::move(body)); };
}

const DashMemberFamily<QString>& messaggiDi(bool portaleArtista)
{
    return portaleArtista ? artistStudioMessagesProvider : studioMessagesProvider;
}

} // namespace

const velplat::Provider<std::shared_ptr<const InvioChatStudio>> invioChatStudioProvider(
    QStringLiteral("invio_chat_studio"), [](velplat::Ref& ref) {
        const std::shared_ptr<IngestioneBuste> ingestione = ref.watch(ingestioneBusteProvider);
        std::shared_ptr<ApiClient> client = ref.read(apiClientProvider);
        std::shared_ptr<const MemoriaBuste> memoria;
        if (ingestione)
            memoria = std::shared_ptr<const MemoriaBuste>(ingestione, &ingestione->memoria());
        return std::make_shared<const InvioChatStudio>(postDelClient(client), ref.read(sessioneBusteProvider),
                                                       client->studioId().value_or(QString()), std::move(memoria));
    });

const velplat::FutureProviderFamily<Json, ChiaveRigheChatStudio> righeChatStudioProvider(
    QStringLiteral("righe_chat_studio"),
    [](velplat::Ref& ref, const ChiaveRigheChatStudio& chiave) -> QCoro::Task<Json> {
        ref.watch(segnaleBusteProvider);
        const std::shared_ptr<const InvioChatStudio> invio = ref.watch(invioChatStudioProvider);
        const QString convRef = chiave.convRef;
        const Json server = co_await ref.watchFuture(messaggiDi(chiave.portaleArtista)(chiave.chiaveProvider));
        co_return invio->righe(convRef, server);
    },
    velplat::ProviderLifetime::AutoDispose);

void invalidaMessaggiChatStudio(velplat::ProviderContainer& container, const QString& chiaveProvider,
                                bool portaleArtista)
{
    container.invalidate(messaggiDi(portaleArtista)(chiaveProvider));
}

} // namespace vl::conversations
