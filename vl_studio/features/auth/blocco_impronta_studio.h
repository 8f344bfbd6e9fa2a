#pragma once
// The studio's lock wrapper around all routed content: the biometric offer card and the
// session facts for improntaStudio (BloccoImpronta), with the quick-login key alignment
// (AllineaImprontaAccesso) around the content inside it. Both follow the session state of the
// application's provider scope. While it exists, sensitive actions that no biometric check can
// confirm are confirmed in a question over its window (conferma_azione_studio.h).
//
//   QWidget* avvolto = new vl::BloccoImprontaStudio(container, routerView);

#include <QWidget>

#include <memory>

namespace velplat {
class ProviderContainer;
}

namespace velimp {
class AllineaImprontaAccesso;
class BloccoImpronta;
class ImprontaController;
class ServizioImprontaAccesso;
} // namespace velimp

namespace vl::auth {

class BloccoImprontaStudio final : public QWidget {
    Q_OBJECT
public:
    // `controller` defaults to the one of improntaAccessoControllerProvider.
    BloccoImprontaStudio(velplat::ProviderContainer& container, QWidget* contenuto, QWidget* parent = nullptr,
                         velimp::ImprontaController* controller = nullptr);
    ~BloccoImprontaStudio() override;

    velimp::BloccoImpronta* blocco() const { return m_blocco; }
    velimp::AllineaImprontaAccesso* allinea() const { return m_allinea; }

private:
    void sessioneCambiata();

    velplat::ProviderContainer& m_container;
    std::shared_ptr<velimp::ServizioImprontaAccesso> m_servizio;
    velimp::BloccoImpronta* m_blocco = nullptr;
    velimp::AllineaImprontaAccesso* m_allinea = nullptr;
    std::shared_ptr<void> m_ascolto;
};

} // namespace vl::auth
