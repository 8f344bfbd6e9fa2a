#include "vl_studio/features/overview/widgets/charts/panoramica_curva.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace vl::overview {

namespace {

constexpr double kSmussatura = 0.28;

std::vector<double> interpola(const std::vector<double>& da, const std::vector<double>& a, double t)
{
    if (da.size() != a.size())
        return a;
    std::vector<double> out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        out[i] = da[i] + (a[i] - da[i]) * t;
    return out;
}

} // namespace

PanoramicaCurva::PanoramicaCurva(PanoramicaCurvaDati dati, QWidget* parent)
    : PanoramicaGrafico(dati.altezza, parent)
    , m_dati(std::move(dati))
{
    prepara();
    // Until the first frame every point sits on the baseline.
    m_a = lineeBersaglio();
    for (auto& linea : m_a)
        std::fill(linea.begin(), linea.end(), scala().minimo);
    m_da = m_a;
}

void PanoramicaCurva::setDati(PanoramicaCurvaDati dati)
{
    const Linee mostrate = lineeDisegnate();
    m_dati = std::move(dati);
    setAltezza(m_dati.altezza);
    prepara();
    if (!m_primoFrame) {
        m_a = lineeBersaglio();
        for (auto& linea : m_a)
            std::fill(linea.begin(), linea.end(), scala().minimo);
        m_da = m_a;
        update();
        return;
    }
    m_da = mostrate;
    m_a = lineeBersaglio();
    avviaMovimento();
}

void PanoramicaCurva::prepara()
{
    const std::size_t n = m_dati.valori.size();
    m_prima.reset();
    if (m_dati.prima && m_dati.prima->size() == n)
        m_prima = m_dati.prima;
    m_altre.clear();
    for (const PanoramicaSerieNominata& serie : m_dati.altre) {
        if (serie.valori.size() == n)
            m_altre.push_back(serie);
    }
    std::vector<double> tutti = m_dati.valori;
    if (m_prima)
        tutti.insert(tutti.end(), m_prima->begin(), m_prima->end());
    for (const PanoramicaSerieNominata& serie : m_altre)
        tutti.insert(tutti.end(), serie.valori.begin(), serie.valori.end());
    setScala(panoramicaScala(tutti));
    if (selezione() && *selezione() >= int(n))
        togliSelezione();
}

PanoramicaCurva::Linee PanoramicaCurva::lineeBersaglio() const
{
    Linee linee{m_dati.valori};
    if (m_prima)
        linee.push_back(*m_prima);
    for (const PanoramicaSerieNominata& serie : m_altre)
        linee.push_back(serie.valori);
    return linee;
}

PanoramicaCurva::Linee PanoramicaCurva::lineeDisegnate() const
{
    Linee linee = m_a;
    for (std::size_t k = 0; k < linee.size(); ++k) {
        if (k < m_da.size())
            linee[k] = interpola(m_da[k], m_a[k], avanzamento());
    }
    return linee;
}

std::vector<double> PanoramicaCurva::valoriDisegnati() const
{
    const Linee linee = lineeDisegnate();
    return linee.empty() ? std::vector<double>{} : linee.front();
}

double PanoramicaCurva::xDi(double indice) const
{
    const QRectF area = areaDati();
    const double estensione = m_dati.valori.size() <= 1 ? 1.0 : double(m_dati.valori.size() - 1);
    return area.left() + indice / estensione * area.width();
}

void PanoramicaCurva::paintEvent(QPaintEvent*)
{
    const VelThemeData& tema = this->tema()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    disegnaCornice(painter, m_dati.formatoAsse ? m_dati.formatoAsse : m_dati.formato, panoramicaDate(m_dati.date, m_dati.data));

    const QRectF area = areaDati();
    const Linee linee = lineeDisegnate();
    const QRgb accento = velAccent(tema);
    const auto percorso = [&](const std::vector<double>& valori) {
        std::vector<QPointF> punti;
        for (std::size_t i = 0; i < valori.size(); ++i)
            punti.emplace_back(xDi(double(i)), yDi(valori[i]));
        return panoramicaPercorso(punti, kSmussatura);
    };
    painter.save();
    painter.setClipRect(area.adjusted(0, -2, 0, 0));
    if (!linee.empty() && !linee.front().empty()) {
        const QPainterPath principale = percorso(linee.front());
        QPainterPath superficie = principale;
        superficie.lineTo(xDi(double(linee.front().size() - 1)), area.bottom());
        superficie.lineTo(xDi(0), area.bottom());
        superficie.closeSubpath();
        QLinearGradient sfumatura(area.topLeft(), area.bottomLeft());
        sfumatura.setColorAt(0, QColor::fromRgba(withOpacity(accento, 0.12)));
        sfumatura.setColorAt(1, QColor::fromRgba(withOpacity(accento, 0.0)));
        painter.fillPath(superficie, sfumatura);
        QPen pen(QColor::fromRgba(accento), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.strokePath(principale, pen);
    }
    std::size_t k = 1;
    if (m_prima && k < linee.size()) {
        QPen pen(QColor::fromRgba(withOpacity(velTextSecondary(tema), 0.45)), 1.4, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
        // Qt measures dashes in pen widths: 3 on and 4 off in pixels.
        pen.setDashPattern({3 / 1.4, 4 / 1.4});
        painter.strokePath(percorso(linee[k]), pen);
        ++k;
    }
    for (; k < linee.size(); ++k) {
        QPen pen(QColor::fromRgba(withOpacity(accento, 0.4)), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.strokePath(percorso(linee[k]), pen);
    }
    painter.restore();

    if (const std::optional<int> scelta = selezione(); scelta && *scelta < int(m_dati.valori.size())) {
        const double x = xDi(*scelta);
        painter.setPen(QPen(QColor::fromRgba(withOpacity(velTextSecondary(tema), 0.35)), 1));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        for (std::size_t l = 0; l < linee.size(); ++l) {
            if (m_prima && l == 1)
                continue; // the dashed line gets no dot
            const QRgb colore = l == 0 ? accento : withOpacity(accento, 0.4);
            painter.setPen(QPen(QColor::fromRgba(colore), 2.2));
            painter.setBrush(QColor::fromRgba(velSurface(tema)));
            painter.drawEllipse(QPointF(x, yDi(linee[l][std::size_t(*scelta)])), 4, 4);
        }
        disegnaFumetto(painter, *scelta);
    }

    if (!m_primoFrame) {
        // The first frame is on screen: rise from the baseline on the next turn of the loop.
        QTimer::singleShot(0, this, [guard = QPointer<PanoramicaCurva>(this)] {
            if (!guard || guard->m_primoFrame || !guard->isVisible())
                return;
            guard->m_primoFrame = true;
            guard->m_da = guard->m_a;
            guard->m_a = guard->lineeBersaglio();
            guard->avviaMovimento();
        });
    }
}

std::vector<PanoramicaGrafico::RigaFumetto> PanoramicaCurva::righeFumetto(int indice) const
{
    const int n = int(m_dati.date.size());
    if (n == 0 || m_dati.valori.empty())
        return {};
    const int i = std::clamp(indice, 0, n - 1);
    if (std::size_t(i) >= m_dati.valori.size())
        return {};
    const auto data = [&](const QDateTime& quando) { return m_dati.data ? m_dati.data(quando) : quando.toString(); };
    const auto formato = [&](double v) { return m_dati.formato ? m_dati.formato(v) : QString::number(v); };
    const bool settimanale = n >= 2 && m_dati.date[0].date().daysTo(m_dati.date[1].date()) == 7;
    const QDateTime& giorno = m_dati.date[std::size_t(i)];
    std::vector<RigaFumetto> righe;
    righe.push_back({settimanale ? data(giorno.addDays(-6)) + QStringLiteral(" – ") + data(giorno) : data(giorno), false});
    QString principale = formato(m_dati.valori[std::size_t(i)]);
    if (m_dati.nome && !m_altre.empty())
        principale = *m_dati.nome + QLatin1Char(' ') + principale;
    righe.push_back({principale, true});
    for (const PanoramicaSerieNominata& serie : m_altre)
        righe.push_back({serie.nome + QLatin1Char(' ') + formato(serie.valori[std::size_t(i)]), false});
    if (m_prima) {
        const QString prima = formato((*m_prima)[std::size_t(i)]);
        righe.push_back({m_dati.etichettaPrima ? *m_dati.etichettaPrima + QLatin1Char(' ') + prima : prima, false});
    }
    return righe;
}

QPointF PanoramicaCurva::puntoFumetto(int indice) const
{
    const std::vector<double> valori = valoriDisegnati();
    const double y = std::size_t(indice) < valori.size() ? yDi(valori[std::size_t(indice)]) : areaDati().bottom();
    return {xDi(indice), y};
}

} // namespace vl::overview

#include "moc_panoramica_curva.cpp"
