#pragma once
// Short readable dates in the current interface language. The back end sends ISO 8601 text,
// sometimes without a zone. None of these fails: text that is not a date comes back as it
// was, and when the locale cannot format, a fixed numeric form is used.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vl {

// The locale whose month and weekday names are used for `language`: "en" -> "en_US",
// "de" -> "de_DE", "es" -> "es_ES", "fr" -> "fr_FR", "pt" -> "pt_PT" (not Brazilian),
// anything else -> "it_IT". Without argument, for the current text table's language.
QString localeDelleDate(const QString& language);
QString localeDelleDate();

// "1 mag, 16:30": the instant in local time. A date-time text without zone is read as UTC.
QString dataOraLeggibile(const QVariant& value);
// "Mer 1 mag" style (weekday, day, short month) of the date as written, no zone conversion.
QString giornoLeggibile(const QVariant& value);
// "1 mag" style (day, short month) of the date as written, no zone conversion.
QString giornoCortoLeggibile(const QVariant& value);
// "1 maggio" style (day, full month) of the value in local time.
QString giornoMeseLungo(const QDateTime& value);
// The short name of a weekday (1 = Monday ... 7 = Sunday) with a capital first letter;
// "?" outside 1..7.
QString giornoSettimanaCorto(int weekday);

} // namespace vl
