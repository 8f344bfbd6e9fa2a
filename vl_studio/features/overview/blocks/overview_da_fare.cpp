#include "vl_studio/features/overview/blocks/overview_da_fare.h"

#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/shared/navigation/azioni_ritorno.h"

#include "platform/routing/router.h"
#include "platform/state/notifier.h"
#include "platform/state/widget_watch.h"
#include "platform/ui/after_frame.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace vl::overview {

namespace {

// Set once the agreement sheet opened by itself; lives as long as the application's container.
const velplat::NotifierProvider<OverviewValueNotifier<bool>> licenzaGiaApertaProvider(
    QStringLiteral("overview_licenza_gia_aperta"), [] { return std::make_unique<OverviewValueNotifier<bool>>(false); });

// Rows 1 to 4 are keyed after their location.
QString chiaveDi(const QString& location)
{
    return QStringLiteral("overview_da_fare_") + location.mid(1);
}

} // namespace

std::vector<PanoramicaRiga> overviewRigheDaFare(const OverviewDaFareConti& conti, const S& s,
                                                const std::function<void(const QString&)>& vai,
                                                const std::function<void()>& apriLicenza)
{
    const auto riga = [&](const QString& icona, const char* etichetta, int numero, const QString& location) {
        return PanoramicaRiga{.icona = icona,
                              .etichetta = s.t(QString::fromLatin1(etichetta)),
                              .numero = numero,
                              .onTap = [vai, location] { vai(location); },
                              .chiave = chiaveDi(location)};
    };
    std::vector<PanoramicaRiga> righe;
    righe.push_back(riga(VelIcone::eventAvailable, "overview.todo_close", conti.appuntamentiDaChiudere,
                         QStringLiteral("/appointments")));
    PanoramicaRiga daLeggere =
        riga(VelIcone::chatBubble, "overview.todo_unread", conti.daLeggere, QStringLiteral("/conversations"));
    daLeggere.inAttesa = conti.daLeggereInCalcolo;
    righe.push_back(std::move(daLeggere));
    righe.push_back(riga(VelIcone::inventory, "overview.todo_low_stock", conti.scorteBasse, QStringLiteral("/inventory")));
    if (conti.richiesteFraStudi > 0) {
        righe.push_back(riga(VelIcone::handshake, "overview.todo_requests", conti.richiesteFraStudi,
                             QStringLiteral("/artists?voce=richieste")));
    }
    if (conti.emailFerme > 0) {
        PanoramicaRiga email = riga(VelIcone::lock, "overview.todo_email_ferme", 1, QStringLiteral("/channels?canale=gmail"));
        email.chiave = QStringLiteral("overview_da_fare_email_ferme");
        righe.push_back(std::move(email));
    }
    if (conti.licenzaDaAccettare > 0) {
        righe.push_back(PanoramicaRiga{.icona = VelIcone::checkCircle,
                                       .etichetta = s.t(QStringLiteral("scuola_licenza.da_fare")),
                                       .numero = 1,
                                       .onTap = apriLicenza,
                                       .chiave = QStringLiteral("overview_da_fare_licenza")});
    }
    return righe;
}

void overviewVaiA(QWidget* context, const QString& location)
{
    QPointer<velplat::Router> router(routerDi(context));
    if (!router) {
        qWarning().noquote() << "[panoramica] nessun router per" << location;
        return;
    }
    QTimer::singleShot(0, router, [router, location] {
        if (router)
            router->go(location);
    });
}

OverviewDaFare::OverviewDaFare(velplat::ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    velplat::watchFromWidget(this, container, overviewDaFareContiProvider,
                             [this](const OverviewDaFareConti& conti) { mostra(conti); });
}

void OverviewDaFare::mostra(const OverviewDaFareConti& conti)
{
    m_conti = conti;
    const QPointer<OverviewDaFare> io(this);
    auto* scheda = new PanoramicaDaFare(
        S::current().t(QStringLiteral("overview.todo_title")),
        overviewRigheDaFare(
            conti, S::current(),
            [io](const QString& location) {
                if (io)
                    overviewVaiA(io, location);
            },
            [io] {
                if (io)
                    io->apriLicenza();
            }),
        S::current().t(QStringLiteral("overview.todo_empty")), this);
    scheda->setObjectName(QStringLiteral("guida_panoramica_da_fare"));
    if (m_scheda) {
        // The old card may be the sender of the tap that changed the counts.
        m_scheda->hide();
        m_scheda->setParent(nullptr);
        m_scheda->deleteLater();
    }
    m_scheda = scheda;
    layout()->addWidget(scheda);

    if (conti.licenzaDaAccettare > 0) {
        auto& aperta = m_container.readNotifier(licenzaGiaApertaProvider);
        if (!m_container.read(licenzaGiaApertaProvider)) {
            aperta.set(true);
            velplat::afterFrame(this, [io] {
                if (io && io->isVisible())
                    io->apriLicenza();
            });
        }
    }
}

void OverviewDaFare::apriLicenza()
{
    const OverviewDaFareFonti fonti = m_container.read(overviewDaFareFontiProvider);
    if (!fonti.apriFoglioLicenzaScuola) {
        qWarning() << "[panoramica] foglio della licenza scuola non disponibile";
        return;
    }
    fonti.apriFoglioLicenzaScuola(this);
}

} // namespace vl::overview

#include "moc_overview_da_fare.cpp"
