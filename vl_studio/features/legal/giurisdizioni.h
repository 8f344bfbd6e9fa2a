#pragma once
// The jurisdiction a studio declares: a country (ISO 3166-1 alpha-2) and, for some countries, a
// region (ISO 3166-2, "IT-25"). Fixed tables and pure lookups shared by every country and
// region picker. Codes are upper-cased before any lookup; an empty text stands for a missing one.
//
//   vl::jurisdictionRegionRequired(QStringLiteral("it"));      // true
//   vl::nomePaese(QStringLiteral("de"), QStringLiteral("fr_FR")); // "Allemagne"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace vl::legal {

// Code and name, in the order to show.
using VociGiurisdizione = QList<QPair<QString, QString>>;

// The country's regions in their names' order; none when the country has no regions.
std::optional<VociGiurisdizione> jurisdictionRegionsFor(const QString& paese);
bool jurisdictionHasRegions(const QString& paese);
// Only Spain and Italy require a region; the others offer theirs as optional.
bool jurisdictionRegionRequired(const QString& paese);
// The region's name; the upper-cased code itself when it is shorter than two characters, its
// country has no regions or the code is not among them.
QString jurisdictionRegionLabel(const QString& regione);

// The 112 country codes with their English names, in the table's order.
VociGiurisdizione paesiDellaGiurisdizione();
// The country's name in `lingua` ("pt_BR" and "pt-PT" both read Portuguese): the CLDR name for
// the six languages of the application, else the English table's name, else the upper-cased
// code.
QString nomePaese(const QString& paese, const QString& lingua);
QString jurisdictionCountryLabel(const QString& paese, const QString& lingua);
// Every country of the table named in `lingua`, ordered by name with accents and case ignored.
VociGiurisdizione paesiNellaLingua(const QString& lingua);

} // namespace vl::legal
