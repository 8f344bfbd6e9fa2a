#pragma once
// What every failed HTTP call throws: the failure's kind, the request that was made and,
// when an answer arrived, the response. Callers read the status and the body's "error" code.
// It keeps its namespace: diagnostics name a thrown failure by its type ("vl.HttpFailure").

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <stdexcept>

namespace velplat {
enum class HttpTransportKind;
}

namespace vl {

enum class HttpFailureKind {
    ConnectionTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    BadResponse, // any status outside 200-299
    Cancel,
    ConnectionError,
    Unknown,
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpFailureRequest {
    QString method;
    QString url;
    HttpHeaders headers;
    // Per-request markers of the client's own retries.
    QVariantMap extra;
};

struct HttpFailureResponse {
    int status = 0;
    HttpHeaders headers;
    // The decoded body: JSON when it was JSON, a JSON string for other text, null when empty.
    nlohmann::ordered_json body;
};

class HttpFailure : public std::runtime_error {
public:
    // `error` is what caused the failure when something else did (a refusal before sending).
    HttpFailure(HttpFailureKind kind, HttpFailureRequest request,
                std::optional<HttpFailureResponse> response = std::nullopt,
                std::optional<QString> message = std::nullopt, std::exception_ptr error = nullptr);

    HttpFailureKind kind() const { return m_kind; }
    const HttpFailureRequest& request() const { return m_request; }
    const std::optional<HttpFailureResponse>& response() const { return m_response; }
    const std::optional<QString>& message() const { return m_message; }
    const std::exception_ptr& error() const { return m_error; }

    // The response's status; nothing when no answer arrived.
    std::optional<int> status() const;
    // The body's "error" value when the body is a JSON object and that value is a text.
    std::optional<QString> errorCode() const;

private:
    HttpFailureKind m_kind;
    HttpFailureRequest m_request;
    std::optional<HttpFailureResponse> m_response;
    std::optional<QString> m_message;
    std::exception_ptr m_error;
};

// The code a failed call is reported under: the body's "error" text when it is a code (1 to 60
// characters, no white space: a sentence there is prose, and may carry personal data), else
// the name of the failure kind ("connessione_scaduta", ..., "sconosciuto").
QString codiceTelemetria(const HttpFailure& failure);

// The failure kind a transport error is reported as.
HttpFailureKind failureKindOf(velplat::HttpTransportKind kind);

} // namespace vl
