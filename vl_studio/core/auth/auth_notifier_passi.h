#pragma once
// Small helpers shared by the session notifier's files: best-effort steps and answer readers.

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

namespace vl::authpassi {

// Awaits `step` when there is one; a failure is logged after `etichetta` and goes no further.
QCoro::Task<> passo(std::function<QCoro::Task<>()> step, const char* etichetta);
void passoSincrono(const std::function<void()>& step, const char* etichetta);

// "ok" is the JSON true.
bool okVero(const nlohmann::ordered_json& answer);
// map[key] when it is an object, else an empty object.
nlohmann::ordered_json mappa(const nlohmann::ordered_json& map, const char* key);
// The non-empty text form of map[key], else `fallback`.
QString testoOr(const nlohmann::ordered_json& map, const char* key, const QString& fallback);
std::optional<QString> nonVuoto(const QString& text);
// The HTTP status of a failure, when it is an HTTP failure with an answer.
std::optional<int> statoHttp(const std::exception_ptr& failure);
bool eHttp(const std::exception_ptr& failure);
// The "error" code of an HTTP failure's JSON body.
std::optional<QString> codiceErrore(const std::exception_ptr& failure);
// The HTTP failure's body when it is a JSON object.
std::optional<nlohmann::ordered_json> corpoErrore(const std::exception_ptr& failure);

} // namespace vl::authpassi
