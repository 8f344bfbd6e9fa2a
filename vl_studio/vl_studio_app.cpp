#include "vl_studio/vl_studio_app.h"

#include "vl_studio/schermata_attesa.h"

#include "vl_studio/core/i18n/locale_notifier.h"
#include "vl_studio/core/theme/vel_panel.h"
#include "vl_studio/responsive/shell/app_shell.h"

#include "platform/async/exception_text.h"
#include "platform/async/with_timeout.h"
#include "platform/async/zone_handler.h"
#include "platform/routing/router_view.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_scope.h"
#include "platform/ui/after_frame.h"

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
}

void VlStudioApp::costruisciInterfaccia()
{
    AppRouteSeams rotte = m_dip.rotte;
    if (!rotte.guscio && m_dip.container) {
        // The studio's shell around every section page; it is built by the router's view,
        // after the router below exists.
        velplat::ProviderContainer* container = m_dip.container;
        rotte.guscio = [this, container](const velplat::RouteState&, QWidget* childArea) -> QWidget* {
            DipendenzeShell shell;
            shell.lingua = [container] { return container->read(localeProvider); };
            shell.cambiaLingua = [container](const QString& code) {
                velplat::start(container->readNotifier(localeProvider).setLocale(code));
            };
            // The phone menu opens in the kit's panel; a tile's tap closes it.
            auto chiudi = std::make_shared<std::function<void()>>();
            shell.apriPannello = [chiudi](QWidget* anchor, QWidget* content) {
                VelPanelBuilder<bool> builder = [chiudi, content](velplat::ModalController<bool>& controller) -> QWidget* {
                    velplat::ModalController<bool> copia = controller;
                    *chiudi = [copia]() mutable { copia.dismiss(); };
                    return content;
                };
                velplat::start(showVelPanel<bool>(anchor, std::move(builder)));
            };
            shell.chiudiPannello = [chiudi] {
                if (*chiudi)
                    (*chiudi)();
            };
            QPointer<VlStudioApp> self(this);
            shell.esci = [self] {
                if (self && self->window())
                    self->window()->close();
            };
            return new AppShell(*container, m_router.get(), childArea, std::move(shell));
        };
    }
    m_router = creaRouter(rotte);
    m_vista = new velplat::RouterView(m_router.get(), this);
    m_pile->addWidget(m_vista);
    m_pile->setCurrentWidget(m_vista);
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
}

} // namespace vl
