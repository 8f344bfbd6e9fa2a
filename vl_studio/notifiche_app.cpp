#include "vl_studio/notifiche_app.h"

#include "vl_studio/avvio.h"
#include "vl_studio/vl_studio_app.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_servizi.h"
#include "vl_studio/core/notifiche/anteprima_notifica.h"
#include "vl_studio/core/notifiche/avvisi_tempo_reale.h"
#include "vl_studio/core/notifiche/notification_prefs.h"
#include "vl_studio/core/notifiche/notification_service.h"
#include "vl_studio/core/prova/modalita_prova.h"
#include "vl_studio/core/push/appointment_notification_service.h"
#include "vl_studio/core/push/push_messaging_service.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/core/realtime/ws_service.h"

#include "platform/state/provider_container.h"

#include <stdexcept>

namespace vl {

namespace {

using ConClient = std::function<QCoro::Task<>(ApiClient&)>;

// Runs `passo` with the application's client, kept alive until it ends.
QCoro::Task<> conIlClient(std::shared_ptr<ApiClient> client, ConClient passo)
{
    if (!client)
        throw std::runtime_error("no client");
    co_await passo(*client);
}

std::function<QCoro::Task<>()> colClient(NotificheApp::Contenitore contenitore, ConClient passo)
{
    return [contenitore = std::move(contenitore), passo = std::move(passo)]() -> QCoro::Task<> {
        velplat::ProviderContainer* container = contenitore();
        std::shared_ptr<ApiClient> client = container ? container->read(apiClientProvider) : nullptr;
        return conIlClient(std::move(client), passo);
    };
}

} // namespace

NotificheApp::NotificheApp()
{
    PushMessagingService::Dipendenze push;
    push.notifiche.abilitate = [] { return NotificationService::instance().enabled(); };
    push.notifiche.impostaAbilitate = [](bool accese) { NotificationService::instance().setEnabled(accese); };
    m_push = std::make_unique<PushMessagingService>(std::move(push));

    AppointmentNotificationService::Dipendenze riassunto;
    riassunto.notifiche.abilitate = [] { return NotificationService::instance().enabled(); };
    riassunto.notifiche.appuntamentiGiornalieri = [] { return NotificationPrefs::appointmentsDaily(); };
    riassunto.notifiche.mostra = [](QString titolo, QString corpo, QString payload) {
        return NotificationService::instance().showAppointmentNotification(std::move(titolo), std::move(corpo),
                                                                           std::move(payload));
    };
    m_riassunto = std::make_unique<AppointmentNotificationService>(std::move(riassunto));
}

NotificheApp::~NotificheApp() = default;

void NotificheApp::collegaAvvio(PassiAvvio& passi)
{
    passi.notifiche = [] { return NotificationService::instance().init(); };
}

void NotificheApp::collegaSessione(AuthServizi& servizi, Contenitore contenitore)
{
    PushMessagingService* push = m_push.get();
    servizi.pushAfterLogin = colClient(contenitore, [push](ApiClient& client) { return push->afterLogin(client); });
    servizi.pushBeforeLogout = colClient(contenitore, [push](ApiClient& client) { return push->beforeLogout(client); });
    servizi.togliNotifiche = [] { return NotificationService::instance().togliTutte(); };
    servizi.dimenticaRigheNotifiche = [] { dimenticaTutteLeRighe(); };
}

void NotificheApp::collegaRadice(DipendenzeRadice& dipendenze, velplat::ProviderContainer& container)
{
    PushMessagingService* push = m_push.get();
    AppointmentNotificationService* riassunto = m_riassunto.get();
    velplat::ProviderContainer* scope = &container;
    Contenitore contenitore = [scope] { return scope; };
    dipendenze.preparaPush = [push] { return push->setUp(); };
    dipendenze.pushAlRitorno = colClient(contenitore, [push](ApiClient& client) { return push->onAppResumed(client); });
    dipendenze.riassuntoDelMattino =
        colClient(contenitore, [riassunto](ApiClient& client) { return riassunto->maybeShowMorningDigest(client); });
    // The demo's made-up events never ring.
    m_avvisi = std::make_unique<AvvisiTempoReale>(container.read(wsServiceProvider)->events(),
                                                  NotificationService::instance(), [] { return ModalitaProva::attiva(); });
}

} // namespace vl
