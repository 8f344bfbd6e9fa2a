#pragma once
// Day and month names of the pickers, in the date locale of the interface language (the
// default locale when that one has no data).

#include <QDate>
#include <QStringList>

namespace vl {

// Monday first: the abbreviated weekday of the seven days from Monday 1 January 2024, with
// every "." removed.
QStringList velGiorniCorti();
// "marzo 2025": month name and year.
QString velMeseAnno(const QDate& date);
// "lunedì 3 marzo": weekday, day and month name.
QString velDataLunga(const QDate& date);

} // namespace vl
