#include "vl_studio/features/conversations/conversation_delivery_error.h"

#include "vl_studio/features/conversations/conversation_records.h"

#include "vl_studio/core/errors/errore_leggibile.h"
#include "vel_kit/i18n/s.h"

#include "platform/http/http_failure.h"

#include <QRegularExpression>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

const QString kAltro = QStringLiteral("altro");

} // namespace

const QStringList& ConversationDeliveryError::kinds()
{
    static const QStringList tipi = {
        QStringLiteral("finestra_24h"),       QStringLiteral("non_consegnabile"), QStringLiteral("limite_marketing"),
        QStringLiteral("media"),              QStringLiteral("template_non_valido"),
        QStringLiteral("canale_non_configurato"), kAltro,
    };
    return tipi;
}

ConversationDeliveryError::ConversationDeliveryError(QString kind, QString title)
    : m_kind(kinds().contains(kind) ? std::move(kind) : kAltro)
    , m_title(std::move(title))
{
}

std::optional<ConversationDeliveryError> ConversationDeliveryError::fromMetadata(const Json& mappa)
{
    const Json& errore = rigaMappa(mappa, "delivery_error");
    if (!errore.is_object())
        return std::nullopt;
    const QString kind = rigaTesto(errore, "kind");
    const QString title = rigaTesto(errore, "title");
    if (kind.isEmpty() && title.isEmpty() && rigaTesto(errore, "code").isEmpty() && rigaTesto(errore, "details").isEmpty())
        return std::nullopt;
    return ConversationDeliveryError(kind, title);
}

ConversationDeliveryIssueKind classifyDeliveryResponse(const Json& risposta)
{
    if (!rigaFlag(risposta, "ok") || rigaFlag(risposta, "delivery_pending") || rigaFlag(risposta, "graph_accepted")
        || rigaFlag(risposta, "delivered") || !rigaHa(risposta, "delivery_error"))
        return ConversationDeliveryIssueKind::none;
    const Json& errore = rigaMappa(risposta, "delivery_error");
    if (!errore.is_object())
        return ConversationDeliveryIssueKind::unknown;
    if (rigaTesto(errore, "code") == QLatin1String("wa_131047"))
        return ConversationDeliveryIssueKind::waWindowClosed;
    return ConversationDeliveryIssueKind::structured;
}

std::optional<ConversationDeliveryError> motivoInvioLeggibile(const Json& risposta)
{
    const Json& errore = rigaMappa(risposta, "delivery_error");
    if (!errore.is_object())
        return std::nullopt;
    if (const auto letto = ConversationDeliveryError::fromMetadata(risposta); letto && letto->kind() != kAltro)
        return letto;
    static const QRegularExpression canale(QStringLiteral("missing env|access[_ ]token|phone_number_id|not configured"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString code = rigaTesto(errore, "code");
    const QString hint = rigaTesto(errore, "hint");
    QString kind = kAltro;
    if (code == QLatin1String("wa_131047"))
        kind = QStringLiteral("finestra_24h");
    else if (code == QLatin1String("wa_unknown") || code == QLatin1String("wa_no_message_id"))
        kind = QStringLiteral("canale_non_configurato");
    else if (code.startsWith(QLatin1String("wa_")) && canale.match(hint).hasMatch())
        kind = QStringLiteral("canale_non_configurato");
    return ConversationDeliveryError(kind, QString());
}

QString conversationDeliveryErrorText(const S& testi, const ConversationDeliveryError& errore)
{
    const QString testo = testi.t(QStringLiteral("conversations.delivery_error_") + errore.kind());
    const QString titolo = errore.title().trimmed();
    if (errore.kind() == kAltro && !titolo.isEmpty())
        return testo + QStringLiteral(" — ") + titolo;
    return testo;
}

InvioNonRiuscito esitoInvioNonRiuscito(const std::exception_ptr& errore)
{
    try {
        if (errore)
            std::rethrow_exception(errore);
    } catch (const HttpFailure& fallita) {
        switch (fallita.kind()) {
        case HttpFailureKind::BadResponse: return InvioNonRiuscito::rifiutato;
        case HttpFailureKind::ConnectionTimeout:
        case HttpFailureKind::BadCertificate: return InvioNonRiuscito::nonPartito;
        case HttpFailureKind::Cancel:
            // A refusal before sending carries its cause; a cancel in flight may have arrived.
            return fallita.error() ? InvioNonRiuscito::rifiutato : InvioNonRiuscito::forseInviato;
        case HttpFailureKind::SendTimeout:
        case HttpFailureKind::ReceiveTimeout:
        case HttpFailureKind::ConnectionError:
        case HttpFailureKind::Unknown: return InvioNonRiuscito::forseInviato;
        }
    } catch (const ErroreLeggibile&) {
        // Refusals that already carry their phrase (the guided demo's) never leave.
        return InvioNonRiuscito::rifiutato;
    } catch (...) {
    }
    return InvioNonRiuscito::forseInviato;
}

} // namespace vl::conversations
