#include "platform/http/http_failure.h"

#include "platform/http/http_transport_error.h"

#include <QRegularExpression>

#include <string>
#include <utility>

namespace vl {

namespace {

const char* kindName(HttpFailureKind kind)
{
    switch (kind) {
    case HttpFailureKind::ConnectionTimeout: return "connection time-out";
    case HttpFailureKind::SendTimeout: return "send time-out";
    case HttpFailureKind::ReceiveTimeout: return "receive time-out";
    case HttpFailureKind::BadCertificate: return "bad certificate";
    case HttpFailureKind::BadResponse: return "bad response";
    case HttpFailureKind::Cancel: return "cancelled";
    case HttpFailureKind::ConnectionError: return "connection error";
    case HttpFailureKind::Unknown: break;
    }
    return "unknown";
}

// The text of what() names the kind and the status, never headers or body (they may hold
// session tokens or personal data).
std::string describe(HttpFailureKind kind, const std::optional<HttpFailureResponse>& response,
                     const std::optional<QString>& message)
{
    std::string text = "HTTP failure (";
    text += kindName(kind);
    if (response)
        text += ", status " + std::to_string(response->status);
    text += ")";
    if (message && !message->isEmpty())
        text += ": " + message->toStdString();
    return text;
}

} // namespace

HttpFailure::HttpFailure(HttpFailureKind kind, HttpFailureRequest request,
                         std::optional<HttpFailureResponse> response, std::optional<QString> message,
                         std::exception_ptr error)
    : std::runtime_error(describe(kind, response, message))
    , m_kind(kind)
    , m_request(std::move(request))
    , m_response(std::move(response))
    , m_message(std::move(message))
    , m_error(std::move(error))
{
}

std::optional<int> HttpFailure::status() const
{
    if (!m_response)
        return std::nullopt;
    return m_response->status;
}

std::optional<QString> HttpFailure::errorCode() const
{
    if (!m_response || !m_response->body.is_object())
        return std::nullopt;
    const auto it = m_response->body.find("error");
    if (it == m_response->body.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

QString codiceTelemetria(const HttpFailure& failure)
{
    static const QRegularExpression code(QStringLiteral("^\\S{1,60}$"));
    if (const std::optional<QString> fromBody = failure.errorCode()) {
        const QString trimmed = fromBody->trimmed();
        if (code.match(trimmed).hasMatch())
            return trimmed;
    }
    switch (failure.kind()) {
    case HttpFailureKind::ConnectionTimeout: return QStringLiteral("connessione_scaduta");
    case HttpFailureKind::SendTimeout: return QStringLiteral("invio_scaduto");
    case HttpFailureKind::ReceiveTimeout: return QStringLiteral("risposta_scaduta");
    case HttpFailureKind::BadCertificate: return QStringLiteral("certificato_rifiutato");
    case HttpFailureKind::BadResponse: return QStringLiteral("risposta_rifiutata");
    case HttpFailureKind::Cancel: return QStringLiteral("annullata");
    case HttpFailureKind::ConnectionError: return QStringLiteral("connessione_assente");
    case HttpFailureKind::Unknown: break;
    }
    return QStringLiteral("sconosciuto");
}

HttpFailureKind failureKindOf(velplat::HttpTransportKind kind)
{
    switch (kind) {
    case velplat::HttpTransportKind::ConnectionTimeout: return HttpFailureKind::ConnectionTimeout;
    case velplat::HttpTransportKind::SendTimeout: return HttpFailureKind::SendTimeout;
    case velplat::HttpTransportKind::ReceiveTimeout: return HttpFailureKind::ReceiveTimeout;
    case velplat::HttpTransportKind::BadCertificate: return HttpFailureKind::BadCertificate;
    case velplat::HttpTransportKind::Cancelled: return HttpFailureKind::Cancel;
    case velplat::HttpTransportKind::ConnectionError: return HttpFailureKind::ConnectionError;
    case velplat::HttpTransportKind::TooLarge: return HttpFailureKind::BadResponse;
    case velplat::HttpTransportKind::Unknown: break;
    }
    return HttpFailureKind::Unknown;
}

} // namespace vl
