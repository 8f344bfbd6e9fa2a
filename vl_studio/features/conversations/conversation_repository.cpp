#include "vl_studio/features/conversations/conversation_repository.h"

#include "vl_studio/features/conversations/artist_client_booking.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_path.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"
#include "vl_studio/core/clienti/riferimento_a_freddo.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/diagnostics/telemetry/telemetria_remota.h"

#include "platform/async/exception_text.h"

#include <functional>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

// Paths and bodies are built here, outside the coroutines: a braced list inside a coroutine
// body is miscompiled by GCC 12.

QString percorsoMessaggi(const QString& clientId, const std::optional<QString>& host)
{
    return apiPath({QStringLiteral("chat"), QStringLiteral("messages"), IndirizzoCliente::segmento(clientId, host)});
}

QString percorsoMessaggio(const QString& messageId)
{
    return apiPath({QStringLiteral("chat"), QStringLiteral("messages"), messageId});
}

QString percorsoReazione(const QString& messageId)
{
    return apiPath({QStringLiteral("chat"), QStringLiteral("messages"), messageId, QStringLiteral("react")});
}

QString percorsoPagamento(const QString& clientId)
{
    return apiPath({QStringLiteral("bookings"), IndirizzoCliente::segmento(clientId), QStringLiteral("confirm-payment")});
}

ApiQuery queryMessaggi(int limit, const std::optional<QString>& host)
{
    ApiQuery query{{QStringLiteral("limit"), QString::number(limit)}};
    if (host && !host->isEmpty())
        query.append({QStringLiteral("host_studio_id"), *host});
    return query;
}

Json corpoModifica(const QString& testo)
{
    return Json{{"content", testo.toStdString()}};
}

Json corpoReazione(const QString& action, const QString& emoji)
{
    return Json{{"emoji", emoji.toStdString()}, {"action", action.toStdString()}};
}

Json corpoPagamento(const QString& action, const std::optional<QString>& slug)
{
    Json corpo{{"action", action.toStdString()}};
    if (slug)
        corpo["artist_slug"] = slug->toStdString();
    return corpo;
}

Json corpoCancellazione(const QString& clientId)
{
    return Json{{"wa_user_id", clientId.toStdString()}, {"confirmation", "DELETE"}};
}

Json corpoModello(const QString& lingua, const QString& nome)
{
    return Json{{"agent", {{"wa_outreach_template_name", nome.toStdString()}, {"wa_outreach_template_lang", lingua.toStdString()}}}};
}

QString percorsoLingua(const QString& clientId)
{
    return apiPath({QStringLiteral("chat"), QStringLiteral("users"), IndirizzoCliente::segmento(clientId), QStringLiteral("language")});
}

Json corpoLingua(const std::optional<QString>& lingua)
{
    return lingua ? Json{{"reply_lang", lingua->toStdString()}} : Json{{"clear_manual", true}};
}

// Reports the milestone around `lavoro`: started, then succeeded or failed (the error's type
// name as code); the error itself goes on unchanged.
QCoro::Task<Json> conTappa(TappaVlStudio tappa, std::function<QCoro::Task<Json>()> lavoro)
{
    TelemetriaRemota::vlStudioTappa(tappa, EsitoTappa::avviata);
    std::exception_ptr errore;
    Json risposta;
    try {
        QCoro::Task<Json> compito = lavoro();
        risposta = co_await std::move(compito);
    } catch (...) {
        errore = std::current_exception();
    }
    if (errore) {
        TelemetriaRemota::vlStudioTappa(tappa, EsitoTappa::fallita, velplat::exceptionTypeName(errore));
        std::rethrow_exception(errore);
    }
    TelemetriaRemota::vlStudioTappa(tappa, EsitoTappa::riuscita);
    co_return risposta;
}

QCoro::Task<Json> leggiMessaggi(std::shared_ptr<ApiClient> client, QString clientId, int limit, std::optional<QString> host)
{
    const ApiQuery query = queryMessaggi(limit, host);
    const std::optional<QString> ospite = host && !host->isEmpty() ? host : std::nullopt;
    RiferimentoAFreddo::Posta posta = [client](QString path, Json body) { return client->post(std::move(path), std::move(body)); };
    QCoro::Task<> assicura = RiferimentoAFreddo::assicura(clientId, std::move(posta), ospite);
    co_await std::move(assicura);
    const Json risposta = co_await client->get(percorsoMessaggi(clientId, ospite), query);
    co_return dashElenco(risposta, "messages");
}

QCoro::Task<Json> posta(std::shared_ptr<ApiClient> client, QString percorso, Json corpo)
{
    Json risposta = co_await client->post(std::move(percorso), std::move(corpo));
    co_return risposta;
}

} // namespace

ConversationRepository::ConversationRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QString ConversationRepository::baseUrl() const
{
    return m_client->baseUrl();
}

std::optional<QString> ConversationRepository::studioId() const
{
    return m_client->studioId();
}

QCoro::Task<Json> ConversationRepository::fetchMessages(QString clientId, int limit, std::optional<QString> hostStudioId)
{
    std::function<QCoro::Task<Json>()> lavoro = [client = m_client, clientId, limit, hostStudioId] {
        return leggiMessaggi(client, clientId, limit, hostStudioId);
    };
    QCoro::Task<Json> compito = conTappa(TappaVlStudio::chatApertura, std::move(lavoro));
    Json risposta = co_await std::move(compito);
    co_return risposta;
}

QCoro::Task<Json> ConversationRepository::sendText(Json body)
{
    std::function<QCoro::Task<Json>()> lavoro = [client = m_client, body = std::move(body)] {
        return posta(client, QStringLiteral("/chat/send"), body);
    };
    QCoro::Task<Json> compito = conTappa(TappaVlStudio::chatMessaggio, std::move(lavoro));
    Json risposta = co_await std::move(compito);
    co_return risposta;
}

QCoro::Task<Json> ConversationRepository::sendMediaPointer(Json body)
{
    std::function<QCoro::Task<Json>()> lavoro = [client = m_client, body = std::move(body)] {
        return posta(client, QStringLiteral("/chat/send-media"), body);
    };
    QCoro::Task<Json> compito = conTappa(TappaVlStudio::chatMedia, std::move(lavoro));
    Json risposta = co_await std::move(compito);
    co_return risposta;
}

QCoro::Task<Json> ConversationRepository::sendTemplate(Json body)
{
    Json risposta = co_await m_client->post(QStringLiteral("/chat/send-template"), std::move(body));
    co_return risposta;
}

QCoro::Task<> ConversationRepository::editMessage(QString messageId, QString text)
{
    co_await m_client->patch(percorsoMessaggio(messageId), corpoModifica(text));
}

QCoro::Task<> ConversationRepository::deleteMessage(QString messageId)
{
    co_await m_client->del(percorsoMessaggio(messageId));
}

QCoro::Task<> ConversationRepository::reactToMessage(QString messageId, QString action, QString emoji)
{
    co_await m_client->post(percorsoReazione(messageId), corpoReazione(action, emoji));
}

QCoro::Task<> ConversationRepository::confirmPayment(QString clientId, QString action, std::optional<QString> artistSlug)
{
    co_await m_client->post(percorsoPagamento(clientId), corpoPagamento(action, artistSlug));
}

QCoro::Task<> ConversationRepository::bookArtistClient(QString clientId, std::optional<QString> hostStudioId,
                                                       nlohmann::ordered_json body)
{
    const QString percorso = PortalBookingScope{hostStudioId}.bookingPatch(clientId);
    co_await m_client->patch(percorso, std::move(body));
}

QCoro::Task<> ConversationRepository::deleteClientData(QString clientId)
{
    co_await m_client->post(QStringLiteral("/privacy/delete-client"), corpoCancellazione(clientId));
}

QCoro::Task<> ConversationRepository::saveWaOutreachTemplatePrefs(QString languageCode, QString templateName)
{
    co_await m_client->patch(QStringLiteral("/tool-settings"), corpoModello(languageCode, templateName));
}

QCoro::Task<> ConversationRepository::setClientLanguage(QString clientId, std::optional<QString> replyLanguage)
{
    co_await m_client->patch(percorsoLingua(clientId), corpoLingua(replyLanguage));
}

const velplat::Provider<std::shared_ptr<ConversationRepository>> conversationRepositoryProvider(
    QStringLiteral("conversation_repository"),
    [](velplat::Ref& ref) { return std::make_shared<ConversationRepository>(ref.read(apiClientProvider)); });

} // namespace vl::conversations
