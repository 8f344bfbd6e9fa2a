#pragma once
// The vertical scale every dashboard chart shares: "nice" steps (1, 2, 5 times a power of ten),
// a lowered baseline for series that stay high, the grid lines, the value labels on the right
// and the date labels at the bottom (first, middle, last). Pure calculations, painted by the
// charts with the theme's colours.

#include "vel_kit/theme/vel_theme_data.h"

#include <QDateTime>
#include <QPainterPath>
#include <QPointF>
#include <QRgb>
#include <QString>

#include <functional>
#include <vector>

namespace vl::overview {

// One series of a chart with its display name.
struct PanoramicaSerieNominata {
    QString nome{};
    std::vector<double> valori{};
};

struct PanoramicaScala {
    double massimo = 1.0;
    double minimo = 0.0;
    double passo = 0.5;
};

// One horizontal grid line: its value, width and colour (opacity included).
struct PanoramicaLineaGriglia {
    double valore = 0;
    double spessore = 0;
    QRgb colore = 0;
};

// A label of an axis: where it goes (a value, or a date index) and its text.
struct PanoramicaEtichettaAsse {
    double posizione = 0;
    QString testo{};
};

using PanoramicaFormato = std::function<QString(double)>;
using PanoramicaFormatoData = std::function<QString(const QDateTime&)>;

// The nice step for a positive x: the first of 1, 2, 5, 10 times a power of ten not below x.
double panoramicaTondo(double x);
// The scale for every value a chart plots; values that are not numbers are skipped.
PanoramicaScala panoramicaScala(const std::vector<double>& valori);
// A line at every step from the bottom while below the top; the baseline stronger.
std::vector<PanoramicaLineaGriglia> panoramicaRighe(const VelThemeData& tema, const PanoramicaScala& scala);
// Labels at the grid values above 0 and up to the top.
std::vector<PanoramicaEtichettaAsse> panoramicaAsse(const PanoramicaScala& scala, const PanoramicaFormato& formato);
// Labels of the first, middle and last date (index as position).
std::vector<PanoramicaEtichettaAsse> panoramicaDate(const std::vector<QDateTime>& date, const PanoramicaFormatoData& formato);

// A smooth path through the points (x ascending): cubic segments whose tangents are
// `smussatura` times the neighbours' span, flattened at peaks and valleys and kept within
// each segment's vertical range, so the curve never overshoots a point.
QPainterPath panoramicaPercorso(const std::vector<QPointF>& punti, double smussatura);

} // namespace vl::overview
