#include "vl_studio/features/finance/finance_repository.h"

#include "vl_studio/core/api/api_client_provider.h"

namespace vl::finance {

namespace {

const QString kInvoiceTemplatePath = QStringLiteral("/finance/invoice-template");

} // namespace

FinanceRepository::FinanceRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<nlohmann::ordered_json> FinanceRepository::getInvoiceTemplate() const
{
    // The client is kept alive by this frame even if the provider replaces it meanwhile.
    const std::shared_ptr<ApiClient> client = m_client;
    co_return co_await client->get(kInvoiceTemplatePath);
}

QCoro::Task<nlohmann::ordered_json> FinanceRepository::saveInvoiceTemplate(nlohmann::ordered_json templateBody) const
{
    const std::shared_ptr<ApiClient> client = m_client;
    co_return co_await client->post(kInvoiceTemplatePath, std::move(templateBody));
}

const velplat::Provider<std::shared_ptr<FinanceRepository>> financeRepositoryProvider(
    QStringLiteral("finance_repository"),
    [](velplat::Ref& ref) { return std::make_shared<FinanceRepository>(ref.watch(apiClientProvider)); });

} // namespace vl::finance
