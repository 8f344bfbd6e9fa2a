#include "vl_studio/app/vl_studio_app.h"
#include "vl_studio/app/chat_aperta_sulla_rotta.h"
#include "vl_studio/core/notifications/notification_service.h"

#include "vl_studio/app/schermata_attesa.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/responsive/shell/app_shell.h"
#include "vl_studio/shared/updates/update_banner_overlay.h"
#include "vl_studio/core/updates/servizio_aggiornamenti.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vl_studio/shared/demo/giro_guidato_sopra.h"
#include "vl_studio/shared/demo/striscia_prova.h"

#include "platform/async/exception_text.h"
#include "platform/async/with_timeout.h"
#include "platform/async/zone_handler.h"
#include "platform/routing/router_view.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_scope.h"
#include "platform/ui/after_frame.h"
#include "platform/ui/ritorno_in_primo_piano.h"

#include <QDebug>
#include <QStackedLayout>
#include <QTimer>

namespace vl {

VlStudioApp::VlStudioApp(DipendenzeRadice dipendenze, QWidget* parent)
    : QWidget(parent)
    , m_dip(std::move(dipendenze))
{
    setObjectName(QStringLiteral("vl_studio_app"));
    if (m_dip.container)
        velplat::setProviderScope(this, m_dip.container);
    m_pile = new QStackedLayout(this);
    m_pile->setContentsMargins(0, 0, 0, 0);
    m_attesa = new SchermataAttesa(this);
    m_pile->addWidget(m_attesa);

    DipendenzeTocchi tocchi = m_dip.tocchi;
    tocchi.prontoPerIlTocco = [this] { return m_pronto && m_dip.accessoFatto && m_dip.accessoFatto(); };
    tocchi.router = [this] { return m_router.get(); };
    m_tocchi = new InstradatoreTocchi(this, m_dip.segnaleTocco, std::move(tocchi), this);
    // A tap that opened the application is already waiting in the signal.
    m_tocchi->onNotificationTap();

    DipendenzeRipristino ripristino = m_dip.ripristino;
    ripristino.contesto = [this] { return contesto(); };
    m_ripristino = std::make_unique<RipristinoPoiBackup>(std::move(ripristino));

    // The start-up does the duties of the first activation itself.
    velplat::onReturnToForeground(this, [this] { tornataInPrimoPiano(); });

    QPointer<VlStudioApp> self(this);
    velplat::afterFrame(m_attesa, [self] {
        if (self)
            velplat::start(self->bootstrapPush());
    });
    velplat::start(init());
}

VlStudioApp::~VlStudioApp()
{
    // Pages go before the router they show.
    delete m_vista;
}

QCoro::Task<> VlStudioApp::init()
{
    QPointer<VlStudioApp> self(this);
    if (m_dip.inizioSessione) {
        try {
            co_await velplat::withTimeout(m_dip.inizioSessione(), m_dip.limiteSessione);
        } catch (...) {
            // The session start-up goes on by itself; its results reach the interface later.
            qInfo().noquote() << "VL Studio: auth init timeout/fail (continuing to UI): "
                                     + velplat::exceptionText(std::current_exception());
        }
    }
    if (!self)
        co_return;
    costruisciInterfaccia();
    m_pronto = true;
    Q_EMIT prontoCambiato();
    m_tocchi->apriToccoInAttesa();
    if (m_dip.installaCloudAcceso)
        m_dip.installaCloudAcceso();
    if (m_dip.clientConSessione && m_dip.clientConSessione())
        lavoriConSessione();
}

QCoro::Task<> VlStudioApp::bootstrapPush()
{
    QPointer<VlStudioApp> self(this);
    try {
        if (m_dip.preparaPush)
            co_await velplat::withTimeout(m_dip.preparaPush(), m_dip.limitePush);
        // The root may have gone while the set-up ran.
        if (self && self->m_dip.accendiCrashNativi)
            self->m_dip.accendiCrashNativi();
    } catch (...) {
        qInfo().noquote() << "PushMessaging bootstrap non-fatal: " + velplat::exceptionText(std::current_exception());
    }
}

void VlStudioApp::lavoriConSessione()
{
    if (m_dip.pushAlRitorno) {
        auto push = [](std::function<QCoro::Task<>()> passo) -> QCoro::Task<> {
            try {
                co_await passo();
            } catch (...) {
                qInfo().noquote() << "Push onAppResumed after init non-fatal: "
                                         + velplat::exceptionText(std::current_exception());
            }
        };
        velplat::start(push(m_dip.pushAlRitorno));
    }
    if (m_dip.riassuntoDelMattino)
        velplat::start(m_dip.riassuntoDelMattino());
    dopoLAccesso();
}

void VlStudioApp::dopoLAccesso()
{
    velplat::start(m_ripristino->esegui());
}

void VlStudioApp::tornataInPrimoPiano()
{
    if (m_dip.clientConSessione && m_dip.clientConSessione())
        lavoriConSessione();
}

QWidget* VlStudioApp::contesto()
{
    return m_vista ? static_cast<QWidget*>(m_vista) : nullptr;
}

void VlStudioApp::appTroppoVecchia(const std::optional<QString>& versioneMinima)
{
    if (!versioneMinima || m_aggiornaAperto || !contesto())
        return;
    velplat::start(chiediAggiornamento(*versioneMinima));
}

QCoro::Task<> VlStudioApp::chiediAggiornamento(QString versioneMinima)
{
    QPointer<VlStudioApp> self(this);
    m_aggiornaAperto = true;
    // Closing (or failing) clears the mark and the signal, so the next refusal can ask again.
    auto chiudi = [self] {
        if (!self)
            return;
        self->m_aggiornaAperto = false;
        if (self->m_dip.dimenticaAppTroppoVecchia)
            self->m_dip.dimenticaAppTroppoVecchia();
    };
    try {
        if (m_dip.mostraAggiornaApp)
            co_await m_dip.mostraAggiornaApp(contesto(), versioneMinima);
    } catch (...) {
        chiudi();
        throw;
    }
    chiudi();
}

void VlStudioApp::emailDaConfermare()
{
    if (m_emailAperta || !contesto())
        return;
    velplat::start(chiediConfermaEmail());
}

QCoro::Task<> VlStudioApp::chiediConfermaEmail()
{
    QPointer<VlStudioApp> self(this);
    m_emailAperta = true;
    const S& s = S::current();
    VelConfirmOpzioni opzioni;
    opzioni.confirmLabel = s.t(QStringLiteral("iscrizione.prima_conferma_codice"));
    opzioni.cancelLabel = s.t(QStringLiteral("iscrizione.prima_conferma_dopo"));
    opzioni.confirmKey = QStringLiteral("prima_conferma_codice");
    try {
        // A dismissal counts like "later".
        const bool codice = co_await showVelConfirm(contesto(), s.t(QStringLiteral("iscrizione.prima_conferma_titolo")),
                                                    s.t(QStringLiteral("iscrizione.prima_conferma_testo")), opzioni);
        if (codice && self && self->contesto() && self->m_dip.chiediCodiceConferma) {
            const QString email = self->m_dip.emailDellaSessione ? self->m_dip.emailDellaSessione() : QString();
            co_await self->m_dip.chiediCodiceConferma(self->contesto(), email);
        }
    } catch (...) {
        if (self)
            self->m_emailAperta = false;
        throw;
    }
    if (self)
        self->m_emailAperta = false;
}

void VlStudioApp::costruisciInterfaccia()
{
    AppRouteSeams rotte = m_dip.rotte;
    if (!rotte.guscio && m_dip.container) {
        // The studio's shell around every section page; it is built by the router's view,
        // after the router below exists.
        velplat::ProviderContainer* container = m_dip.container;
        rotte.guscio = [this, container](const velplat::RouteState&, QWidget* childArea) -> QWidget* {
            // The demo strip (with its door pop-ups) sits above the shell while the demo is on.
            UscitaProva uscita;
            uscita.esci = [container] { return container->readNotifier(authProvider).esciDallaProva(); };
            // Strip, then the guided tour's overlay, then the shell.
            auto* appShell = new AppShell(*container, m_router.get(), childArea);
            return new StrisciaProva(new GiroGuidatoSopra(appShell, *container, m_router.get()), uscita);
        };
    }
    m_router = creaRouter(rotte);
    new ChatApertaSullaRotta(m_router.get(), NotificationService::instance(), this);
    m_vista = new velplat::RouterView(m_router.get());
    QWidget* contenuto = m_dip.avvolgiContenuto ? m_dip.avvolgiContenuto(m_vista) : m_vista;
    // The update banner floats over every page, the sign-in screens included.
    auto* banner = new UpdateBannerOverlay(contenuto, ServizioAggiornamenti::instance(), this);
    m_pile->addWidget(banner);
    m_pile->setCurrentWidget(banner);
    m_attesa->deleteLater();
    m_attesa = nullptr;
    QPointer<VlStudioApp> self(this);
    velplat::afterFrame(m_vista, [self] {
        if (self)
            self->checkForUpdates();
    });
}

void VlStudioApp::checkForUpdates()
{
    if (m_controlliAvviati)
        return;
    m_controlliAvviati = true;
    if (m_dip.avviaControlliAggiornamento)
        m_dip.avviaControlliAggiornamento();
    QPointer<VlStudioApp> self(this);
    QTimer::singleShot(m_dip.primoControllo, this, [self] {
        if (self && self->m_dip.aggiornaStatoAggiornamento)
            self->m_dip.aggiornaStatoAggiornamento();
    });
}

bool VlStudioApp::vai(const QString& location)
{
    if (!m_router)
        return false;
    m_router->go(location);
    return true;
}

void VlStudioApp::sessioneCambiata(bool primaConAccesso, bool oraConAccesso)
{
    if (oraConAccesso)
        m_tocchi->apriToccoInAttesa();
    else if (primaConAccesso)
        m_tocchi->dimentica();
    if (m_router)
        m_router->refresh();
    if (m_pronto && !primaConAccesso && oraConAccesso)
        dopoLAccesso();
}

} // namespace vl

#include "moc_vl_studio_app.cpp"
