#pragma once
// The application's notification services and where they plug in: local notifications at
// start-up, the realtime alerts, push registration around the session, the morning digest on
// each return, and the clean-up at sign-out.
//
//   NotificheApp notifiche;
//   notifiche.collegaSessione(servizi, contenitore);   // before the session starts
//   notifiche.collegaRadice(dipendenze, contenitore);  // when the root is made
//
// Lives as long as the interface; UI thread only.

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
    // Push set-up after the first frame, re-registration and the morning digest on each return
    // to the foreground, and the realtime alerts on the session's socket.
    void collegaRadice(DipendenzeRadice& dipendenze, velplat::ProviderContainer& container);

private:
    std::unique_ptr<PushMessagingService> m_push;
    std::unique_ptr<AppointmentNotificationService> m_riassunto;
    std::unique_ptr<AvvisiTempoReale> m_avvisi;
};

} // namespace vl
