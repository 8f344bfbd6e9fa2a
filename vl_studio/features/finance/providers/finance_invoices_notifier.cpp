#include "vl_studio/features/finance/providers/finance_invoices_notifier.h"

#include "vl_studio/features/finance/finance_repository.h"

#include <QDebug>

namespace vl::finance {

namespace {

QString countryText(const nlohmann::ordered_json& answer)
{
    if (!answer.is_object())
        return QStringLiteral("it");
    const auto it = answer.find("country");
    if (it == answer.end() || it->is_null())
        return QStringLiteral("it");
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

} // namespace

FinanceInvoicesState FinanceInvoicesNotifier::build(velplat::Ref&)
{
    return {};
}

QCoro::Task<> FinanceInvoicesNotifier::refreshTemplateStatus()
{
    const auto repository = ref().read(financeRepositoryProvider);
    nlohmann::ordered_json answer;
    try {
        answer = co_await repository->getInvoiceTemplate();
    } catch (...) {
        // The last known status stays; the next reload tries again.
        co_return;
    }
    FinanceInvoicesState next = state();
    next.templateComplete = answer.is_object() && answer.contains("complete") && answer["complete"].is_boolean()
                            && answer["complete"].get<bool>();
    next.templateCountry = countryText(answer);
    setState(std::move(next));
}

QCoro::Task<> FinanceInvoicesNotifier::saveInvoiceTemplate(nlohmann::ordered_json templateBody)
{
    const auto repository = ref().read(financeRepositoryProvider);
    co_await repository->saveInvoiceTemplate(std::move(templateBody));
    co_await refreshTemplateStatus();
}

QCoro::Task<nlohmann::ordered_json> FinanceInvoicesNotifier::loadInvoiceTemplateRaw()
{
    const auto repository = ref().read(financeRepositoryProvider);
    co_return co_await repository->getInvoiceTemplate();
}

const velplat::NotifierProvider<FinanceInvoicesNotifier> financeInvoicesProvider(QStringLiteral("finance_invoices"));

} // namespace vl::finance
