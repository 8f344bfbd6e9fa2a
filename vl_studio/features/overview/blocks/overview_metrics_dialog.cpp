#include "vl_studio/features/overview/blocks/overview_metrics_dialog.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/overview/providers/overview_chart_metrics.h"
#include "vl_studio/features/overview/widgets/overview_metric_label.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace vl::overview {

namespace {

constexpr int kCasella = 18;
constexpr int kAltezzaRiga = 40;

} // namespace

OverviewMetricaRiga::OverviewMetricaRiga(const QString& metrica, const QString& etichetta, QWidget* parent)
    : QAbstractButton(parent)
    , m_metrica(metrica)
    , m_tema(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setObjectName(QStringLiteral("overview_metrica_") + metrica);
    setText(etichetta);
    setAccessibleName(etichetta);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize OverviewMetricaRiga::sizeHint() const
{
    const QFont font = m_tema->theme()->font(15);
    return {kCasella + 16 + VelTheme::textWidth(font, text()), kAltezzaRiga};
}

void OverviewMetricaRiga::paintEvent(QPaintEvent*)
{
    const VelThemeData& dati = m_tema->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF casella(1, (height() - kCasella) / 2.0, kCasella, kCasella);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(velAccent(dati)));
        painter.drawRoundedRect(casella, 4, 4);
        painter.drawPixmap(casella.toRect().adjusted(1, 1, -1, -1),
                           velIcon(VelIcone::check, QColor::fromRgba(velOnAccent(dati)), kCasella - 2));
    } else {
        painter.setPen(QPen(QColor::fromRgba(velTextSecondary(dati)), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(casella.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
    painter.setFont(m_tema->theme()->font(15));
    painter.setPen(QColor::fromRgba(velTextPrimary(dati)));
    const QRect testo = rect().adjusted(kCasella + 14, 0, 0, 0);
    painter.drawText(testo, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, testo.width()));
}

OverviewSceltaMetriche::OverviewSceltaMetriche(QStringList selezione, const S& s, QWidget* parent)
    : QWidget(parent)
    , m_selezione(std::move(selezione))
{
    setObjectName(QStringLiteral("overview_metriche_scelta"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    for (const QString& metrica : overviewChartMetricKeys()) {
        auto* riga = new OverviewMetricaRiga(metrica, overviewMetricLabel(metrica, s), this);
        riga->setChecked(m_selezione.contains(metrica));
        connect(riga, &QAbstractButton::clicked, this, [this, metrica] { tocca(metrica); });
        colonna->addWidget(riga);
        m_righe.push_back(riga);
    }
}

OverviewMetricaRiga* OverviewSceltaMetriche::riga(const QString& metrica) const
{
    for (OverviewMetricaRiga* riga : m_righe) {
        if (riga->metrica() == metrica)
            return riga;
    }
    return nullptr;
}

void OverviewSceltaMetriche::tocca(const QString& metrica)
{
    if (m_selezione.contains(metrica))
        m_selezione.removeAll(metrica);
    else if (m_selezione.size() < 2)
        m_selezione.append(metrica);
    for (OverviewMetricaRiga* riga : m_righe)
        riga->setChecked(m_selezione.contains(riga->metrica()));
}

QCoro::Task<> showOverviewMetricsDialog(QWidget* context, QStringList correnti, std::function<void(QStringList)> applica,
                                        S s)
{
    auto* scelta = new OverviewSceltaMetriche(correnti, s);
    const QPointer<OverviewSceltaMetriche> guardia(scelta);
    VelFormDialogOpzioni opzioni;
    opzioni.confirmLabel = s.t(QStringLiteral("overview.chart_apply"));
    opzioni.icon = VelIcone::settings;
    opzioni.maxWidth = 400;
    opzioni.onConfirm = [guardia, applica]() -> QCoro::Task<bool> {
        if (!guardia || guardia->selezione().isEmpty())
            co_return false;
        if (applica)
            applica(guardia->selezione().mid(0, 2));
        co_return true;
    };
    const QString titolo = s.t(QStringLiteral("overview.chart_metrics_title"));
    co_await showVelFormDialog(context, titolo, scelta, opzioni);
}

} // namespace vl::overview

#include "moc_overview_metrics_dialog.cpp"
