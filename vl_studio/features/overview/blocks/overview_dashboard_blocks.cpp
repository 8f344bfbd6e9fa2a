#include "vl_studio/features/overview/blocks/overview_dashboard_blocks.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/features/overview/blocks/overview_chart_period_chips.h"
#include "vl_studio/features/overview/blocks/overview_da_fare.h"
#include "vl_studio/features/overview/blocks/overview_dim_stack.h"
#include "vl_studio/features/overview/blocks/overview_numeri_blocco.h"
#include "vl_studio/features/overview/blocks/overview_recent_events_card.h"
#include "vl_studio/features/overview/overview_layout_notifier.h"
#include "vl_studio/features/overview/providers/overview_chart_metrics.h"
#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/features/overview/widgets/panoramica_andamento.h"
#include "vl_studio/features/overview/widgets/panoramica_costo_ai.h"
#include "vl_studio/features/overview/widgets/panoramica_dissolvenza.h"
#include "vl_studio/features/overview/widgets/panoramica_entrata.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"
#include "vl_studio/features/overview/widgets/panoramica_incassi.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include "platform/state/provider_container.h"
#include "platform/state/widget_watch.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vl::overview {

namespace {

constexpr int kTraVoci = 12;
constexpr int kTraRighe = 8;
constexpr char kSpazio[] = "overview_dashboard_spazio";

// The period text and the chips on one line, ends apart and centred across; the chips go under
// the text when the line is too narrow for both.
class RigaPeriodo : public QWidget {
public:
    RigaPeriodo(PanoramicaDissolvenza* testo, OverviewChartPeriodChips* chips, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_testo(testo)
        , m_chips(chips)
    {
        testo->setParent(this);
        chips->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        QSizePolicy politica = sizePolicy();
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return disponi(width, false); }
    QSize sizeHint() const override
    {
        const int larghezza = m_testo->sizeHint().width() + kTraVoci + m_chips->width();
        return {larghezza, disponi(larghezza, false)};
    }
    QSize minimumSizeHint() const override { return {m_chips->width(), disponi(m_chips->width(), false)}; }

protected:
    void resizeEvent(QResizeEvent*) override { disponi(width(), true); }

private:
    int disponi(int width, bool applica) const
    {
        const int chipsL = m_chips->width();
        const int chipsA = m_chips->height();
        const int testoL = m_testo->sizeHint().width();
        if (testoL + kTraVoci + chipsL <= width) {
            const int testoA = m_testo->heightForWidth(testoL);
            const int altezza = std::max(testoA, chipsA);
            if (applica) {
                m_testo->setGeometry(0, (altezza - testoA) / 2, testoL, testoA);
                m_chips->move(width - chipsL, (altezza - chipsA) / 2);
            }
            return altezza;
        }
        const int testoA = m_testo->heightForWidth(width);
        if (applica) {
            m_testo->setGeometry(0, 0, width, testoA);
            m_chips->move(0, testoA + kTraRighe);
        }
        return testoA + kTraRighe + chipsA;
    }

    PanoramicaDissolvenza* m_testo;
    OverviewChartPeriodChips* m_chips;
};

QWidget* spazio(int altezza)
{
    auto* widget = new QWidget;
    widget->setObjectName(QLatin1String(kSpazio));
    widget->setFixedHeight(altezza);
    return widget;
}

} // namespace

bool OverviewDashboardBlocks::compatta(const QSize& finestra)
{
    return std::min(finestra.width(), finestra.height()) < 600;
}

OverviewDashboardBlocks::OverviewDashboardBlocks(velplat::ProviderContainer& container, OverviewDashboardDati dati,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_dati(std::move(dati))
    , m_pila(new OverviewDimStack(this))
{
    setObjectName(QStringLiteral("overview_dashboard"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(m_pila);

    const S s = S::current();
    m_periodo = new PanoramicaDissolvenza(overviewPeriodoScritto(s, m_dati.giorni), {13, 400}, velTextSecondary);
    m_periodo->setObjectName(QStringLiteral("panoramica_periodo_testo"));
    velplat::ProviderContainer* c = &container;
    m_chips = new OverviewChartPeriodChips(m_dati.giorni,
                                           [c](int giorni) { c->readNotifier(overviewChartDaysProvider).set(giorni); });
    m_intestazione = new PanoramicaGruppo(std::nullopt, nullptr, new RigaPeriodo(m_periodo, m_chips));
    m_intestazione->setObjectName(QStringLiteral("panoramica_intestazione_periodo"));
    m_intestazione->setParent(m_pila);

    velplat::watchFromWidget(this, container, overviewLayoutProvider, [this](const OverviewLayoutConfig& layout) {
        m_layout = layout;
        costruisci();
    });
    velplat::watchFromWidget(this, container, overviewTokenChartMetricsProvider, [this](const QStringList& metriche) {
        m_metricheToken = metriche;
        costruisci();
    });
    velplat::watchFromWidget(this, container, overviewActivityChartMetricsProvider, [this](const QStringList& metriche) {
        m_metricheAttivita = metriche;
        costruisci();
    });
    m_pronto = true;
    costruisci();
}

OverviewDashboardBlocks::~OverviewDashboardBlocks()
{
    if (m_finestra)
        m_finestra->removeEventFilter(this);
}

void OverviewDashboardBlocks::setDati(OverviewDashboardDati dati)
{
    m_dati = std::move(dati);
    m_periodo->setText(overviewPeriodoScritto(S::current(), m_dati.giorni));
    m_chips->setGiorni(m_dati.giorni);
    costruisci();
}

std::vector<QWidget*> OverviewDashboardBlocks::voci() const
{
    std::vector<QWidget*> voci;
    for (QWidget* voce : m_pila->voci()) {
        if (voce->objectName() != QLatin1String(kSpazio))
            voci.push_back(voce);
    }
    return voci;
}

void OverviewDashboardBlocks::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    seguiFinestra();
}

void OverviewDashboardBlocks::seguiFinestra()
{
    QWidget* finestra = window();
    if (finestra != m_finestra) {
        if (m_finestra)
            m_finestra->removeEventFilter(this);
        m_finestra = finestra;
        m_finestra->installEventFilter(this);
    }
    if (compatta(m_finestra->size()) != m_compatta)
        costruisci();
}

bool OverviewDashboardBlocks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_finestra && event->type() == QEvent::Resize && compatta(m_finestra->size()) != m_compatta)
        costruisci();
    return QWidget::eventFilter(watched, event);
}

QWidget* OverviewDashboardBlocks::blocco(const QString& id)
{
    OverviewDatiGrafico grafico{.layout = m_layout,
                                .righe = m_dati.righe,
                                .metriche = {},
                                .giorni = m_dati.giorni,
                                .statistiche = m_dati.statistiche,
                                .utenti = m_dati.kpi.users,
                                .largo = m_dati.largo};
    if (id == QLatin1String("stats")) {
        if (m_layout.statsKpis.isEmpty())
            return nullptr;
        return new OverviewNumeriBlocco(m_container, m_layout, m_dati.kpi, m_dati.serie);
    }
    if (id == QLatin1String("trend")) {
        return new PanoramicaAndamento(m_container, m_dati.serie, m_dati.largo ? 240 : 200,
                                       {PanoramicaMisura::messaggi, PanoramicaMisura::appuntamenti,
                                        PanoramicaMisura::incassi, PanoramicaMisura::costoAi});
    }
    if (id == QLatin1String("revenue"))
        return new PanoramicaIncassi(m_dati.serie);
    if (id == QLatin1String("ai_cost"))
        return new PanoramicaCostoAi(m_dati.serie);
    if (id == QLatin1String("activity")) {
        grafico.metriche = m_metricheAttivita;
        return new OverviewActivityBlock(m_container, std::move(grafico));
    }
    if (id == QLatin1String("token")) {
        grafico.metriche =
            effectiveOverviewTokenMetrics(m_metricheToken, m_layout.tokenShowInput, m_layout.tokenShowOutput);
        return new OverviewTokenBlock(m_container, std::move(grafico));
    }
    if (id == QLatin1String("funnel")) {
        if (!m_dati.kpi.users)
            return nullptr;
        return new OverviewFunnelBlock(m_container, std::move(grafico));
    }
    if (id == QLatin1String("errors"))
        return new OverviewRecentEventsCard(m_dati.eventi, m_layout.errorsMaxRows, m_layout.errorsMinHeight);
    return nullptr;
}

void OverviewDashboardBlocks::costruisci()
{
    if (!m_pronto)
        return;
    if (!m_finestra && isVisible())
        seguiFinestra();
    m_compatta = m_finestra && compatta(m_finestra->size());

    std::vector<QWidget*> voci;
    // An entry rises into place the first time its key is shown, later ones a little after.
    const auto entrata = [this, &voci](QWidget* widget, const QString& chiave) -> QWidget* {
        QWidget* voce = nullptr;
        if (m_entrati.contains(chiave)) {
            voce = new QWidget;
            auto* dentro = new QVBoxLayout(voce);
            dentro->setContentsMargins(0, 0, 0, 0);
            dentro->addWidget(widget);
        } else {
            voce = new PanoramicaEntrata(int(voci.size()), widget);
            m_entrati.append(chiave);
        }
        voce->setObjectName(chiave);
        return voce;
    };
    bool daFarePosto = false;
    if (m_compatta) {
        voci.push_back(entrata(new OverviewDaFare(m_container), QStringLiteral("panoramica_da_fare_in_cima")));
        daFarePosto = true;
    }
    voci.push_back(m_intestazione);
    for (const QString& id : m_layout.order) {
        if (!m_layout.visibile(id))
            continue;
        QWidget* widget = blocco(id);
        if (!widget)
            continue;
        voci.push_back(entrata(widget, QStringLiteral("panoramica_blocco_") + id));
        if (id == QLatin1String("stats") && !daFarePosto) {
            voci.push_back(entrata(new OverviewDaFare(m_container), QStringLiteral("panoramica_sotto_i_numeri")));
            daFarePosto = true;
        }
    }
    if (!daFarePosto)
        voci.insert(voci.begin() + 1, new OverviewDaFare(m_container));

    std::vector<QWidget*> conSpazi;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        if (i == 1)
            conSpazi.push_back(spazio(16));
        else if (i > 1)
            conSpazi.push_back(spazio(32));
        conSpazi.push_back(voci[i]);
    }
    m_pila->setVoci(std::move(conSpazi));
}

} // namespace vl::overview

#include "moc_overview_dashboard_blocks.cpp"
