#include "vel_impronta/account/account_ricordati_accesso.h"

#include "vel_impronta/account/elenco_account_ricordati.h"
#include "vel_impronta/lock/impronta_controller.h"

#include "platform/async/zone_handler.h"

#include <QVBoxLayout>

namespace velimp {

AccountRicordatiAccesso::AccountRicordatiAccesso(ServizioImprontaAccesso* servizio, ImprontaController* controller,
                                                 TestiAccountRicordati testi, ServizioImprontaAccesso::Accedi accedi,
                                                 Avviso avviso, QWidget* parent)
    : QWidget(parent)
    , m_servizio(servizio)
    , m_controller(controller)
    , m_testi(std::move(testi))
    , m_accedi(std::move(accedi))
    , m_avviso(std::move(avviso))
{
    const QPointer<AccountRicordatiAccesso> vivo(this);
    m_elenco = new ElencoAccountRicordati(
        [vivo](const ChiaveImpronta& chiave) {
            if (vivo)
                velplat::start(vivo->entra(chiave));
        },
        [vivo](const ChiaveImpronta& chiave) {
            if (vivo && vivo->m_servizio)
                velplat::start(vivo->m_servizio->dimentica(chiave.keyId));
        },
        this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_elenco);
    if (m_servizio)
        connect(m_servizio, &ServizioImprontaAccesso::cambiato, this, &AccountRicordatiAccesso::refresh);
    if (m_controller)
        connect(m_controller, &ImprontaController::cambiato, this, &AccountRicordatiAccesso::refresh);
    refresh();
}

void AccountRicordatiAccesso::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_caricaAvviato || !m_servizio)
        return;
    m_caricaAvviato = true;
    velplat::start(m_servizio->carica());
}

void AccountRicordatiAccesso::refresh()
{
    const bool supportato = m_controller && m_controller->supportato();
    if (!supportato || !m_servizio) {
        m_elenco->setDati({}, m_testi, m_inCorso);
        return;
    }
    m_elenco->setDati(m_servizio->account(), m_testi, m_inCorso);
}

QCoro::Task<> AccountRicordatiAccesso::entra(ChiaveImpronta chiave)
{
    if (m_inCorso || !m_servizio)
        co_return;
    const QPointer<AccountRicordatiAccesso> vivo(this);
    const QPointer<ServizioImprontaAccesso> servizio = m_servizio;
    const QPointer<ImprontaController> controller = m_controller;
    m_inCorso = chiave.keyId;
    refresh();

    const QString motivo = m_testi.motivoAccount ? m_testi.motivoAccount(nomeAccount(chiave)) : nomeAccount(chiave);
    // A quick sign-in always asks the system: no confirmation window applies here.
    ServizioImprontaAccesso::Conferma conferma = [controller, motivo]() -> QCoro::Task<bool> {
        if (!controller)
            return []() -> QCoro::Task<bool> { co_return false; }();
        return controller->sblocca(motivo);
    };
    const EsitoEntraImpronta esito = co_await servizio->entra(chiave.keyId, std::move(conferma), m_accedi);
    if (!vivo)
        co_return;
    m_inCorso.reset();
    refresh();
    if (!isVisible() || !m_avviso)
        co_return;
    if (esito == EsitoEntraImpronta::chiaveTolta)
        m_avviso(m_testi.chiaveTolta);
    else if (esito == EsitoEntraImpronta::errore)
        m_avviso(m_testi.nonRiuscito);
}

} // namespace velimp

#include "moc_account_ricordati_accesso.cpp"
