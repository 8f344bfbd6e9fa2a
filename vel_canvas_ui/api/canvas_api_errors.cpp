#include "vel_canvas_ui/api/canvas_api_errors.h"

#include "platform/http/http_failure.h"

#include <QRegularExpression>

namespace velui {

namespace {

const QString kErrorKeyPrefix = QStringLiteral("design.api_error_");
constexpr qsizetype kMaxShownMessage = 120;

QString testoEccezione(const QString& error, const std::optional<QString>& hint)
{
    if (hint && !hint->isEmpty())
        return error + QStringLiteral(": ") + *hint;
    return error;
}

// The key's text, or nothing when the table has none.
std::optional<QString> testoDellaChiave(const CanvasTextLookup& lookup, const QString& key)
{
    if (!lookup)
        return std::nullopt;
    const QString found = lookup(key);
    if (found.isEmpty() || found == key)
        return std::nullopt;
    return found;
}

QString testoOppure(const CanvasTextLookup& lookup, const QString& key, const QString& fallback)
{
    return testoDellaChiave(lookup, key).value_or(fallback);
}

// The code's own text; else the hint when there is one, else the code.
QString testoDelCodice(const CanvasTextLookup& lookup, const QString& code, const std::optional<QString>& hint)
{
    if (const auto found = testoDellaChiave(lookup, kErrorKeyPrefix + code))
        return *found;
    return hint ? *hint : code;
}

std::optional<QString> testoJson(const nlohmann::ordered_json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// Rule of last resort: the message itself, cut to a readable length.
QString messaggioGenerico(const QString& text, const CanvasTextLookup& lookup)
{
    if (text.contains(QStringLiteral("missing_openai_key")))
        return testoOppure(lookup, kErrorKeyPrefix + QStringLiteral("missing_openai_key"),
                           QStringLiteral("OpenAI key required"));
    if (text.size() <= kMaxShownMessage)
        return text;
    return text.left(kMaxShownMessage) + QChar(0x2026);
}

std::optional<QString> testoDelFallimentoHttp(const vl::HttpFailure& failure, const CanvasTextLookup& lookup)
{
    if (failure.response() && failure.response()->body.is_object()) {
        const auto& body = failure.response()->body;
        const std::optional<QString> code = testoJson(body, "error");
        if (code && !code->isEmpty())
            return testoDelCodice(lookup, *code, testoJson(body, "hint"));
    }
    switch (failure.kind()) {
    case vl::HttpFailureKind::ConnectionTimeout:
    case vl::HttpFailureKind::SendTimeout:
    case vl::HttpFailureKind::ReceiveTimeout:
        return testoOppure(lookup, kErrorKeyPrefix + QStringLiteral("timeout"), QStringLiteral("Request timed out"));
    case vl::HttpFailureKind::ConnectionError:
        return testoOppure(lookup, kErrorKeyPrefix + QStringLiteral("connection"),
                           QStringLiteral("Cannot reach the server"));
    default:
        break;
    }
    if (failure.status() == 401)
        return testoOppure(lookup, kErrorKeyPrefix + QStringLiteral("unauthorized"),
                           QStringLiteral("Session expired or invalid"));
    return std::nullopt;
}

} // namespace

CanvasApiException::CanvasApiException(QString error, std::optional<QString> hint)
    : std::runtime_error(testoEccezione(error, hint).toStdString())
    , m_error(std::move(error))
    , m_hint(std::move(hint))
{
}

QString CanvasApiException::text() const
{
    return testoEccezione(m_error, m_hint);
}

CanvasApiStateError::CanvasApiStateError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

bool sembraCodiceErrore(const QString& text)
{
    static const QRegularExpression codice(QStringLiteral("^[a-z][a-z0-9_.:-]*$"));
    return codice.match(text).hasMatch();
}

nlohmann::ordered_json parseCanvasApiResponse(const nlohmann::ordered_json& value)
{
    nlohmann::ordered_json object = value.is_object() ? value : nlohmann::ordered_json::object();
    const auto ok = object.find("ok");
    if (ok != object.end() && ok->is_boolean() && !ok->get<bool>()) {
        const QString error = testoJson(object, "error").value_or(QStringLiteral("error"));
        throw CanvasApiException(error, testoJson(object, "hint"));
    }
    return object;
}

QString formatCanvasApiError(const QString& error, const CanvasTextLookup& lookup)
{
    if (sembraCodiceErrore(error)) {
        if (const auto found = testoDellaChiave(lookup, kErrorKeyPrefix + error))
            return *found;
        return testoOppure(lookup, kErrorKeyPrefix + QStringLiteral("job_failed"),
                           QStringLiteral("The AI job did not complete. Please try again."));
    }
    return messaggioGenerico(error, lookup);
}

QString formatCanvasApiError(const std::exception_ptr& error, const CanvasTextLookup& lookup)
{
    if (!error)
        return messaggioGenerico(QString(), lookup);
    try {
        std::rethrow_exception(error);
    } catch (const CanvasApiException& refusal) {
        return testoDelCodice(lookup, refusal.error(), refusal.hint());
    } catch (const vl::HttpFailure& failure) {
        if (const auto found = testoDelFallimentoHttp(failure, lookup))
            return *found;
        return messaggioGenerico(QString::fromUtf8(failure.what()), lookup);
    } catch (const std::exception& other) {
        return messaggioGenerico(QString::fromUtf8(other.what()), lookup);
    } catch (...) {
        return messaggioGenerico(QStringLiteral("unknown error"), lookup);
    }
}

} // namespace velui
