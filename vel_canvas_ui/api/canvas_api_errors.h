#pragma once
// The editor's error vocabulary for the canvas API: the back end's refusal as an exception,
// the answer normaliser, and the one builder of the text a user sees for a failed call (the
// user never sees raw exception text beyond a short cut-off message).
//
//   try { co_await api->post(path, body); }
//   catch (...) { notice(velui::formatCanvasApiError(std::current_exception(), lookup)); }

#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

namespace velui {

// The back end answered {"ok": false, "error": ..., "hint": ...}.
class CanvasApiException : public std::runtime_error {
public:
    explicit CanvasApiException(QString error, std::optional<QString> hint = std::nullopt);

    const QString& error() const { return m_error; }
    const std::optional<QString>& hint() const { return m_hint; }
    // "error: hint" with a non-empty hint, else the error alone.
    QString text() const;

private:
    QString m_error;
    std::optional<QString> m_hint;
};

// A call that cannot go on in the current state ("vl_studio_not_authenticated", "empty_image",
// a body that is not an object, no host adapter).
class CanvasApiStateError : public std::runtime_error {
public:
    explicit CanvasApiStateError(const QString& message);
};

// A text table lookup that gives the key itself back when the key has no text.
using CanvasTextLookup = std::function<QString(const QString& key)>;

// Whether a text looks like an error code: ^[a-z][a-z0-9_.:-]*$.
bool sembraCodiceErrore(const QString& text);

// An object as it is; anything else as {}. Throws CanvasApiException when "ok" is exactly false.
nlohmann::ordered_json parseCanvasApiResponse(const nlohmann::ordered_json& value);

// The text shown for a failed canvas API call.
QString formatCanvasApiError(const std::exception_ptr& error, const CanvasTextLookup& lookup);
// The same for a failure given as text (a job's error code, a message).
QString formatCanvasApiError(const QString& error, const CanvasTextLookup& lookup);

} // namespace velui
