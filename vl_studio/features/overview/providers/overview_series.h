#pragma once
// The overview's daily series: from the day rows of "/stats/tokens" and the revenue rows of
// "/finance/chart-data", one value a day for each measure over the chosen days, the same for
// the period just before when the rows cover it, and the AI cost by source. Pure calculations;
// other dashboards build their own series and read it through the same questions.
//
//   const vl::PanoramicaSerie serie = vl::costruisciPanoramicaSerie(7, revenueRows, tokenRows);
//   serie.totale(vl::PanoramicaMisura::messaggi);      // conversations over the 7 days
//   serie.variazione(vl::PanoramicaMisura::messaggi);  // 0.25 = a quarter more than the 7 before

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <utility>

namespace vl::overview {

enum class PanoramicaMisura {
    messaggi,     // conversations a day
    appuntamenti, // bookings a day
    incassi,      // revenue a day
    costoAi,      // AI cost billed to the studio a day, in euros
};

using ValoriPerMisura = std::map<PanoramicaMisura, QList<double>>;

struct PanoramicaSerie {
    // Oldest first, one entry a day.
    QList<QDate> giorni;
    // One value per entry of `giorni` for each measure.
    ValoriPerMisura perMisura;
    // The same number of days just before `giorni`; none unless every one of them has a row.
    std::optional<ValoriPerMisura> prima;
    // Source and share (0..1) of the AI provider cost, largest first; the shares add up to 1.
    QList<QPair<QString, double>> fontiCostoAi;
    double costoAiDollari = 0;
    // Whether revenue rows were given at all (an empty list counts).
    bool incassiPresenti = false;
    double costi = 0;

    // No days, no revenue, totals 0.
    static PanoramicaSerie vuota() { return {}; }

    QList<double> valori(PanoramicaMisura misura) const;
    double totale(PanoramicaMisura misura) const;
    double media(PanoramicaMisura misura) const;
    // The best day and its value; none when no day is above 0. The earliest day wins a tie.
    std::optional<std::pair<QDate, double>> picco(PanoramicaMisura misura) const;
    std::optional<double> totalePrima(PanoramicaMisura misura) const;
    // (total - previous) / previous; none without a previous total above 0.
    std::optional<double> variazione(PanoramicaMisura misura) const;

    bool operator==(const PanoramicaSerie&) const = default;
};

// `giorni` days (at least 1) ending on the newest day that has a token row, not on today.
// `revenueRows` none when revenue could not be read.
PanoramicaSerie costruisciPanoramicaSerie(int giorni, const std::optional<nlohmann::ordered_json>& revenueRows,
                                          const nlohmann::ordered_json& tokenRows);

// The days to ask the back end for so that the chart's days and the period before are there:
// twice the chart's days, within 1..366 (a year therefore has no comparison).
int giorniConPrima(int giorniGrafico);

struct DatiGrafico {
    QList<QDate> giorni;
    QList<double> valori;
    std::optional<QList<double>> prima;

    bool operator==(const DatiGrafico&) const = default;
};

// Up to 21 values stay daily; longer series become weekly sums counted back from the end, each
// labelled with its last day, the oldest leftover days dropped. `prima` is grouped alike when it
// has as many values, else dropped.
DatiGrafico raggruppaPerGrafico(const QList<QDate>& giorni, const QList<double>& valori,
                                const std::optional<QList<double>>& prima = std::nullopt);

} // namespace vl::overview
