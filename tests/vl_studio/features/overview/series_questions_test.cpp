#include "vl_studio/features/overview/providers/overview_series.h"

#include <gtest/gtest.h>

namespace series_questions_test {

namespace {

using vl::overview::PanoramicaMisura;

vl::overview::PanoramicaSerie conValori(const QList<double>& valori, std::optional<QList<double>> prima = std::nullopt)
{
    vl::overview::PanoramicaSerie serie;
    for (qsizetype i = 0; i < valori.size(); ++i)
        serie.giorni.append(QDate(2026, 3, 1).addDays(i));
    serie.perMisura[PanoramicaMisura::messaggi] = valori;
    if (prima)
        serie.prima = vl::overview::ValoriPerMisura{{PanoramicaMisura::messaggi, *prima}};
    return serie;
}

TEST(SeriesQuestions, PeakIsTheEarliestBestDayAboveZero)
{
    struct Case {
        QList<double> valori;
        std::optional<int> giorno;
        double valore;
    };
    const Case cases[] = {
        {{0, 5, 5, 2}, 1, 5},
        {{0, 0}, std::nullopt, 0},
        {{-3, -1}, std::nullopt, 0},
        {{}, std::nullopt, 0},
        {{1, 2, 9}, 2, 9},
    };
    for (const Case& c : cases) {
        const auto picco = conValori(c.valori).picco(PanoramicaMisura::messaggi);
        ASSERT_EQ(picco.has_value(), c.giorno.has_value()) << c.valori.size();
        if (picco) {
            EXPECT_EQ(picco->first, QDate(2026, 3, 1).addDays(*c.giorno));
            EXPECT_EQ(picco->second, c.valore);
        }
    }
    EXPECT_FALSE(conValori({1, 2}).picco(PanoramicaMisura::incassi).has_value()) << "a measure the series lacks";
}

TEST(SeriesQuestions, ChangeAgainstThePeriodBefore)
{
    struct Case {
        QList<double> ora;
        std::optional<QList<double>> prima;
        std::optional<double> variazione;
    };
    const Case cases[] = {
        {{100, 50}, QList<double>{60, 40}, 0.5},
        {{0, 0}, QList<double>{60, 40}, -1.0},
        {{5, 5}, QList<double>{0, 0}, std::nullopt},
        {{5, 5}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const vl::overview::PanoramicaSerie serie = conValori(c.ora, c.prima);
        EXPECT_EQ(serie.variazione(PanoramicaMisura::messaggi), c.variazione);
    }
    EXPECT_EQ(conValori({1}, QList<double>{4}).totalePrima(PanoramicaMisura::messaggi), 4);
    EXPECT_FALSE(conValori({1}, QList<double>{4}).totalePrima(PanoramicaMisura::costoAi).has_value());
}

TEST(SeriesQuestions, DaysAskedForCoverThePeriodBefore)
{
    const std::pair<int, int> cases[] = {{7, 14}, {30, 60}, {90, 180}, {183, 366}, {365, 366}, {1, 2}, {0, 1}, {-4, 1}};
    for (const auto& [chart, asked] : cases)
        EXPECT_EQ(vl::overview::giorniConPrima(chart), asked) << chart;
}

TEST(SeriesQuestions, LongSeriesAreGroupedIntoWeeksFromTheEnd)
{
    const auto sequenza = [](int n, double from = 1) {
        QList<double> valori;
        for (int i = 0; i < n; ++i)
            valori.append(from + i);
        return valori;
    };
    const auto date = [](int n) {
        QList<QDate> giorni;
        for (int i = 0; i < n; ++i)
            giorni.append(QDate(2026, 1, 1).addDays(i));
        return giorni;
    };

    const vl::overview::DatiGrafico daily = vl::overview::raggruppaPerGrafico(date(21), sequenza(21), sequenza(21, 100));
    EXPECT_EQ(daily.valori, sequenza(21)) << "21 days stay daily";
    EXPECT_EQ(daily.prima, sequenza(21, 100));

    // 22 values 1..22: the first is dropped, weeks 2..8, 9..15, 16..22.
    const vl::overview::DatiGrafico weeks = vl::overview::raggruppaPerGrafico(date(22), sequenza(22), sequenza(21));
    EXPECT_EQ(weeks.valori, (QList<double>{35, 84, 133}));
    EXPECT_EQ(weeks.giorni, (QList<QDate>{QDate(2026, 1, 8), QDate(2026, 1, 15), QDate(2026, 1, 22)}))
        << "each week is labelled with its last day";
    EXPECT_FALSE(weeks.prima.has_value()) << "a previous period of another length is dropped";

    const vl::overview::DatiGrafico month = vl::overview::raggruppaPerGrafico(date(30), QList<double>(30, 1.0), QList<double>(30, 2.0));
    EXPECT_EQ(month.valori, (QList<double>{7, 7, 7, 7}));
    EXPECT_EQ(month.prima, (QList<double>{14, 14, 14, 14}));
    EXPECT_EQ(month.giorni.last(), QDate(2026, 1, 30));
}

} // namespace

} // namespace series_questions_test
