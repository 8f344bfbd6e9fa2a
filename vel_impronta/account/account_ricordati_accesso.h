#pragma once
// The remembered accounts of the sign-in screen, tied to the quick-login service and the
// biometric controller: loads the keys when first shown, follows both, hides itself where the
// device has no biometric support, and runs one quick sign-in at a time.

#include "vel_impronta/account/testi_account_ricordati.h"
#include "vel_impronta/sign_in/servizio_impronta_accesso.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace velimp {

class ElencoAccountRicordati;
class ImprontaController;

class AccountRicordatiAccesso final : public QWidget {
    Q_OBJECT
public:
    // Shows an error notice (the component kit's pill).
    using Avviso = std::function<void(const QString& testo)>;

    AccountRicordatiAccesso(ServizioImprontaAccesso* servizio, ImprontaController* controller,
                            TestiAccountRicordati testi, ServizioImprontaAccesso::Accedi accedi, Avviso avviso,
                            QWidget* parent = nullptr);

    // The notice may need the list itself as its context: set after construction.
    void setAvviso(Avviso avviso) { m_avviso = std::move(avviso); }

    ElencoAccountRicordati* elenco() const { return m_elenco; }
    std::optional<QString> chiaveInCorso() const { return m_inCorso; }

    // A quick sign-in with `chiave` (a row's tap).
    QCoro::Task<> entra(ChiaveImpronta chiave);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    QPointer<ServizioImprontaAccesso> m_servizio;
    QPointer<ImprontaController> m_controller;
    TestiAccountRicordati m_testi;
    ServizioImprontaAccesso::Accedi m_accedi;
    Avviso m_avviso;
    ElencoAccountRicordati* m_elenco;
    std::optional<QString> m_inCorso;
    bool m_caricaAvviato = false;
};

} // namespace velimp
