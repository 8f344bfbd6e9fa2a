#include "vl_studio/core/connections/collegamenti_provider.h"

#include "vl_studio/core/api/api_client_provider.h"

#include "platform/async/exception_text.h"

#include <QDebug>

namespace vl {

namespace {

QCoro::Task<QStringList> leggiPersi(std::shared_ptr<ApiClient> client)
{
    try {
        const nlohmann::ordered_json answer = co_await client->get(kPercorsoCollegamenti);
        co_return gruppiPersiDaServer(answer);
    } catch (...) {
        // No band rather than a wrong one; the next re-read tries again.
        qInfo().noquote() << "[collegamenti] persi non letti: " + velplat::exceptionText(std::current_exception());
        co_return QStringList();
    }
}

QCoro::Task<QSet<QString>> leggiInArrivo(std::shared_ptr<ApiClient> client)
{
    try {
        const nlohmann::ordered_json answer = co_await client->get(kPercorsoInArrivo);
        co_return inArrivoDaServer(answer);
    } catch (...) {
        co_return inArrivoPredefiniti();
    }
}

} // namespace

const velplat::FutureProvider<QStringList> collegamentiPersiProvider(
    QStringLiteral("collegamenti_persi"),
    [](velplat::Ref& ref) { return leggiPersi(ref.read(apiClientProvider)); });

const velplat::FutureProvider<QSet<QString>> collegamentiInArrivoProvider(
    QStringLiteral("collegamenti_in_arrivo"),
    [](velplat::Ref& ref) { return leggiInArrivo(ref.read(apiClientProvider)); });

bool collegamentoInArrivo(const velplat::AsyncValue<QSet<QString>>& inArrivo, const QString& nome)
{
    const std::optional<QSet<QString>> letti = inArrivo.hasError() ? std::nullopt : inArrivo.valueOrNull();
    return letti.value_or(inArrivoPredefiniti()).contains(nome);
}

} // namespace vl
