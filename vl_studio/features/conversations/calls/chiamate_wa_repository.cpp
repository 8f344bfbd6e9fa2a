#include "vl_studio/features/conversations/calls/chiamate_wa_repository.h"

#include "vl_studio/features/conversations/calls/errore_chiamata_wa.h"

#include "vl_studio/core/affiliations/righe_ospitanti.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/realtime/realtime_providers.h"

#include "platform/http/http_failure.h"

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

// Paths are built outside the coroutines (GCC 12 and braced lists in coroutine bodies).
QString percorsoChiamata(const QString& callId, const QString& azione)
{
    if (azione.isEmpty())
        return apiPath({QStringLiteral("chat"), QStringLiteral("wa-call"), callId});
    return apiPath({QStringLiteral("chat"), QStringLiteral("wa-call"), callId, azione});
}

Json corpoConCliente(const QString& waUserId)
{
    return Json{{"wa_user_id", waUserId.toStdString()}};
}

Json corpoAvvia(const QString& waUserId, const QString& sdp)
{
    return Json{{"wa_user_id", waUserId.toStdString()}, {"sdp", sdp.toStdString()}};
}

Json corpoSdp(const QString& sdp)
{
    return Json{{"sdp", sdp.toStdString()}};
}

ApiQuery queryCliente(const QString& waUserId)
{
    return ApiQuery{{QStringLiteral("wa_user_id"), waUserId}};
}

// Runs a request; an HTTP failure comes out as the call error built from its answer.
QCoro::Task<Json> chiama(QCoro::Task<Json> richiesta)
{
    std::optional<ErroreChiamataWa> errore;
    try {
        Json risposta = co_await richiesta;
        co_return risposta;
    } catch (const HttpFailure& failure) {
        std::optional<int> status;
        Json body;
        if (const auto& risposta = failure.response()) {
            status = risposta->status;
            body = risposta->body;
        }
        errore = ErroreChiamataWa::daRisposta(status, body);
    }
    throw *errore;
}

} // namespace

ChiamateWaRepository::ChiamateWaRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<QString> ChiamateWaRepository::avvia(QString waUserId, QString sdpOfferta) const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const Json corpo = corpoAvvia(waUserId, sdpOfferta);
    const Json risposta = co_await chiama(client->post(QStringLiteral("/chat/wa-call/avvia"), corpo));
    const QString callId = affiliazioneTesto(risposta, "call_id");
    if (callId.isEmpty())
        throw ErroreChiamataWa(MotivoNoChiamata::altro);
    co_return callId;
}

QCoro::Task<> ChiamateWaRepository::rispondi(QString callId, QString sdpRisposta) const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const QString percorso = percorsoChiamata(callId, QStringLiteral("rispondi"));
    co_await chiama(client->post(percorso, corpoSdp(sdpRisposta)));
}

QCoro::Task<> ChiamateWaRepository::chiudi(QString callId) const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const QString percorso = percorsoChiamata(callId, QStringLiteral("chiudi"));
    co_await chiama(client->post(percorso));
}

QCoro::Task<> ChiamateWaRepository::rifiuta(QString callId) const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const QString percorso = percorsoChiamata(callId, QStringLiteral("rifiuta"));
    co_await chiama(client->post(percorso));
}

QCoro::Task<DettaglioChiamata> ChiamateWaRepository::dettaglio(QString callId) const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const QString percorso = percorsoChiamata(callId, QString());
    const Json risposta = co_await chiama(client->get(percorso));
    co_return DettaglioChiamata::fromJson(risposta);
}

QCoro::Task<PermessoChiamata> ChiamateWaRepository::permesso(QString waUserId) const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const Json risposta = co_await chiama(client->get(QStringLiteral("/chat/wa-call/permesso"), queryCliente(waUserId)));
    co_return PermessoChiamata::fromJson(risposta);
}

QCoro::Task<> ChiamateWaRepository::chiediPermesso(QString waUserId) const
{
    const std::shared_ptr<ApiClient> client = m_client;
    co_await chiama(client->post(QStringLiteral("/chat/wa-call/chiedi-permesso"), corpoConCliente(waUserId)));
}

QCoro::Task<ImpostazioniChiamate> ChiamateWaRepository::impostazioni() const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const Json risposta = co_await chiama(client->get(QStringLiteral("/chat/wa-call-impostazioni")));
    co_return ImpostazioniChiamate::fromJson(risposta);
}

QCoro::Task<ImpostazioniChiamate> ChiamateWaRepository::attiva() const
{
    const std::shared_ptr<ApiClient> client = m_client;
    const Json risposta = co_await chiama(client->post(QStringLiteral("/chat/wa-call-impostazioni/attiva")));
    co_return ImpostazioniChiamate::fromJson(risposta);
}

const velplat::Provider<std::shared_ptr<ChiamateWaRepository>> chiamateWaRepositoryProvider(
    QStringLiteral("chiamate_wa_repository"),
    [](velplat::Ref& ref) { return std::make_shared<ChiamateWaRepository>(ref.watch(apiClientProvider)); });

const velplat::Provider<QPointer<WsEventStream>> eventiChiamataProvider(
    QStringLiteral("eventi_chiamata"), [](velplat::Ref& ref) {
        const std::shared_ptr<WsService> service = ref.watch(wsServiceProvider);
        return QPointer<WsEventStream>(service ? &service->events() : nullptr);
    });

} // namespace vl::conversations
