#pragma once
// The send side of one open client thread: the reply target of the composer, whether a
// template or media send is running, and the four sends. Each builds its body around the
// conversation's identity and posts through ConversationRepository; media first go to the
// encrypted media client and are then also sealed for the client. Errors reach the caller
// unchanged and nothing is re-sent here: a text that failed without an answer is judged with
// esitoInvioNonRiuscito (conversation_delivery_error.h).
//
//   auto& invio = container.readNotifier(conversationSendProvider(ChiaveThread::di(cliente, host)));
//   const auto risposta = co_await invio.sendText(linguaCliente, linguaInterfaccia, testo);

#include "vl_studio/features/conversations/conversation_thread_notifier.h"

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace velplat {
class ProviderContainer;
}

namespace vl {
struct MediaMessage;
}

namespace vl::conversations {

struct ConversationSendState {
    bool sending = false;
    std::optional<nlohmann::ordered_json> replyingTo;

    ConversationSendState copyWith(std::optional<bool> sending, std::optional<nlohmann::ordered_json> replyingTo,
                                   bool clearReplyingTo = false) const;
    bool operator==(const ConversationSendState&) const = default;
};

// Encrypts and uploads media bytes: (kind "image" or "voice", MIME type, bytes, thumbnail).
using CaricaMedia = std::function<QCoro::Task<MediaMessage>(QString kind, QString mime, QByteArray bytes,
                                                            std::optional<QByteArray> thumbnail)>;
// The application's media client; tests give their own.
extern const velplat::Provider<CaricaMedia> caricaMediaConversazioneProvider;

class ConversationSendNotifier : public velplat::Notifier<ConversationSendState> {
public:
    explicit ConversationSendNotifier(ChiaveThread chiave);
    ~ConversationSendNotifier() override;

    ConversationSendState build(velplat::Ref& ref) override;

    // Nothing for an empty text. Clears the reply target before sending; texts are not
    // serialised. A different, non-empty target language asks the server to translate.
    QCoro::Task<std::optional<nlohmann::ordered_json>> sendText(QString targetLanguage, QString sourceLanguage, QString text);
    // Nothing for an empty name or while a template or media send runs.
    QCoro::Task<std::optional<nlohmann::ordered_json>> sendTemplate(QString languageCode, QString templateName);
    // Nothing while a template or media send runs.
    QCoro::Task<std::optional<nlohmann::ordered_json>> sendImageBytes(QByteArray bytes, QString mime, QByteArray thumbnail);
    QCoro::Task<std::optional<nlohmann::ordered_json>> sendVoiceBytes(QByteArray bytes);

    void setReplyingTo(const nlohmann::ordered_json& riga);
    void clearReplyingTo();

    // The body of a send: "wa_user_id", then `campi`, then the studio and host studio ids when
    // known.
    nlohmann::ordered_json corpoConIdentita(const nlohmann::ordered_json& campi) const;

private:
    QCoro::Task<std::optional<nlohmann::ordered_json>> sendMedia(QString kind, QString mime, QByteArray bytes,
                                                                 std::optional<QByteArray> thumbnail);

    ChiaveThread m_chiave;
    velplat::ProviderContainer* m_container = nullptr;
    // Sends outlive a closed thread: after a wait they touch the state only while it lives.
    std::shared_ptr<bool> m_vivo = std::make_shared<bool>(true);
};

extern const velplat::NotifierProviderFamily<ConversationSendNotifier, ChiaveThread> conversationSendProvider;

} // namespace vl::conversations
