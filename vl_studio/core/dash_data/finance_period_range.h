#pragma once
// The dates of a finance period, for the requests that take one: "day" is today to today,
// "month" the first of the month to today, "year" January 1 to today; any other period means
// everything and has no dates. Dates are local calendar days written "YYYY-MM-DD".
//
//   const ApiQuery query = vl::financePeriodRange(QStringLiteral("month")).queryParams();

#include "vl_studio/core/api/api_client.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vl {

struct FinancePeriodRange {
    QString period;
    std::optional<QString> fromDate;
    std::optional<QString> toDate;

    // "period", then "from_date" and "to_date" when set.
    ApiQuery queryParams() const;
};

FinancePeriodRange financePeriodRange(const QString& periodo, const QDate& oggi = QDate::currentDate());

} // namespace vl
