#pragma once
// The REST client of one client conversation: its messages, the three sends, edits, deletions
// and reactions of single messages, a booking's payment confirmation, the erasure of a client's
// data and the studio's default outreach template. No state besides the shared ApiClient; every
// failure of the client reaches the caller unchanged, and nothing is ever re-sent here.
//
//   auto repository = container.read(vl::conversations::conversationRepositoryProvider);
//   const nlohmann::ordered_json righe = co_await repository->fetchMessages(clientId, 60);

#include "platform/state/provider.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {
class ApiClient;
}

namespace vl::conversations {

class ConversationRepository {
public:
    explicit ConversationRepository(std::shared_ptr<ApiClient> client);

    QString baseUrl() const;
    std::optional<QString> studioId() const;

    // GET "/chat/messages/<client>" after making sure the server knows the client's reference;
    // the answer's "messages" (empty when missing).
    QCoro::Task<nlohmann::ordered_json> fetchMessages(QString clientId, int limit,
                                                      std::optional<QString> hostStudioId = std::nullopt);
    // POST "/chat/send", without an idempotency key: a failure is judged by
    // esitoInvioNonRiuscito (conversation_delivery_error.h) and never repeated here.
    QCoro::Task<nlohmann::ordered_json> sendText(nlohmann::ordered_json body);
    // POST "/chat/send-media".
    QCoro::Task<nlohmann::ordered_json> sendMediaPointer(nlohmann::ordered_json body);
    // POST "/chat/send-template".
    QCoro::Task<nlohmann::ordered_json> sendTemplate(nlohmann::ordered_json body);
    // PATCH "/chat/messages/<id>" with the new "content".
    QCoro::Task<> editMessage(QString messageId, QString text);
    // DELETE "/chat/messages/<id>".
    QCoro::Task<> deleteMessage(QString messageId);
    // POST "/chat/messages/<id>/react"; `action` is "add" or "remove".
    QCoro::Task<> reactToMessage(QString messageId, QString action, QString emoji);
    // POST "/bookings/<client>/confirm-payment"; `action` is "accept", "accept_artist" or
    // "reject", the slug goes only when given.
    QCoro::Task<> confirmPayment(QString clientId, QString action, std::optional<QString> artistSlug = std::nullopt);
    // PATCH the client's booking on the artist's own path, or on the host studio's when one is
    // given (PortalBookingScope::bookingPatch), with the form's body.
    QCoro::Task<> bookArtistClient(QString clientId, std::optional<QString> hostStudioId, nlohmann::ordered_json body);
    // POST "/privacy/delete-client" with the confirmation word.
    QCoro::Task<> deleteClientData(QString clientId);
    // PATCH "/tool-settings": the outreach template's name and language.
    QCoro::Task<> saveWaOutreachTemplatePrefs(QString languageCode, QString templateName);
    // PATCH "/chat/users/<client>/language": the reply language, or back to the CRM's when
    // none is given.
    QCoro::Task<> setClientLanguage(QString clientId, std::optional<QString> replyLanguage);

private:
    std::shared_ptr<ApiClient> m_client;
};

// Built once from the application's client; never disposed.
extern const velplat::Provider<std::shared_ptr<ConversationRepository>> conversationRepositoryProvider;

} // namespace vl::conversations
