#include "vl_studio/features/overview/widgets/charts/panoramica_scala.h"

#include "vel_kit/theme/vel_colors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vl::overview {

double panoramicaTondo(double x)
{
    double b = 1;
    while (10 * b <= x && std::isfinite(10 * b))
        b *= 10;
    while (x < b && b > 1e-6)
        b /= 10;
    for (double fattore : {1.0, 2.0, 5.0}) {
        if (fattore * b >= x)
            return fattore * b;
    }
    return 10 * b;
}

PanoramicaScala panoramicaScala(const std::vector<double>& valori)
{
    double top = 0;
    double bottom = std::numeric_limits<double>::infinity();
    bool interi = true;
    for (double v : valori) {
        if (std::isnan(v)) {
            interi = false;
            continue;
        }
        top = std::max(top, v);
        bottom = std::min(bottom, v);
        if (v != std::round(v))
            interi = false;
    }
    if (top <= 0)
        return {};
    double m = bottom;
    if (m > 0.55 * top)
        m = m - (top - m) * 0.6;
    else
        m = 0;
    PanoramicaScala scala;
    scala.passo = panoramicaTondo((top - m) / 4);
    if (interi && scala.passo < 1)
        scala.passo = 1;
    scala.minimo = std::max(0.0, std::floor(m / scala.passo) * scala.passo);
    scala.massimo = top + (top - scala.minimo) * 0.08;
    return scala;
}

std::vector<PanoramicaLineaGriglia> panoramicaRighe(const VelThemeData& tema, const PanoramicaScala& scala)
{
    std::vector<PanoramicaLineaGriglia> righe;
    if (!(scala.passo > 0))
        return righe;
    const QRgb bordo = velBorder(tema);
    for (int k = 0;; ++k) {
        const double v = scala.minimo + k * scala.passo;
        if (!(v < scala.massimo))
            break;
        righe.push_back(k == 0 ? PanoramicaLineaGriglia{v, 0.8, bordo} : PanoramicaLineaGriglia{v, 0.6, withOpacity(bordo, 0.7)});
    }
    return righe;
}

std::vector<PanoramicaEtichettaAsse> panoramicaAsse(const PanoramicaScala& scala, const PanoramicaFormato& formato)
{
    std::vector<PanoramicaEtichettaAsse> etichette;
    if (!(scala.passo > 0))
        return etichette;
    // Candidates every step from the bottom, and the top itself.
    std::vector<double> candidati;
    for (int k = 0; scala.minimo + k * scala.passo <= scala.massimo; ++k)
        candidati.push_back(scala.minimo + k * scala.passo);
    candidati.push_back(scala.massimo);
    for (double v : candidati) {
        const double f = (v - scala.minimo) / scala.passo;
        if (std::abs(f - std::round(f)) >= 1e-6 || v <= 0 || v > scala.massimo)
            continue;
        if (!etichette.empty() && etichette.back().posizione == v)
            continue;
        etichette.push_back({v, formato ? formato(v) : QString::number(v)});
    }
    return etichette;
}

std::vector<PanoramicaEtichettaAsse> panoramicaDate(const std::vector<QDateTime>& date, const PanoramicaFormatoData& formato)
{
    std::vector<PanoramicaEtichettaAsse> etichette;
    const int n = int(date.size());
    if (n == 0)
        return etichette;
    for (int i : {0, (n - 1) / 2, n - 1}) {
        if (!etichette.empty() && etichette.back().posizione == i)
            continue;
        etichette.push_back({double(i), formato ? formato(date[std::size_t(i)]) : date[std::size_t(i)].toString()});
    }
    return etichette;
}

QPainterPath panoramicaPercorso(const std::vector<QPointF>& punti, double smussatura)
{
    QPainterPath path;
    if (punti.empty())
        return path;
    path.moveTo(punti.front());
    const std::size_t n = punti.size();
    // The tangent at each point: the neighbours' span, flat at a turn so no bump passes it.
    std::vector<QPointF> tangenti(n);
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF prima = punti[i == 0 ? 0 : i - 1];
        const QPointF dopo = punti[i + 1 < n ? i + 1 : n - 1];
        QPointF t = (dopo - prima) * smussatura / 2;
        const double salitaPrima = punti[i].y() - prima.y();
        const double salitaDopo = dopo.y() - punti[i].y();
        if (salitaPrima * salitaDopo <= 0)
            t.setY(0);
        tangenti[i] = t;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const QPointF& a = punti[i];
        const QPointF& b = punti[i + 1];
        const double basso = std::min(a.y(), b.y());
        const double alto = std::max(a.y(), b.y());
        QPointF c1 = a + tangenti[i];
        QPointF c2 = b - tangenti[i + 1];
        c1.setY(std::clamp(c1.y(), basso, alto));
        c2.setY(std::clamp(c2.y(), basso, alto));
        path.cubicTo(c1, c2, b);
    }
    return path;
}

} // namespace vl::overview
