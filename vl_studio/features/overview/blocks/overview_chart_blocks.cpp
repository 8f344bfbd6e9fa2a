#include "vl_studio/features/overview/blocks/overview_chart_blocks.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/kit/vel_panel.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/overview/blocks/overview_chart_detail_panel.h"
#include "vl_studio/features/overview/blocks/overview_metrics_dialog.h"
#include "vl_studio/features/overview/providers/overview_calculators.h"
#include "vl_studio/features/overview/providers/overview_chart_metrics.h"
#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/features/overview/widgets/overview_metric_label.h"
#include "vl_studio/features/overview/widgets/panoramica_clienti.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"
#include "vl_studio/features/overview/widgets/panoramica_misure.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::overview {

namespace {

using Json = nlohmann::ordered_json;

QCoro::Task<> apriDettagli(QWidget* context, velplat::ProviderContainer* container, QString chartId,
                           OverviewRigheToken righe, std::optional<Json> utenti, int giorni)
{
    VelPanelBuilder<bool> costruisci = [container, chartId, righe, utenti, giorni](velplat::ModalController<bool>&) {
        auto* lista = new QScrollArea;
        lista->setObjectName(QStringLiteral("overview_dettaglio_lista"));
        lista->setFrameShape(QFrame::NoFrame);
        lista->setWidgetResizable(true);
        lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* dentro = new QWidget;
        auto* margini = new QVBoxLayout(dentro);
        margini->setContentsMargins(20, 8, 20, 40);
        margini->addWidget(new OverviewChartDetailPanel(*container, chartId, righe, utenti, giorni, true, dentro));
        margini->addStretch(1);
        lista->setWidget(dentro);
        return lista;
    };
    co_await showVelPanel<bool>(context, costruisci);
}

// The loading form of a chart block: its title over an empty box of the chart's height.
QWidget* attesa(const QString& titolo, double altezza)
{
    auto* scatola = new QWidget;
    scatola->setObjectName(QStringLiteral("overview_grafico_attesa"));
    scatola->setFixedHeight(int(altezza));
    return new PanoramicaGruppo(titolo, nullptr, scatola);
}

QWidget* nota(const QString& titolo, const QString& testo)
{
    return new PanoramicaGruppo(titolo, nullptr, new PanoramicaVuoto(testo));
}

QVBoxLayout* colonnaVuota(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

std::function<void()> selezionatore(QWidget* block, velplat::ProviderContainer& container, const QString& chartId,
                                    const OverviewDatiGrafico& dati)
{
    const QPointer<QWidget> guardia(block);
    velplat::ProviderContainer* c = &container;
    return [guardia, c, chartId, righe = dati.righe, utenti = dati.utenti, giorni = dati.giorni, largo = dati.largo] {
        if (guardia)
            overviewTapChart(guardia, *c, chartId, righe, utenti, giorni, largo);
    };
}

} // namespace

void overviewTapChart(QWidget* context, velplat::ProviderContainer& container, const QString& chartId,
                      const OverviewRigheToken& righe, const std::optional<nlohmann::ordered_json>& utenti, int giorni,
                      bool largo)
{
    container.readNotifier(overviewSelectedChartProvider).set(chartId);
    if (!largo)
        velplat::start(apriDettagli(context, &container, chartId, righe, utenti, giorni));
}

OverviewToccabile::OverviewToccabile(QWidget* contenuto, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_contenuto(contenuto)
    , m_onTap(std::move(onTap))
{
    colonnaVuota(this)->addWidget(contenuto);
    osserva(this);
}

void OverviewToccabile::osserva(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* figlio : widget->findChildren<QWidget*>())
        figlio->installEventFilter(this);
}

void OverviewToccabile::escludi(QWidget* widget)
{
    m_esclusi.emplace_back(widget);
}

bool OverviewToccabile::escluso(const QObject* oggetto) const
{
    for (const QPointer<QWidget>& widget : m_esclusi) {
        for (const QObject* o = oggetto; o; o = o->parent()) {
            if (o == widget.data())
                return true;
        }
    }
    return false;
}

bool OverviewToccabile::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (auto* figlio = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            osserva(figlio);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The same press reaches the filter again for each parent it propagates to.
        if (mouse->button() == Qt::LeftButton && !escluso(watched))
            m_premuto = mouse->globalPosition();
        else if (escluso(watched))
            m_premuto.reset();
    } else if (event->type() == QEvent::MouseButtonRelease && m_premuto) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF spostamento = mouse->globalPosition() - *m_premuto;
        m_premuto.reset();
        if (mouse->button() == Qt::LeftButton && spostamento.manhattanLength() < QApplication::startDragDistance()
            && m_onTap) {
            m_onTap();
        }
    }
    return false;
}

QStringList OverviewTokenBlock::metricheDa(const QStringList& metriche)
{
    QStringList scelte;
    for (const QString& metrica : metriche) {
        if (isOverviewTokenMetric(metrica))
            scelte.append(metrica);
    }
    if (scelte.isEmpty())
        scelte = {QStringLiteral("tokens_in"), QStringLiteral("tokens_out")};
    return scelte;
}

OverviewTokenBlock::OverviewTokenBlock(velplat::ProviderContainer& container, OverviewDatiGrafico dati, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("overview_blocco_token"));
    const S s = S::current();
    const QString titolo = s.t(QStringLiteral("overview.block_tokens"));
    const QStringList metriche = metricheDa(dati.metriche);
    const double altezza = dati.layout.tokenChartHeight;
    QWidget* contenuto = dati.righe.when(
        [&](const Json& righe) -> QWidget* {
            double totale = 0;
            for (const Json& riga : overviewRows(righe)) {
                for (const QString& metrica : metriche)
                    totale += overviewMetricRowValue(metrica, riga, dati.statistiche);
            }
            if (totale <= 0)
                return nota(titolo, s.t(QStringLiteral("overview.no_token_data")));
            auto* somma = new PanoramicaTotale(panoramicaCorto(s, totale));
            somma->setObjectName(QStringLiteral("overview_token_totale"));
            return new PanoramicaMisure(titolo, righe, metriche, dati.statistiche, altezza,
                                        s.t(QStringLiteral("overview.no_token_data")), somma, false, false);
        },
        [&](std::exception_ptr) -> QWidget* { return nota(titolo, s.t(QStringLiteral("overview.token_load_error"))); },
        [&]() -> QWidget* { return attesa(titolo, altezza); });
    m_tocco = new OverviewToccabile(contenuto, selezionatore(this, container, QStringLiteral("token_usage"), dati), this);
    colonnaVuota(this)->addWidget(m_tocco);
}

OverviewSceltaMisure::OverviewSceltaMisure(const QString& testo, QWidget* parent)
    : QAbstractButton(parent)
    , m_tema(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setObjectName(QStringLiteral("panoramica_attivita_misure"));
    setText(testo);
    setAccessibleName(testo);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

QSize OverviewSceltaMisure::sizeHint() const
{
    const QFont font = m_tema->theme()->font(13, QFont::DemiBold);
    return {VelTheme::textWidth(font, text()) + 18 + 4 + 12, std::max(QFontMetrics(font).height(), 18) + 8};
}

void OverviewSceltaMisure::paintEvent(QPaintEvent*)
{
    const VelThemeData& dati = m_tema->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(withOpacity(velTextPrimary(dati), isDown() ? 0.08 : 0.04)));
        painter.drawRoundedRect(rect(), 10, 10);
    }
    const QColor colore = QColor::fromRgba(velTextSecondary(dati));
    painter.setFont(m_tema->theme()->font(13, QFont::DemiBold));
    painter.setPen(colore);
    const QRect area = rect().adjusted(6, 0, -(18 + 6), 0);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    painter.drawPixmap(width() - 18 - 6, (height() - 18) / 2, velIcon(VelIcone::arrowDropDown, colore, 18));
}

QStringList OverviewActivityBlock::metricheDa(const QStringList& metriche)
{
    if (metriche.isEmpty())
        return {QStringLiteral("conversations"), QStringLiteral("bookings")};
    return metriche;
}

OverviewActivityBlock::OverviewActivityBlock(velplat::ProviderContainer& container, OverviewDatiGrafico dati,
                                             QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("overview_blocco_attivita"));
    const S s = S::current();
    const QString titolo = s.t(QStringLiteral("overview.block_activity"));
    const QStringList metriche = metricheDa(dati.metriche);
    QStringList nomi;
    for (const QString& metrica : metriche)
        nomi.append(overviewMetricLabel(metrica, s));
    m_scelta = new OverviewSceltaMisure(nomi.join(QStringLiteral(" · ")));
    velplat::ProviderContainer* c = &container;
    connect(m_scelta, &QAbstractButton::clicked, this, [this, c, metriche] {
        std::function<void(QStringList)> applica = [c](QStringList scelte) {
            c->readNotifier(overviewActivityChartMetricsProvider).setMetrics(scelte);
        };
        velplat::start(showOverviewMetricsDialog(this, metriche, applica, S::current()));
    });
    const double altezza = dati.layout.activityChartHeight;
    OverviewSceltaMisure* scelta = m_scelta;
    QWidget* contenuto = dati.righe.when(
        [&](const Json& righe) -> QWidget* {
            return new PanoramicaMisure(titolo, righe, metriche, dati.statistiche, altezza,
                                        s.t(QStringLiteral("overview.no_activity_data")), scelta,
                                        !dati.layout.activityAsLine, dati.layout.activityStacked);
        },
        [&](std::exception_ptr) -> QWidget* { return nota(titolo, s.t(QStringLiteral("overview.no_activity_data"))); },
        [&]() -> QWidget* { return attesa(titolo, altezza); });
    if (!m_scelta->parent()) {
        // Only the chart form carries the chooser.
        delete m_scelta;
        m_scelta = nullptr;
    }
    m_tocco = new OverviewToccabile(contenuto, selezionatore(this, container, QStringLiteral("activity"), dati), this);
    if (m_scelta)
        m_tocco->escludi(m_scelta);
    colonnaVuota(this)->addWidget(m_tocco);
}

OverviewFunnelBlock::OverviewFunnelBlock(velplat::ProviderContainer& container, OverviewDatiGrafico dati, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("overview_blocco_clienti"));
    auto* clienti = new PanoramicaClienti(dati.utenti.value_or(Json::object()), dati.layout.funnelShowTotal,
                                          dati.layout.funnelShowGhost, dati.layout.funnelShowBooked);
    m_tocco = new OverviewToccabile(clienti, selezionatore(this, container, QStringLiteral("funnel"), dati), this);
    colonnaVuota(this)->addWidget(m_tocco);
}

} // namespace vl::overview

#include "moc_overview_chart_blocks.cpp"
