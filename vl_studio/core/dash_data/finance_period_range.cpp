#include "vl_studio/core/dash_data/finance_period_range.h"

namespace vl {

namespace {

QString giornoIso(const QDate& data)
{
    return QStringLiteral("%1-%2-%3")
        .arg(data.year(), 4, 10, QLatin1Char('0'))
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.day(), 2, 10, QLatin1Char('0'));
}

} // namespace

ApiQuery FinancePeriodRange::queryParams() const
{
    ApiQuery query{{QStringLiteral("period"), period}};
    if (fromDate)
        query.append({QStringLiteral("from_date"), *fromDate});
    if (toDate)
        query.append({QStringLiteral("to_date"), *toDate});
    return query;
}

FinancePeriodRange financePeriodRange(const QString& periodo, const QDate& oggi)
{
    FinancePeriodRange range{periodo, std::nullopt, std::nullopt};
    QDate dal;
    if (periodo == QLatin1String("day"))
        dal = oggi;
    else if (periodo == QLatin1String("month"))
        dal = QDate(oggi.year(), oggi.month(), 1);
    else if (periodo == QLatin1String("year"))
        dal = QDate(oggi.year(), 1, 1);
    else
        return range;
    range.fromDate = giornoIso(dal);
    range.toDate = giornoIso(oggi);
    return range;
}

} // namespace vl
