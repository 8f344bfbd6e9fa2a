#include "vl_studio/features/finance/widgets/invoices/invoice_template_dialog.h"

#include "vl_studio/core/errors/errore_leggibile.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/features/finance/providers/finance_invoices_notifier.h"
#include "vl_studio/features/finance/widgets/invoices/invoice_template_form.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"

#include "platform/async/exception_text.h"
#include "platform/state/provider_container.h"

#include <QDebug>
#include <QPointer>

#include <memory>

namespace vl::finance {

namespace {

// What the confirm step and the caller share: a save runs at most once at a time, and the
// caller learns that it went through.
struct StatoSalvataggio {
    bool inCorso = false;
    bool salvato = false;
};

} // namespace

QCoro::Task<> showFinanceInvoiceTemplateDialog(QWidget* contesto, velplat::ProviderContainer& container)
{
    const QPointer<QWidget> guardia(contesto);
    const S s = S::current();
    FinanceInvoicesNotifier& invoices = container.readNotifier(financeInvoicesProvider);

    nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    try {
        answer = co_await invoices.loadInvoiceTemplateRaw();
    } catch (...) {
        // The dialog opens empty: the user can still fill the template in and save it.
        qWarning().noquote() << "[fatture] modello non caricato:" << velplat::exceptionText(std::current_exception());
    }
    if (!guardia)
        co_return;

    const InvoiceTemplateRisposta risposta = InvoiceTemplateRisposta::daRisposta(answer);
    const QString paeseStato = container.read(financeInvoicesProvider).templateCountry;
    auto* form = new InvoiceTemplateForm(risposta, InvoiceTemplateValori::daRisposta(risposta, paeseStato), s);
    const QPointer<InvoiceTemplateForm> formGuardia(form);
    const PortaAvvisi avvisi = PortaAvvisi::di(contesto);
    auto stato = std::make_shared<StatoSalvataggio>();

    VelFormDialogOpzioni opzioni;
    opzioni.confirmLabel = s.t(QStringLiteral("common.save"));
    opzioni.icon = VelIcone::storefront;
    opzioni.maxWidth = 460;
    // Checked and saved while the dialog is still open, so a refusal or a failure leaves the
    // user in front of what they typed.
    opzioni.onConfirm = [formGuardia, &invoices, avvisi, stato, s]() -> QCoro::Task<bool> {
        if (!formGuardia || stato->inCorso)
            co_return false;
        const InvoiceTemplateValori valori = formGuardia->valori();
        if (!valori.completo()) {
            avvisi.mostra(s.t(QStringLiteral("finance.template_required_fields")), {.errore = true});
            co_return false;
        }
        stato->inCorso = true;
        try {
            co_await invoices.saveInvoiceTemplate(valori.body());
        } catch (...) {
            stato->inCorso = false;
            qWarning().noquote() << "[fatture] modello non salvato:"
                                 << velplat::exceptionText(std::current_exception());
            avvisi.mostra(s.t(QStringLiteral("common.error")) + QStringLiteral(": ")
                          + fraseErrore(std::current_exception()));
            co_return false;
        }
        co_await invoices.refreshTemplateStatus();
        stato->inCorso = false;
        stato->salvato = true;
        co_return true;
    };
    co_await showVelFormDialog(contesto, s.t(QStringLiteral("finance.invoice_template")), form, opzioni);
    if (stato->salvato && guardia)
        avvisi.mostra(s.t(QStringLiteral("finance.template_saved")));
}

} // namespace vl::finance
