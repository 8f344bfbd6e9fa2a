#include "vl_studio/features/overview/blocks/overview_chart_period_chips.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include "platform/ui/motion.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace vl::overview {

namespace {

using namespace std::chrono_literals;

constexpr double kRaggioTraccia = 9;
constexpr double kRaggioPollice = 7;

QRgb mescola(QRgb a, QRgb b, double t)
{
    const auto canale = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgba(canale(qRed(a), qRed(b)), canale(qGreen(a), qGreen(b)), canale(qBlue(a), qBlue(b)),
                 canale(qAlpha(a), qAlpha(b)));
}

} // namespace

OverviewPeriodoSegmento::OverviewPeriodoSegmento(int giorni, const QString& etichetta, QWidget* parent)
    : QAbstractButton(parent)
    , m_giorni(giorni)
{
    setObjectName(QStringLiteral("panoramica_periodo_%1").arg(giorni));
    setText(etichetta);
    setAccessibleName(etichetta);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

double OverviewPeriodoSegmento::evidenza() const
{
    auto* chips = qobject_cast<const OverviewChartPeriodChips*>(parentWidget());
    if (!chips || !chips->posizionePollice())
        return 0;
    const double distanza = std::abs(*chips->posizionePollice() - (x() - OverviewChartPeriodChips::kMargine));
    return std::max(0.0, 1.0 - distanza / OverviewChartPeriodChips::kSegmento);
}

void OverviewPeriodoSegmento::paintEvent(QPaintEvent*)
{
    const VelThemeData& dati = velThemeOf(this);
    const VelTheme* tema = VelTheme::of(this);
    QFont font = tema->font(VelAspetto::of(this).nuovo ? 15 : 13, QFont::DemiBold);
    font.setFamily(QStringLiteral("Inter"));
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(mescola(velTextSecondary(dati), velTextPrimary(dati), evidenza())));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

const std::array<int, 4>& OverviewChartPeriodChips::periodi()
{
    static const std::array<int, 4> giorni = {7, 30, 90, 365};
    return giorni;
}

std::optional<int> OverviewChartPeriodChips::indiceDi(int giorni)
{
    for (std::size_t i = 0; i < periodi().size(); ++i) {
        if (periodi()[i] == giorni)
            return int(i);
    }
    return std::nullopt;
}

OverviewChartPeriodChips::OverviewChartPeriodChips(int giorni, std::function<void(int)> scegli, QWidget* parent)
    : QWidget(parent)
    , m_giorni(giorni)
    , m_scegli(std::move(scegli))
    , m_scorrimento(new QVariantAnimation(this))
    , m_tema(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("panoramica_periodo"));
    setFixedSize(kLarghezza, kAltezza);
    const S s = S::current();
    for (std::size_t i = 0; i < periodi().size(); ++i) {
        const int durata = periodi()[i];
        auto* segmento =
            new OverviewPeriodoSegmento(durata, s.t(QStringLiteral("overview.period_short_%1").arg(durata)), this);
        segmento->setGeometry(kMargine + int(i) * kSegmento, kMargine, kSegmento, kAltezza - 2 * kMargine);
        connect(segmento, &QAbstractButton::clicked, this, [this, durata] { scegliSegmento(durata); });
        m_segmenti[i] = segmento;
    }
    m_scorrimento->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scorrimento, &QVariantAnimation::valueChanged, this, [this](const QVariant& valore) {
        m_pollice = valore.toDouble();
        update();
        for (OverviewPeriodoSegmento* segmento : m_segmenti)
            segmento->update();
    });
    if (const std::optional<int> indice = indiceDi(giorni))
        m_pollice = double(*indice * kSegmento);
    for (OverviewPeriodoSegmento* segmento : m_segmenti)
        segmento->setChecked(segmento->giorni() == giorni);
}

void OverviewChartPeriodChips::setGiorni(int giorni)
{
    if (giorni == m_giorni)
        return;
    m_giorni = giorni;
    for (OverviewPeriodoSegmento* segmento : m_segmenti)
        segmento->setChecked(segmento->giorni() == giorni);
    m_scorrimento->stop();
    const std::optional<int> indice = indiceDi(giorni);
    if (!indice) {
        m_pollice.reset();
    } else {
        const double arrivo = double(*indice * kSegmento);
        const auto durata = velplat::Motion::duration(250ms);
        if (!m_pollice || durata.count() == 0) {
            m_pollice = arrivo;
        } else {
            m_scorrimento->setDuration(int(durata.count()));
            m_scorrimento->setStartValue(*m_pollice);
            m_scorrimento->setEndValue(arrivo);
            m_scorrimento->start();
        }
    }
    update();
    for (OverviewPeriodoSegmento* segmento : m_segmenti)
        segmento->update();
}

void OverviewChartPeriodChips::scegliSegmento(int giorni)
{
    if (giorni == m_giorni || !m_scegli)
        return;
    m_scegli(giorni);
}

void OverviewChartPeriodChips::paintEvent(QPaintEvent*)
{
    const VelThemeData& dati = velThemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(velSurfaceVariant(dati)));
    painter.drawRoundedRect(rect(), kRaggioTraccia, kRaggioTraccia);
    if (!m_pollice)
        return;
    const QRectF pollice(kMargine + *m_pollice, kMargine, kSegmento, kAltezza - 2 * kMargine);
    // A soft shadow: black at 8 %, one pixel down, spread over a few rings.
    for (int anello = 3; anello >= 1; --anello) {
        QColor ombra(0, 0, 0, int(255 * 0.08 / anello));
        painter.setBrush(ombra);
        painter.drawRoundedRect(pollice.translated(0, 1).adjusted(-anello, -anello, anello, anello),
                                kRaggioPollice + anello, kRaggioPollice + anello);
    }
    painter.setBrush(QColor::fromRgba(velSurface(dati)));
    painter.drawRoundedRect(pollice, kRaggioPollice, kRaggioPollice);
}

} // namespace vl::overview

#include "moc_overview_chart_period_chips.cpp"
