#include "vl_studio/features/overview/widgets/charts/panoramica_grafico.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace vl::overview {

namespace {

constexpr std::chrono::milliseconds kMovimento{450};
constexpr double kLarghezzaFumetto = 120;
constexpr double kPaddingX = 12;
constexpr double kPaddingY = 8;
constexpr double kSopraPunto = 16;
constexpr double kDistanzaEtichetta = 8;
constexpr double kMargineAsse = 6;

} // namespace

PanoramicaGrafico::PanoramicaGrafico(double altezza, QWidget* parent)
    : QWidget(parent)
    , m_tema(new VelThemeLink(this, [this] { update(); }))
    , m_altezza(altezza)
    , m_movimento(new QVariantAnimation(this))
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(altezza)));
    m_movimento->setStartValue(0.0);
    m_movimento->setEndValue(1.0);
    m_movimento->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_movimento, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_avanzamento = value.toDouble();
        update();
    });
}

VelTheme* PanoramicaGrafico::tema() const
{
    return m_tema->theme();
}

void PanoramicaGrafico::setAltezza(double altezza)
{
    m_altezza = altezza;
    setFixedHeight(int(std::ceil(altezza)));
}

void PanoramicaGrafico::avviaMovimento()
{
    m_movimento->stop();
    const auto durata = VelMovimento::per(this, kMovimento);
    if (durata.count() == 0) {
        m_avanzamento = 1.0;
        update();
        return;
    }
    m_avanzamento = 0.0;
    m_movimento->setDuration(int(durata.count()));
    m_movimento->start();
}

QSize PanoramicaGrafico::sizeHint() const
{
    return {320, int(std::ceil(m_altezza))};
}

QSize PanoramicaGrafico::minimumSizeHint() const
{
    return {kAsseValori + 40, int(std::ceil(m_altezza))};
}

QRectF PanoramicaGrafico::areaDati() const
{
    return QRectF(0, 0, std::max(1.0, width() - double(kAsseValori)), std::max(1.0, m_altezza - kAsseDate));
}

double PanoramicaGrafico::yDi(double valore) const
{
    const QRectF area = areaDati();
    const double span = m_scala.massimo - m_scala.minimo;
    // A flat scale (every value the same) draws on the baseline rather than dividing by zero.
    const double f = span > 0 ? (valore - m_scala.minimo) / span : 0.0;
    return area.bottom() - f * area.height();
}

int PanoramicaGrafico::indiceVicinoA(double x) const
{
    const int n = numeroDate();
    if (n <= 0)
        return -1;
    int migliore = 0;
    for (int i = 1; i < n; ++i) {
        if (std::abs(xDi(i) - x) < std::abs(xDi(migliore) - x))
            migliore = i;
    }
    return migliore;
}

void PanoramicaGrafico::selezionaVicinoA(double x)
{
    const int indice = indiceVicinoA(x);
    const std::optional<int> nuova = indice >= 0 ? std::optional<int>(indice) : std::nullopt;
    if (nuova != m_selezione) {
        m_selezione = nuova;
        update();
    }
}

void PanoramicaGrafico::togliSelezione()
{
    if (m_selezione) {
        m_selezione.reset();
        update();
    }
}

QStringList PanoramicaGrafico::testoFumetto() const
{
    QStringList righe;
    if (m_selezione) {
        for (const RigaFumetto& riga : righeFumetto(*m_selezione))
            righe << riga.testo;
    }
    return righe;
}

void PanoramicaGrafico::mouseMoveEvent(QMouseEvent* event)
{
    selezionaVicinoA(event->position().x());
}

void PanoramicaGrafico::mousePressEvent(QMouseEvent* event)
{
    selezionaVicinoA(event->position().x());
}

void PanoramicaGrafico::leaveEvent(QEvent*)
{
    togliSelezione();
}

void PanoramicaGrafico::disegnaCornice(QPainter& painter, const PanoramicaFormato& formatoAsse,
                                       const std::vector<PanoramicaEtichettaAsse>& etichetteDate) const
{
    const VelThemeData& dati = tema()->data();
    const QRectF area = areaDati();
    painter.save();
    for (const PanoramicaLineaGriglia& linea : panoramicaRighe(dati, m_scala)) {
        QPen pen(QColor::fromRgba(linea.colore), linea.spessore);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        const double y = yDi(linea.valore);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    const QFont font = tema()->font(13);
    const QFontMetricsF metriche(font);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(velTextSecondary(dati)));
    const double altezzaTesto = metriche.height();
    for (const PanoramicaEtichettaAsse& etichetta : panoramicaAsse(m_scala, formatoAsse)) {
        const double y = std::clamp(yDi(etichetta.posizione) - altezzaTesto / 2, kMargineAsse,
                                    std::max(kMargineAsse, area.bottom() - kMargineAsse - altezzaTesto));
        painter.drawText(QRectF(area.right() + kDistanzaEtichetta, y, kAsseValori, altezzaTesto),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, etichetta.testo);
    }
    for (const PanoramicaEtichettaAsse& etichetta : etichetteDate) {
        const double larghezza = metriche.horizontalAdvance(etichetta.testo);
        const double x = std::clamp(xDi(etichetta.posizione) - larghezza / 2, 0.0, std::max(0.0, width() - larghezza));
        painter.drawText(QRectF(x, area.bottom() + kDistanzaEtichetta, larghezza + 1, altezzaTesto),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, etichetta.testo);
    }
    painter.restore();
}

void PanoramicaGrafico::disegnaFumetto(QPainter& painter, int indice) const
{
    const std::vector<RigaFumetto> righe = righeFumetto(indice);
    if (righe.empty())
        return;
    const VelThemeData& dati = tema()->data();
    const double maxTesto = kLarghezzaFumetto - 2 * kPaddingX;
    const Qt::Alignment allineamento = fumettoCentrato() ? Qt::AlignHCenter : Qt::AlignLeft;
    struct Blocco {
        QFont font;
        QRectF box;
        QRgb colore;
        QString testo;
    };
    std::vector<Blocco> blocchi;
    double larghezza = 0;
    double altezza = 0;
    for (const RigaFumetto& riga : righe) {
        const QFont font = riga.forte ? tema()->font(fumettoCentrato() ? 13 : 17, QFont::DemiBold) : tema()->font(13);
        const QRectF box = QFontMetricsF(font).boundingRect(QRectF(0, 0, maxTesto, 10000), Qt::TextWordWrap | allineamento, riga.testo);
        larghezza = std::max(larghezza, box.width());
        blocchi.push_back({font, QRectF(0, altezza, box.width(), box.height()),
                           riga.forte ? velSurface(dati) : withOpacity(velSurface(dati), 0.7), riga.testo});
        altezza += box.height();
    }
    larghezza = std::min(maxTesto, std::ceil(larghezza));
    const QSizeF dimensione(larghezza + 2 * kPaddingX, altezza + 2 * kPaddingY);
    const QPointF punto = puntoFumetto(indice);
    QRectF box(punto.x() - dimensione.width() / 2, punto.y() - kSopraPunto - dimensione.height(), dimensione.width(),
               dimensione.height());
    box.moveLeft(std::clamp(box.left(), 0.0, std::max(0.0, width() - box.width())));
    box.moveTop(std::clamp(box.top(), 0.0, std::max(0.0, height() - box.height())));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(velTextPrimary(dati)));
    painter.drawRoundedRect(box, 10, 10);
    for (const Blocco& blocco : blocchi) {
        painter.setFont(blocco.font);
        painter.setPen(QColor::fromRgba(blocco.colore));
        const QRectF riga(box.left() + kPaddingX, box.top() + kPaddingY + blocco.box.top(), larghezza, blocco.box.height());
        painter.drawText(riga, Qt::TextWordWrap | allineamento, blocco.testo);
    }
    painter.restore();
}

} // namespace vl::overview

#include "moc_panoramica_grafico.cpp"
