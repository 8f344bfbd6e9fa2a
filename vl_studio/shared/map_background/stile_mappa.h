#pragma once
// The three published map styles and where the tile service publishes them.

#include <QString>
#include <QUrl>

namespace vl {

// Declared in this order: a value's position picks its style document.
enum class StileMappa { grigia, grigiaScura, colori };

// "grigia", "grigiaScura", "colori": the name in layer keys and log lines.
QString nomeStileMappa(StileMappa stile);
// "/styles/positron", "/styles/dark", "/styles/liberty".
QString percorsoStileMappa(StileMappa stile);

// The device preference that points the map at another tile service publishing the same
// three styles; any http(s) address with a host. The service needs no key.
inline const QString kChiaveServizioMappe = QStringLiteral("map_tiles_base_url");
inline const QString kServizioMappePredefinito = QStringLiteral("https://tiles.openfreemap.org");

// The tile service's base address, without a trailing "/": the preference when it is a usable
// address, else the default.
QString indirizzoServizioMappe();

// The style document's address on the tile service.
QUrl indirizzoStileMappa(StileMappa stile);

} // namespace vl
