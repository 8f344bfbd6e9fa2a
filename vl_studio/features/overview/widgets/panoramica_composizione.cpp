#include "vl_studio/features/overview/widgets/panoramica_composizione.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/overview/widgets/panoramica_flusso.h"
#include "vl_studio/features/overview/widgets/panoramica_voce_legenda.h"
#include "vl_studio/shared/motion/vel_movimento.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace vl::overview {

namespace {

constexpr int kAltezzaBarra = 8;
constexpr double kRaggio = 2;
constexpr double kTraSegmenti = 2;
constexpr std::chrono::milliseconds kCrescita{600};

} // namespace

double panoramicaTinta(int indice)
{
    return std::clamp(1.0 - 0.22 * indice, 0.18, 1.0);
}

class BarraComposizione : public QWidget {
public:
    explicit BarraComposizione(PanoramicaComposizione* owner)
        : QWidget(owner)
        , m_owner(owner)
    {
        setFixedHeight(kAltezzaBarra);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        new VelThemeLink(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        std::vector<double> quote;
        for (const PanoramicaQuota& voce : m_owner->m_voci)
            quote.push_back(voce.second);
        const auto spans = PanoramicaComposizione::segmenti(quote, m_owner->m_crescita, width());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()), kRaggio, kRaggio);
        painter.setClipPath(forma);
        const QRgb accento = velAccent(this);
        for (std::size_t i = 0; i < spans.size(); ++i) {
            painter.fillRect(QRectF(spans[i].first, 0, spans[i].second - spans[i].first, height()),
                             QColor::fromRgba(withOpacity(accento, panoramicaTinta(int(i)))));
        }
    }

private:
    PanoramicaComposizione* m_owner;
};

PanoramicaComposizione::PanoramicaComposizione(std::vector<PanoramicaQuota> voci, QWidget* parent)
    : QWidget(parent)
    , m_voci(std::move(voci))
    , m_barra(new BarraComposizione(this))
    , m_legenda(new QWidget(this))
    , m_animazione(new QVariantAnimation(this))
{
    auto* flusso = new PanoramicaFlusso(16, 8, m_legenda);
    for (std::size_t i = 0; i < m_voci.size(); ++i) {
        PanoramicaVoceLegenda::Forma forma;
        forma.opacita = panoramicaTinta(int(i));
        forma.distanza = 6;
        forma.testoPrimario = true;
        const QString testo = m_voci[i].first + QLatin1Char(' ') + QString::number(qint64(std::round(m_voci[i].second * 100))) + QLatin1Char('%');
        flusso->addWidget(new PanoramicaVoceLegenda(testo, forma, m_legenda));
    }
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(12);
    colonna->addWidget(m_barra);
    colonna->addWidget(m_legenda);

    m_animazione->setStartValue(0.0);
    m_animazione->setEndValue(1.0);
    m_animazione->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animazione, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_crescita = value.toDouble();
        m_barra->update();
    });
    const auto durata = VelMovimento::per(this, kCrescita);
    if (durata.count() == 0) {
        m_crescita = 1;
    } else {
        m_animazione->setDuration(int(durata.count()));
        m_animazione->start();
    }
}

std::vector<std::pair<double, double>> PanoramicaComposizione::segmenti(const std::vector<double>& quote, double t, double larghezza)
{
    std::vector<int> pesi;
    for (double quota : quote)
        pesi.push_back(std::clamp(int(std::lround(quota * 1000 * t)), 1, 1000));
    int riempitivo = 0;
    if (t < 1)
        riempitivo = std::clamp(int(std::lround((1 - t) * 1000)), 1, 1000);
    int totale = riempitivo;
    for (int peso : pesi)
        totale += peso;
    std::vector<std::pair<double, double>> spans;
    if (pesi.empty())
        return spans;
    const double utile = std::max(0.0, larghezza - kTraSegmenti * double(pesi.size() - 1));
    double x = 0;
    for (std::size_t i = 0; i < pesi.size(); ++i) {
        const double w = utile * pesi[i] / totale;
        spans.emplace_back(x, x + w);
        x += w + kTraSegmenti;
    }
    return spans;
}

QStringList PanoramicaComposizione::testiLegenda() const
{
    QStringList testi;
    for (const auto* voce : m_legenda->findChildren<PanoramicaVoceLegenda*>())
        testi << voce->testo();
    return testi;
}

int PanoramicaComposizione::heightForWidth(int width) const
{
    return kAltezzaBarra + 12 + m_legenda->layout()->heightForWidth(width);
}

} // namespace vl::overview

#include "moc_panoramica_composizione.cpp"
