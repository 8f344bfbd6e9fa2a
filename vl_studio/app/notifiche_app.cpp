#include "vl_studio/app/notifiche_app.h"

#include "vl_studio/app/avvio.h"
#include "vl_studio/app/vl_studio_app.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/auth/auth_servizi.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/notifications/anteprima_notifica.h"
#include "vl_studio/core/notifications/avvisi_tempo_reale.h"
#include "vl_studio/core/notifications/chat_messages_prefetch.h"
#include "vl_studio/core/notifications/notification_prefs.h"
#include "vl_studio/core/notifications/notification_service.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/push/appointment_notification_service.h"
#include "vl_studio/core/push/push_messaging_service.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/core/realtime/ws_service.h"
#include "vl_studio/core/router/app_routes.h"
#include "vl_studio/features/auth/notifiche_iscrizione_screen.h"
#include "vl_studio/features/conversations/conversation_settings.h"
#include "vl_studio/features/conversations/traduzioni_notifier.h"
#include "vl_studio/shared/navigation/azioni_ritorno.h"

#include "platform/routing/router.h"
#include "platform/state/provider_container.h"

#include <QDebug>
#include <QPointer>

#include <stdexcept>

using namespace vl::auth;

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

QCoro::Task<nlohmann::ordered_json> elencoDaScaldare(velplat::ProviderContainer* container, bool artistMode)
{
    auto lettura = container->readFuture(artistMode ? artistChatConversationsProvider : chatConversationsProvider);
    co_return co_await std::move(lettura);
}

QCoro::Task<> messaggiDaScaldare(velplat::ProviderContainer* container, QString waUserId)
{
    // The key and the member are named before the wait: a temporary built inside a co_await
    // expression is not safe with this compiler.
    const ChiaveMessaggi chiave{waUserId, QString(), std::nullopt};
    const velplat::FutureProvider<nlohmann::ordered_json>& membro = conversationMessagesProvider(chiave);
    auto lettura = container->readFuture(membro);
    co_await std::move(lettura);
}

// Keeps the conversation's translation container alive while it asks for what is still
// untranslated, until those batches have ended.
QCoro::Task<> traduzioniDaScaldare(velplat::ProviderContainer* container, QString waUserId, QString lingua)
{
    const ChiaveMessaggi chiave{waUserId, lingua, std::nullopt};
    const auto& traduzioni = conversations::conversationTraduzioniProvider(chiave);
    velplat::ProviderSubscription tenuta =
        container->listen(traduzioni, [](const conversations::StatoTraduzioni*, const conversations::StatoTraduzioni&) {});
    // Asked now rather than on the container's next turn, so that the wait below covers them.
    const QString ids = container->read(conversations::conversationIdsDaTradurreProvider(chiave));
    conversations::TraduzioniNotifier& notifier = container->readNotifier(traduzioni);
    notifier.servono(ids.split(QLatin1Char(','), Qt::SkipEmptyParts));
    QCoro::Task<> attesa = notifier.attendiInVolo();
    co_await std::move(attesa);
}

} // namespace

velplat::ProviderOverride chatMessagesPrefetchOverride()
{
    return chatMessagesPrefetchProvider.overrideWith([](velplat::Ref& ref) {
        velplat::ProviderContainer* container = &ref.container();
        FontiPrefetch fonti;
        fonti.lingua = [] { return S::current().language(); };
        fonti.traduzioneAutomatica = [container] { return container->read(conversations::autoTranslateProvider); };
        fonti.traduzioni = [container](QString waUserId, QString lingua) {
            return traduzioniDaScaldare(container, std::move(waUserId), std::move(lingua));
        };
        fonti.conversazioni = [container](bool artistMode) { return elencoDaScaldare(container, artistMode); };
        fonti.messaggi = [container](QString waUserId) { return messaggiDaScaldare(container, std::move(waUserId)); };
        return std::make_shared<ChatMessagesPrefetch>(std::move(fonti));
    });
}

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

void NotificheApp::registraPaginaIscrizione(Contenitore contenitore)
{
    PushMessagingService* push = m_push.get();
    std::function<QCoro::Task<>()> registra =
        colClient(std::move(contenitore), [push](ApiClient& client) { return push->afterLogin(client); });
    registraPagina(QStringLiteral("benvenutoNotifiche"), [registra](const QString&, const velplat::RouteState&) -> QWidget* {
        auto schermo = std::make_shared<QPointer<QWidget>>();
        PortaNotificheIscrizione porta;
        porta.cancellaPermesso = [] { permessoDopoBenvenuto = false; };
        porta.registraPush = registra;
        porta.naviga = [schermo](QString location) {
            if (velplat::Router* router = routerDi(schermo->data()))
                router->go(location);
            else
                qWarning() << "[notifiche] no router to open" << location;
        };
        auto* screen = new NotificheIscrizioneScreen(std::move(porta));
        *schermo = screen;
        return screen;
    });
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
