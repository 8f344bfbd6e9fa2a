#pragma once
// How a send is judged: whether its answer carries a delivery problem to show, the delivery
// error of an answer or of a stored message (seven kinds, each with its text), a readable
// reason derived from the error's code, and, for a send that got no answer at all, whether the
// message may have gone (a time-out) or surely did not (a refusal, or no connection).
//
//   switch (classifyDeliveryResponse(risposta)) { case ConversationDeliveryIssueKind::waWindowClosed: ... }
//   if (const auto errore = ConversationDeliveryError::fromMetadata(riga["metadata"])) ...

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

namespace vl {
class S;
}

namespace vl::conversations {

enum class ConversationDeliveryIssueKind { none, waWindowClosed, structured, unknown };

class ConversationDeliveryError {
public:
    // The seven kinds, in their order.
    static const QStringList& kinds();

    // The error under the map's "delivery_error"; none when there is no map, no error map, or
    // an error whose kind, code, title and details are all empty. An unknown kind is "altro".
    static std::optional<ConversationDeliveryError> fromMetadata(const nlohmann::ordered_json& mappa);

    // `kind` outside the seven becomes "altro".
    ConversationDeliveryError(QString kind, QString title);

    const QString& kind() const { return m_kind; }
    const QString& title() const { return m_title; }
    bool operator==(const ConversationDeliveryError&) const = default;

private:
    QString m_kind;
    QString m_title;
};

ConversationDeliveryIssueKind classifyDeliveryResponse(const nlohmann::ordered_json& risposta);

// The answer's error, with a kind derived from its code and hint when it says only "altro".
std::optional<ConversationDeliveryError> motivoInvioLeggibile(const nlohmann::ordered_json& risposta);

// The kind's text; "altro" with a title adds " — " and the trimmed title.
QString conversationDeliveryErrorText(const S& testi, const ConversationDeliveryError& errore);

// What a send that failed without an answer map means for the message. Sends are never
// repeated by themselves: the send flow decides what the user sees.
enum class InvioNonRiuscito {
    rifiutato,   // the server answered with a refusal, or the request was stopped before leaving
    nonPartito,  // no connection was made: the message surely did not leave
    forseInviato // a time-out or a broken exchange after sending began: it may have arrived
};
InvioNonRiuscito esitoInvioNonRiuscito(const std::exception_ptr& errore);

} // namespace vl::conversations
