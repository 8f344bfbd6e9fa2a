#pragma once
// The finance subsystem's one gateway to the back end: one method per finance request. It
// builds paths and bodies, hands them to the ApiClient and returns the answer unchanged; every
// failure of the client reaches the caller as it is. No cache, no state: read it from
// financeRepositoryProvider for each operation and do not keep it.
//
//   auto repo = container.read(vl::financeRepositoryProvider);
//   const auto answer = co_await repo->getInvoiceTemplate();

#include "platform/state/provider.h"

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include <memory>

namespace vl {
class ApiClient;
}  // namespace vl

namespace vl::finance {

class FinanceRepository {
public:
    explicit FinanceRepository(std::shared_ptr<ApiClient> client);

    // GET "/finance/invoice-template": the template, the regimes and headings per country,
    // "complete" and "country".
    QCoro::Task<nlohmann::ordered_json> getInvoiceTemplate() const;
    // POST "/finance/invoice-template" with the template as given.
    QCoro::Task<nlohmann::ordered_json> saveInvoiceTemplate(nlohmann::ordered_json templateBody) const;

private:
    std::shared_ptr<ApiClient> m_client;
};

// A new repository around each new client of apiClientProvider.
extern const velplat::Provider<std::shared_ptr<FinanceRepository>> financeRepositoryProvider;

} // namespace vl::finance
