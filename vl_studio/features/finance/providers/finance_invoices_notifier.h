#pragma once
// The documents state of the finance screen and its notifier. So far it carries the invoice
// template's status and the template's load and save; the template dialog reads and writes the
// template through it so that every screen watching the status sees the change.
//
//   auto& invoices = container.readNotifier(vl::financeInvoicesProvider);
//   const auto answer = co_await invoices.loadInvoiceTemplateRaw();
//   container.read(vl::financeInvoicesProvider).templateCountry;

#include "platform/state/notifier.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl::finance {

struct FinanceInvoicesState {
    nlohmann::ordered_json invoices = nlohmann::ordered_json::array();
    nlohmann::ordered_json consents = nlohmann::ordered_json::array();
    bool loading = true;
    bool consentsLoading = false;
    bool generating = false;
    bool templateComplete = false;
    QString templateCountry = QStringLiteral("it");
    std::optional<QString> error{};

    bool operator==(const FinanceInvoicesState&) const = default;
};

class FinanceInvoicesNotifier : public velplat::Notifier<FinanceInvoicesState> {
public:
    FinanceInvoicesState build(velplat::Ref& ref) override;

    // GET of the template; on success `templateComplete` is whether "complete" is exactly true
    // and `templateCountry` the answer's "country" as text ("it" when absent). A failure
    // changes nothing and is not passed on.
    QCoro::Task<> refreshTemplateStatus();
    // POSTs the template, then reloads the status. A failed request reaches the caller and
    // the status is not reloaded.
    QCoro::Task<> saveInvoiceTemplate(nlohmann::ordered_json templateBody);
    // The template answer unchanged; a failure reaches the caller.
    QCoro::Task<nlohmann::ordered_json> loadInvoiceTemplateRaw();
};

extern const velplat::NotifierProvider<FinanceInvoicesNotifier> financeInvoicesProvider;

} // namespace vl::finance
