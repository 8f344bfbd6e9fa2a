#include "vl_studio/features/overview/providers/overview_series.h"

#include <gtest/gtest.h>

namespace series_build_test {

namespace {

using Json = nlohmann::ordered_json;
using vl::overview::PanoramicaMisura;

// One token row a day for `count` days ending on `last`, conversations = 1, 2, 3 ... oldest first.
Json giorni(QDate last, int count, int skipIndex = -1)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        if (i == skipIndex)
            continue;
        const QDate day = last.addDays(i - (count - 1));
        rows.push_back({{"date", day.toString(Qt::ISODate).toStdString()},
                        {"conversations", i + 1},
                        {"bookings", "2"},
                        {"billed_cents", 150},
                        {"cost_usd", 0.5}});
    }
    return rows;
}

const QDate k10Marzo(2026, 3, 10);

TEST(SeriesBuild, TheDaysEndOnTheNewestRowAndThePeriodBeforeIsCompared)
{
    const vl::overview::PanoramicaSerie serie = vl::overview::costruisciPanoramicaSerie(7, std::nullopt, giorni(k10Marzo, 14));
    ASSERT_EQ(serie.giorni.size(), 7);
    EXPECT_EQ(serie.giorni.first(), QDate(2026, 3, 4));
    EXPECT_EQ(serie.giorni.last(), k10Marzo);
    // Conversations 8..14 now against 1..7 before.
    EXPECT_EQ(serie.totale(PanoramicaMisura::messaggi), 77);
    EXPECT_EQ(serie.totalePrima(PanoramicaMisura::messaggi), 28);
    EXPECT_DOUBLE_EQ(*serie.variazione(PanoramicaMisura::messaggi), (77.0 - 28.0) / 28.0);
    EXPECT_EQ(serie.valori(PanoramicaMisura::appuntamenti), QList<double>(7, 2.0)) << "numbers sent as text count";
    EXPECT_DOUBLE_EQ(serie.totale(PanoramicaMisura::costoAi), 7 * 1.5) << "billed cents become euros";
    EXPECT_DOUBLE_EQ(serie.costoAiDollari, 3.5);
    EXPECT_DOUBLE_EQ(serie.media(PanoramicaMisura::messaggi), 11);
    EXPECT_FALSE(serie.incassiPresenti);
}

TEST(SeriesBuild, AMissingDayBeforeDropsTheComparison)
{
    // Index 3 is 28 February, inside the period before.
    const vl::overview::PanoramicaSerie serie = vl::overview::costruisciPanoramicaSerie(7, std::nullopt, giorni(k10Marzo, 14, 3));
    EXPECT_FALSE(serie.prima.has_value());
    EXPECT_FALSE(serie.variazione(PanoramicaMisura::messaggi).has_value());
    EXPECT_EQ(serie.totale(PanoramicaMisura::messaggi), 77) << "the chart's own days are all there";
}

TEST(SeriesBuild, DaysWithoutRowsCountZeroAndTheEndIsTheNewestRow)
{
    const QDate threeDaysAgo = QDate::currentDate().addDays(-3);
    const Json rows = {{{"date", threeDaysAgo.toString(Qt::ISODate).toStdString() + "T09:30:00Z"}, {"conversations", 4}}};
    const vl::overview::PanoramicaSerie serie = vl::overview::costruisciPanoramicaSerie(3, Json::array(), rows);
    EXPECT_EQ(serie.giorni, (QList<QDate>{threeDaysAgo.addDays(-2), threeDaysAgo.addDays(-1), threeDaysAgo}));
    EXPECT_EQ(serie.valori(PanoramicaMisura::messaggi), (QList<double>{0, 0, 4}));
    EXPECT_TRUE(serie.incassiPresenti);
}

TEST(SeriesBuild, RowsWithoutAUsableDateGiveTheEmptySeries)
{
    const Json cases[] = {
        Json::array(),
        Json{{{"date", "2026-03"}, {"conversations", 3}}, {{"conversations", 2}}, {{"date", nullptr}}, 5, "text"},
        Json::object(),
    };
    for (const Json& rows : cases) {
        const vl::overview::PanoramicaSerie serie = vl::overview::costruisciPanoramicaSerie(7, std::nullopt, rows);
        EXPECT_EQ(serie, vl::overview::PanoramicaSerie::vuota()) << rows.dump();
        EXPECT_EQ(serie.totale(PanoramicaMisura::messaggi), 0);
        EXPECT_EQ(serie.media(PanoramicaMisura::messaggi), 0);
        EXPECT_FALSE(serie.picco(PanoramicaMisura::messaggi).has_value());
    }
}

TEST(SeriesBuild, RevenueIsReadByDayAndMonthlyBucketsAreSkipped)
{
    const Json revenue = {
        {{"bucket", "2026-03-09"}, {"revenue", 200}, {"costs", "40"}},
        {{"month", "2026-03-10T00:00:00Z"}, {"revenue", 300}, {"costs", 60}},
        {{"bucket", "2026-03"}, {"revenue", 5000}, {"costs", 900}},
        {{"bucket", "2026-02-01"}, {"revenue", 999}, {"costs", 999}}, // outside the days
        "not a row",
    };
    const vl::overview::PanoramicaSerie serie = vl::overview::costruisciPanoramicaSerie(2, revenue, giorni(k10Marzo, 2));
    EXPECT_EQ(serie.valori(PanoramicaMisura::incassi), (QList<double>{200, 300}));
    EXPECT_DOUBLE_EQ(serie.costi, 100);

    const Json monthly = {{{"month", "2026-02"}, {"revenue", 5000}}, {{"bucket", "2026-03"}, {"revenue", 100}}};
    const vl::overview::PanoramicaSerie onlyMonths = vl::overview::costruisciPanoramicaSerie(2, monthly, giorni(k10Marzo, 2));
    EXPECT_FALSE(onlyMonths.incassiPresenti) << "whole months give no daily revenue: unavailable, not 0";
    const vl::overview::PanoramicaSerie none = vl::overview::costruisciPanoramicaSerie(2, Json::array(), giorni(k10Marzo, 2));
    EXPECT_TRUE(none.incassiPresenti) << "an empty list is a period without revenue";
    EXPECT_EQ(none.valori(PanoramicaMisura::incassi), (QList<double>{0, 0}));
}

TEST(SeriesBuild, AiCostSourcesMergeTheUnbilledPartAndDropEmptySources)
{
    Json rows = giorni(k10Marzo, 1);
    rows[0]["cost_by_source"] = {{"whatsapp", 0.5}, {"whatsapp_non_addebitato", 1.5}, {"instagram", 0}};
    const vl::overview::PanoramicaSerie one = vl::overview::costruisciPanoramicaSerie(1, std::nullopt, rows);
    ASSERT_EQ(one.fontiCostoAi.size(), 1);
    EXPECT_EQ(one.fontiCostoAi[0].first, QStringLiteral("whatsapp"));
    EXPECT_DOUBLE_EQ(one.fontiCostoAi[0].second, 1.0);

    rows[0]["cost_by_source"] = {{"instagram", 1}, {"whatsapp", "3"}};
    const vl::overview::PanoramicaSerie two = vl::overview::costruisciPanoramicaSerie(1, std::nullopt, rows);
    ASSERT_EQ(two.fontiCostoAi.size(), 2);
    EXPECT_EQ(two.fontiCostoAi[0], qMakePair(QStringLiteral("whatsapp"), 0.75)) << "largest share first";
    EXPECT_EQ(two.fontiCostoAi[1], qMakePair(QStringLiteral("instagram"), 0.25));
}

TEST(SeriesBuild, TheLastRowOfADayWins)
{
    const Json rows = {{{"date", "2026-03-10"}, {"conversations", 1}},
                       {{"date", "2026-03-09"}, {"conversations", 7}},
                       {{"date", "2026-03-10T12:00:00"}, {"conversations", 5}}};
    const vl::overview::PanoramicaSerie serie = vl::overview::costruisciPanoramicaSerie(2, std::nullopt, rows);
    EXPECT_EQ(serie.valori(PanoramicaMisura::messaggi), (QList<double>{7, 5}));
}

} // namespace

} // namespace series_build_test
