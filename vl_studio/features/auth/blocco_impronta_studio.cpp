#include "vl_studio/features/auth/blocco_impronta_studio.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/auth/impronta_accesso_studio.h"
#include "vl_studio/core/auth/impronta_studio.h"
#include "vl_studio/features/auth/conferma_azione_studio.h"

#include "vel_impronta/account/allinea_impronta_accesso.h"
#include "vel_impronta/lock/blocco_impronta.h"

#include "platform/state/provider_container.h"

#include <QVBoxLayout>

namespace vl::auth {

BloccoImprontaStudio::BloccoImprontaStudio(velplat::ProviderContainer& container, QWidget* contenuto, QWidget* parent,
                                           velimp::ImprontaController* controller)
    : QWidget(parent)
    , m_container(container)
    , m_servizio(container.read(servizioImprontaAccessoProvider))
{
    setObjectName(QStringLiteral("blocco_impronta_studio"));
    velimp::ImprontaController* scelto = controller ? controller : container.read(improntaAccessoControllerProvider);
    velplat::ProviderContainer* c = &container;
    velimp::AllineaImprontaAccesso::Argomenti argomenti = [c, scelto]() {
        AuthNotifier& notifier = c->readNotifier(authProvider);
        return argomentiAllinea(c->read(authProvider), *scelto, notifier.studioName, notifier.tokenDiSessione());
    };
    m_allinea = new velimp::AllineaImprontaAccesso(m_servizio.get(), scelto, std::move(argomenti), contenuto);
    m_blocco = new velimp::BloccoImpronta(scelto, testiImprontaStudio(), m_allinea);
    // Without a biometric check, sensitive actions are confirmed in a question over this window.
    installaConfermaAzioneStudio(this, scelto);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_blocco);
    sessioneCambiata();
    auto ascolto = std::make_shared<velplat::ProviderSubscription>(container.listen(
        authProvider, [this](const AuthState*, const AuthState&) { sessioneCambiata(); }));
    m_ascolto = ascolto;
}

BloccoImprontaStudio::~BloccoImprontaStudio()
{
    m_ascolto.reset();
}

void BloccoImprontaStudio::sessioneCambiata()
{
    const AuthState stato = m_container.read(authProvider);
    m_blocco->setSessione(stato.isAuthenticated, stato.isLoading);
    m_allinea->setSessione(stato.isAuthenticated, stato.isLoading, stato.email.value_or(QString()));
}

} // namespace vl::auth

#include "moc_blocco_impronta_studio.cpp"
