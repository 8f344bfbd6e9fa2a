#pragma once
// The dashboards' text helpers: money, counts, short numbers, periods, days and AI cost
// sources as display text in the language of the text table given. Number and date patterns
// are the language's own (CLDR, through velplat::NumeriLingua).
//
//   panoramicaEuro(S::current(), 1234.5);               // "1.235 €" in Italian
//   panoramicaCorto(S::current(), 1500, /*euro*/ true); // "1,5 k €" in French

#include "vel_kit/i18n/s.h"
#include "vl_studio/features/overview/providers/overview_series.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vl::overview {

// The value in the language's currency pattern with "€"; 2 decimals with `decimali`, else 0.
QString panoramicaEuro(const S& s, double valore, bool decimali = false);
// The value in the language's currency pattern with "$" and 2 decimals.
QString panoramicaDollari(const S& s, double valore);
// The value rounded to a whole number (halves away from zero), with grouping separators.
QString panoramicaIntero(const S& s, double valore);
// A short figure for tight places: under 10 and not whole, two decimals; otherwise the
// language's compact form ("1,2 k"), or the grouped whole number where the language writes
// thousands in full. With `euro`, " €" follows.
QString panoramicaCorto(const S& s, double valore, bool euro = false);
// "Last N days" under 365 days, "last year" from 365 on.
QString overviewPeriodoScritto(const S& s, int giorni);
// The short month and the day ("5 mar", "Mar 5"); "5/3" when the language cannot write it.
QString panoramicaData(const S& s, const QDateTime& quando);
// "+13%" for a rise that rounds to at least 1 %; none for no change, a fall or no value.
std::optional<QString> notaSeSale(std::optional<double> variazione);
// The readable name of an AI cost source ("instagram_dm" -> Instagram).
QString panoramicaNomeFonte(const S& s, const QString& fonte);
// A value of an overview measure: whole euros for revenue, euros with cents for the AI cost,
// a grouped whole number for the counts.
QString panoramicaValore(const S& s, PanoramicaMisura misura, double valore);
// The display name of an overview measure.
QString panoramicaNomeMisura(const S& s, PanoramicaMisura misura);

} // namespace vl::overview
