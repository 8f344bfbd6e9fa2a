#include "vl_studio/features/overview/widgets/charts/panoramica_barre.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"

#include <QPainter>

#include <algorithm>

namespace vl::overview {

namespace {

constexpr double kTraBarre = 2;
constexpr double kRaggio = 2;

} // namespace

PanoramicaBarre::PanoramicaBarre(PanoramicaBarreDati dati, QWidget* parent)
    : PanoramicaGrafico(dati.altezza, parent)
{
    setDati(std::move(dati));
}

void PanoramicaBarre::setDati(PanoramicaBarreDati dati)
{
    m_da = m_dati.serie;
    m_dati = std::move(dati);
    setAltezza(m_dati.altezza);
    std::vector<double> valori{0.0};
    const std::vector<double> altezze = altezzeBarre();
    valori.insert(valori.end(), altezze.begin(), altezze.end());
    PanoramicaScala s = panoramicaScala(valori);
    s.minimo = 0; // bars always stand on zero
    setScala(s);
    if (selezione() && *selezione() >= int(m_dati.date.size()))
        togliSelezione();
    avviaMovimento();
}

double PanoramicaBarre::valore(std::size_t serie, std::size_t indice) const
{
    const auto& valori = m_dati.serie[serie].valori;
    return indice < valori.size() ? valori[indice] : 0.0;
}

double PanoramicaBarre::larghezzaBarra(int date, int barrePerData)
{
    return (date <= 14 ? 14.0 : 6.0) / std::max(1, barrePerData);
}

std::vector<double> PanoramicaBarre::altezzeBarre() const
{
    std::vector<double> altezze;
    for (std::size_t i = 0; i < m_dati.date.size(); ++i) {
        double h = 0;
        for (std::size_t s = 0; s < m_dati.serie.size(); ++s)
            h = m_dati.impilate ? h + valore(s, i) : std::max(h, valore(s, i));
        altezze.push_back(h);
    }
    return altezze;
}

double PanoramicaBarre::xDi(double indice) const
{
    const QRectF area = areaDati();
    const int n = std::max(1, int(m_dati.date.size()));
    return area.left() + (indice + 0.5) * area.width() / n;
}

std::vector<PanoramicaPezzoBarra> PanoramicaBarre::pezzi() const
{
    return pezziA(1.0);
}

std::vector<PanoramicaPezzoBarra> PanoramicaBarre::pezziA(double t) const
{
    std::vector<PanoramicaPezzoBarra> pezzi;
    const int n = int(m_dati.date.size());
    const int serie = int(m_dati.serie.size());
    if (n == 0 || serie == 0)
        return pezzi;
    const int k = m_dati.impilate ? 1 : serie;
    const double larghezza = larghezzaBarra(n, k);
    const double gruppo = k * larghezza + (k - 1) * kTraBarre;
    const auto mostrato = [&](int s, int i) {
        const double a = valore(std::size_t(s), std::size_t(i));
        double da = 0;
        if (std::size_t(s) < m_da.size() && m_da[std::size_t(s)].valori.size() == m_dati.serie[std::size_t(s)].valori.size())
            da = m_da[std::size_t(s)].valori[std::size_t(i)];
        return da + (a - da) * t;
    };
    for (int i = 0; i < n; ++i) {
        const double sinistra = xDi(i) - gruppo / 2;
        double somma = 0;
        for (int s = 0; s < serie; ++s) {
            const double v = std::max(0.0, mostrato(s, i));
            if (m_dati.impilate) {
                const double basso = yDi(somma);
                const double alto = yDi(somma + v);
                pezzi.push_back({QRectF(sinistra, alto, larghezza, basso - alto), s == 0, s == serie - 1});
                somma += v;
            } else {
                const double x = sinistra + s * (larghezza + kTraBarre);
                const double alto = yDi(v);
                pezzi.push_back({QRectF(x, alto, larghezza, yDi(0) - alto), s == 0, true});
            }
        }
    }
    return pezzi;
}

void PanoramicaBarre::paintEvent(QPaintEvent*)
{
    const VelThemeData& tema = this->tema()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    disegnaCornice(painter, m_dati.formato, panoramicaDate(m_dati.date, m_dati.data));
    const QRgb accento = velAccent(tema);
    painter.setPen(Qt::NoPen);
    painter.save();
    painter.setClipRect(areaDati());
    const std::vector<PanoramicaPezzoBarra> tutti = pezziA(avanzamento());
    for (std::size_t p = 0; p < tutti.size(); ++p) {
        const QRectF& r = tutti[p].rett;
        if (r.height() <= 0)
            continue;
        const QColor colore = QColor::fromRgba(tutti[p].primaSerie ? accento : withOpacity(accento, 0.4));
        if (!tutti[p].cima) {
            painter.fillRect(r, colore);
            continue;
        }
        // Top corners round, bottom square: a rounded rectangle with its lower part squared off.
        const double raggio = std::min(kRaggio, std::min(r.width(), r.height()) / 2);
        QPainterPath forma;
        forma.addRoundedRect(r, raggio, raggio);
        QPainterPath base;
        base.addRect(r.adjusted(0, raggio, 0, 0));
        painter.fillPath(forma.united(base), colore);
    }
    painter.restore();
    if (const std::optional<int> scelta = selezione())
        disegnaFumetto(painter, *scelta);
}

std::vector<PanoramicaGrafico::RigaFumetto> PanoramicaBarre::righeFumetto(int indice) const
{
    if (indice < 0 || indice >= int(m_dati.date.size()))
        return {};
    std::vector<RigaFumetto> righe;
    const QDateTime& giorno = m_dati.date[std::size_t(indice)];
    righe.push_back({m_dati.data ? m_dati.data(giorno) : giorno.toString(), false});
    for (std::size_t s = 0; s < m_dati.serie.size(); ++s) {
        const double v = valore(s, std::size_t(indice));
        righe.push_back({m_dati.serie[s].nome + QLatin1Char(' ') + (m_dati.formato ? m_dati.formato(v) : QString::number(v)), true});
    }
    return righe;
}

QPointF PanoramicaBarre::puntoFumetto(int indice) const
{
    const std::vector<double> altezze = altezzeBarre();
    const double h = std::size_t(indice) < altezze.size() ? altezze[std::size_t(indice)] : 0.0;
    return {xDi(indice), yDi(h)};
}

} // namespace vl::overview

#include "moc_panoramica_barre.cpp"
