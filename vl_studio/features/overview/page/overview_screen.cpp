#include "vl_studio/features/overview/page/overview_screen.h"

#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/overview/blocks/overview_chart_detail_panel.h"
#include "vl_studio/features/overview/page/overview_dashboard_body.h"
#include "vl_studio/features/overview/page/overview_figure_unite.h"
#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/shared/page/vel_split_layout.h"

#include "platform/state/widget_watch.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vl::overview {

namespace {

// The page's ground: the palette's surface colour.
class OverviewFondoSchermo final : public QWidget {
public:
    OverviewFondoSchermo()
    {
        setObjectName(QStringLiteral("panoramica_fondo"));
        m_tema = new VelThemeLink(this, [this] { update(); });
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(m_tema->theme()->data().paletteInForce().surface));
    }

private:
    VelThemeLink* m_tema;
};

} // namespace

OverviewScreen::OverviewScreen(velplat::ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_fondo(new OverviewFondoSchermo)
{
    setObjectName(QStringLiteral("panoramica"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VelAspettoNuovo(m_fondo));
    m_body = new OverviewDashboardBody(m_container);

    m_inCostruzione = true;
    velplat::watchFromWidget(this, m_container, overviewChartDaysProvider, [this](const int& giorni) { seguiGiorni(giorni); });
    velplat::watchFromWidget(this, m_container, overviewSelectedChartProvider, [this](const std::optional<QString>& scelto) {
        m_scelto = scelto;
        aggiornaPannello();
    });
    m_inCostruzione = false;
    aggiornaPannello();
}

OverviewScreen::~OverviewScreen() = default;

void OverviewScreen::seguiGiorni(int giorni)
{
    if (giorni == m_giorni && m_seguiStats)
        return;
    m_giorni = giorni;
    delete m_seguiStats.data();
    delete m_seguiToken.data();
    const bool eraInCostruzione = m_inCostruzione;
    m_inCostruzione = true;
    m_seguiStats = velplat::watchFromWidget(this, m_container, overviewStatsProvider(overviewPeriodName(giorni)),
                                            [this](const velplat::AsyncValue<nlohmann::ordered_json>& stats) {
                                                m_stats = stats;
                                                aggiornaPannello();
                                            });
    m_seguiToken = velplat::watchFromWidget(this, m_container, overviewTokenStatsProvider(giorniConPrima(giorni)),
                                            [this](const OverviewRigheToken& righe) {
                                                m_token = righe;
                                                aggiornaPannello();
                                            });
    m_inCostruzione = eraInCostruzione;
    aggiornaPannello();
}

void OverviewScreen::aggiornaPannello()
{
    if (m_inCostruzione)
        return;
    const bool conPannello = m_scelto.has_value();
    std::optional<nlohmann::ordered_json> utenti;
    if (const auto& figure = m_stats.valueOrNull(); figure && figure->is_object() && figure->contains("users"))
        utenti = figure->at("users");
    const OverviewRigheToken righe = overviewSoloPeriodo(m_token, m_giorni);

    if (m_split && conPannello == static_cast<bool>(m_pannello)) {
        if (m_pannello && (m_pannello->chartId() != *m_scelto || utenti != m_utentiDati || !(righe == m_righeDate)
                           || m_giorni != m_giorniDati)) {
            m_pannello->setDati(*m_scelto, righe, utenti, m_giorni);
        }
    } else {
        // The split layout takes its widgets once: a panel coming or going means a new one.
        // Later: the old panel may be the one asking to close, from inside its own handler.
        m_body->setParent(nullptr);
        if (m_split) {
            m_split->hide();
            m_split->deleteLater();
        }
        OverviewChartDetailPanel* pannello = nullptr;
        if (conPannello)
            pannello = new OverviewChartDetailPanel(m_container, *m_scelto, righe, utenti, m_giorni);
        m_pannello = pannello;
        m_split = new VelSplitLayout(m_container, m_body, pannello);
        m_fondo->layout()->addWidget(m_split);
        m_body->show();
    }
    m_utentiDati = utenti;
    m_righeDate = righe;
    m_giorniDati = m_giorni;
}

} // namespace vl::overview

#include "moc_overview_screen.cpp"
