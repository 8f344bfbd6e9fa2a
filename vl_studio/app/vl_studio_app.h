#pragma once
// The root of the interface. Until the session start-up has ended (or 15 s have passed) it
// shows only a waiting screen; then the router with every page, for the rest of the run. It
// receives notification taps and routes them once ready and signed in, starts the update
// checks once after the first frame of the interface, runs the duties that follow a sign-in
// or a return to the foreground, and opens the two blocking questions the back end can ask
// for (this build is too old, the e-mail is not confirmed), each at most once at a time.

#include "vl_studio/core/router/app_routes.h"
#include "vl_studio/app/instradatore_tocchi.h"
#include "vl_studio/core/vault/ripristino_poi_backup.h"

#include "platform/routing/router.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace velplat {
class ProviderContainer;
class RouterView;
}

namespace vl {

class SegnaleTocco;

struct DipendenzeRadice {
    // The one application-wide provider scope.
    velplat::ProviderContainer* container = nullptr;
    // The session start-up; the interface starts after it or after `limiteSessione`.
    std::function<QCoro::Task<>()> inizioSessione;
    std::chrono::milliseconds limiteSessione{15000};
    // Whether someone is signed in (the demo counts), for taps.
    std::function<bool()> accessoFatto;
    // Pages, shell and guard of the route table.
    AppRouteSeams rotte;
    // Wraps all routed content once (the biometric lock wrapper); the content itself when empty.
    std::function<QWidget*(QWidget* contenuto)> avvolgiContenuto;
    // The notification taps and what routing them needs besides the router.
    SegnaleTocco* segnaleTocco = nullptr;
    DipendenzeTocchi tocchi;
    // Starts the periodic update check and asks for one refresh of the update state `primo`
    // later; called once, after the first frame of the interface.
    std::function<void()> avviaControlliAggiornamento;
    std::chrono::milliseconds primoControllo{3000};
    std::function<void()> aggiornaStatoAggiornamento;

    // Push messaging set-up after the first frame, within `limitePush`; then the native
    // crash reports. Failures are printed and ignored.
    std::function<QCoro::Task<>()> preparaPush;
    std::chrono::milliseconds limitePush{30000};
    std::function<void()> accendiCrashNativi;
    // Whether the HTTP client has a session (the demo counts): the duties below run only then.
    std::function<bool()> clientConSessione;
    // Push re-registration and the morning digest, at start-up with a session and on every
    // return to the foreground with one.
    std::function<QCoro::Task<>()> pushAlRitorno;
    std::function<QCoro::Task<>()> riassuntoDelMattino;
    // After the session start-up: the hook the cloud storage runs once it is switched on.
    std::function<void()> installaCloudAcceso;
    // Restore proposal and daily backup check (the dialogs' context is the root's).
    DipendenzeRipristino ripristino;
    // The application-too-old window with the required version; clears the signal when done.
    std::function<QCoro::Task<>(QWidget* contesto, QString versioneMinima)> mostraAggiornaApp;
    std::function<void()> dimenticaAppTroppoVecchia;
    // The confirmation-code prompt for the session's e-mail address.
    std::function<QCoro::Task<>(QWidget* contesto, QString email)> chiediCodiceConferma;
    std::function<QString()> emailDellaSessione;
};

class VlStudioApp : public QWidget {
    Q_OBJECT
    // Read by tools that drive the application from outside (the screenshot tool).
    Q_PROPERTY(bool pronto READ pronto NOTIFY prontoCambiato)

public:
    explicit VlStudioApp(DipendenzeRadice dipendenze, QWidget* parent = nullptr);
    ~VlStudioApp() override;

    // The session start-up has ended and the interface is shown.
    bool pronto() const { return m_pronto; }
    velplat::Router* router() const { return m_router.get(); }
    InstradatoreTocchi* tocchi() const { return m_tocchi; }

    // Goes to a location, as a tap or a link would; false before the interface is ready.
    Q_INVOKABLE bool vai(const QString& location);

    // Call on every change of the session: routes a waiting tap on sign-in, forgets it on
    // sign-out, and lets the guard look at the new session.
    void sessioneCambiata(bool primaConAccesso, bool oraConAccesso);
    // Call on each change of the too-old signal (the required version, or none).
    void appTroppoVecchia(const std::optional<QString>& versioneMinima);
    // Call on each new refusal for an unconfirmed e-mail.
    void emailDaConfermare();
    // The application came back to the foreground.
    void tornataInPrimoPiano();

Q_SIGNALS:
    void prontoCambiato();

private:
    QCoro::Task<> init();
    QCoro::Task<> bootstrapPush();
    QCoro::Task<> chiediAggiornamento(QString versioneMinima);
    QCoro::Task<> chiediConfermaEmail();
    void costruisciInterfaccia();
    void checkForUpdates();
    void lavoriConSessione();
    void dopoLAccesso();
    QWidget* contesto();

    DipendenzeRadice m_dip;
    QStackedLayout* m_pile = nullptr;
    QWidget* m_attesa = nullptr;
    std::unique_ptr<velplat::Router> m_router;
    QPointer<velplat::RouterView> m_vista;
    InstradatoreTocchi* m_tocchi = nullptr;
    bool m_pronto = false;
    bool m_controlliAvviati = false;
    bool m_aggiornaAperto = false;
    bool m_emailAperta = false;
    std::unique_ptr<RipristinoPoiBackup> m_ripristino;
};

} // namespace vl
