#include "vl_studio/core/dash_data/finance_period_range.h"

#include <gtest/gtest.h>

namespace finance_period_range_test {

using Query = vl::ApiQuery;

QPair<QString, QString> voce(const char* chiave, const char* valore)
{
    return {QString::fromUtf8(chiave), QString::fromUtf8(valore)};
}

TEST(FinancePeriodRangeTest, QueryOfEachPeriodOnAGivenDay)
{
    const QDate oggi(2025, 3, 14);
    struct Caso {
        const char* periodo;
        Query attesa;
    };
    const Caso casi[] = {
        {"day", {voce("period", "day"), voce("from_date", "2025-03-14"), voce("to_date", "2025-03-14")}},
        {"month", {voce("period", "month"), voce("from_date", "2025-03-01"), voce("to_date", "2025-03-14")}},
        {"year", {voce("period", "year"), voce("from_date", "2025-01-01"), voce("to_date", "2025-03-14")}},
        // Everything: the period alone, no dates.
        {"all", {voce("period", "all")}},
        {"Month", {voce("period", "Month")}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.periodo);
        EXPECT_EQ(vl::financePeriodRange(QString::fromUtf8(caso.periodo), oggi).queryParams(), caso.attesa);
    }
}

TEST(FinancePeriodRangeTest, OnJanuaryFirstYearAndDayGiveTheSameDates)
{
    const QDate capodanno(2026, 1, 1);
    const vl::FinancePeriodRange anno = vl::financePeriodRange(QStringLiteral("year"), capodanno);
    const vl::FinancePeriodRange giorno = vl::financePeriodRange(QStringLiteral("day"), capodanno);
    EXPECT_EQ(anno.fromDate, giorno.fromDate);
    EXPECT_EQ(anno.toDate, QStringLiteral("2026-01-01"));
}

} // namespace finance_period_range_test
