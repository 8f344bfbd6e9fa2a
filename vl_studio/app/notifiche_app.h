#pragma once
// The application's notification services and where they plug in: local notifications at
// start-up, the realtime alerts, push registration around the session, the morning digest on
// each return, and the clean-up at sign-out.
//
//   NotificheApp notifiche;
//   notifiche.collegaSessione(servizi, contenitore);   // before the session starts
//   notifiche.registraPaginaIscrizione(contenitore);   // with the other pages
//   notifiche.collegaRadice(dipendenze, contenitore);  // when the root is made
//
// Lives as long as the interface; UI thread only.

#include "platform/state/provider_base.h"

#include <functional>
#include <memory>

namespace velplat {
class ProviderContainer;
}

namespace vl {

class AppointmentNotificationService;
class AvvisiTempoReale;
class PushMessagingService;
struct AuthServizi;
struct DipendenzeRadice;
struct PassiAvvio;

class NotificheApp {
public:
    using Contenitore = std::function<velplat::ProviderContainer*()>;

    NotificheApp();
    ~NotificheApp();
    NotificheApp(const NotificheApp&) = delete;
    NotificheApp& operator=(const NotificheApp&) = delete;

    // The start-up step that opens the local notifications.
    void collegaAvvio(PassiAvvio& passi);
    // Push registration after sign-in and before sign-out; notices and their preview lines
    // removed at sign-out.
    void collegaSessione(AuthServizi& servizi, Contenitore contenitore);
    // The notification sign-up screen ("/benvenuto/notifiche") whose acceptance registers for
    // push with the application's client; registered with the other pages.
    void registraPaginaIscrizione(Contenitore contenitore);
    // Push set-up after the first frame, re-registration and the morning digest on each return
    // to the foreground, and the realtime alerts on the session's socket.
    void collegaRadice(DipendenzeRadice& dipendenze, velplat::ProviderContainer& container);

private:
    std::unique_ptr<PushMessagingService> m_push;
    std::unique_ptr<AppointmentNotificationService> m_riassunto;
    std::unique_ptr<AvvisiTempoReale> m_avvisi;
};

// The chat prefetch reading the shared conversation list and each conversation's messages, and,
// when automatic translation is on, their translations into the interface language.
velplat::ProviderOverride chatMessagesPrefetchOverride();

} // namespace vl
