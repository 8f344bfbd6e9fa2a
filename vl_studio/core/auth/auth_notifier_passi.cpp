#include "vl_studio/core/auth/auth_notifier_passi.h"

#include "platform/http/http_failure.h"
#include "vl_studio/core/auth/auth_errori.h"

#include "platform/async/exception_text.h"

#include <QDebug>

namespace vl::authpassi {

using Json = nlohmann::ordered_json;

QCoro::Task<> passo(std::function<QCoro::Task<>()> step, const char* etichetta)
{
    if (!step)
        co_return;
    std::exception_ptr failed;
    try {
        co_await step();
    } catch (...) {
        failed = std::current_exception();
    }
    if (failed)
        qWarning().noquote() << QString::fromUtf8(etichetta) + velplat::exceptionText(failed);
}

void passoSincrono(const std::function<void()>& step, const char* etichetta)
{
    if (!step)
        return;
    try {
        step();
    } catch (...) {
        qWarning().noquote() << QString::fromUtf8(etichetta) + velplat::exceptionText(std::current_exception());
    }
}

bool okVero(const Json& answer)
{
    if (!answer.is_object())
        return false;
    const auto ok = answer.find("ok");
    return ok != answer.end() && ok->is_boolean() && ok->get<bool>();
}

Json mappa(const Json& map, const char* key)
{
    if (map.is_object()) {
        const auto it = map.find(key);
        if (it != map.end() && it->is_object())
            return *it;
    }
    return Json::object();
}

QString testoOr(const Json& map, const char* key, const QString& fallback)
{
    const QString text = testoDi(map, key);
    return text.isEmpty() ? fallback : text;
}

std::optional<QString> nonVuoto(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

namespace {

const HttpFailure* comeHttp(const std::exception_ptr& failure, std::optional<HttpFailure>& holder)
{
    if (!failure)
        return nullptr;
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& http) {
        holder.emplace(http);
        return &*holder;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

std::optional<int> statoHttp(const std::exception_ptr& failure)
{
    std::optional<HttpFailure> holder;
    const HttpFailure* http = comeHttp(failure, holder);
    return http ? http->status() : std::nullopt;
}

bool eHttp(const std::exception_ptr& failure)
{
    std::optional<HttpFailure> holder;
    return comeHttp(failure, holder) != nullptr;
}

std::optional<QString> codiceErrore(const std::exception_ptr& failure)
{
    std::optional<HttpFailure> holder;
    const HttpFailure* http = comeHttp(failure, holder);
    return http ? http->errorCode() : std::nullopt;
}

std::optional<Json> corpoErrore(const std::exception_ptr& failure)
{
    std::optional<HttpFailure> holder;
    const HttpFailure* http = comeHttp(failure, holder);
    if (http && http->response() && http->response()->body.is_object())
        return http->response()->body;
    return std::nullopt;
}

} // namespace vl::authpassi
