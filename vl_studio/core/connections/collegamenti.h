#pragma once
// Channels that lost their connection on the back end's side, and connections announced but
// not yet available: how the answers are read and what the band above every page says.

#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace vl {

class S;

inline const QString kPercorsoCollegamenti = QStringLiteral("/collegamenti");
inline const QString kPercorsoInArrivo = QStringLiteral("/collegamenti/in-arrivo");

// The lost groups of a "/collegamenti" answer: "google", "whatsapp", "instagram" or
// "meta_ads", without repeats, in the answer's order; anything malformed reads as none.
QStringList gruppiPersiDaServer(const nlohmann::ordered_json& answer);

// The announced connections of a "/collegamenti/in-arrivo" answer; the default set when the
// answer has no list.
QSet<QString> inArrivoDaServer(const nlohmann::ordered_json& answer);
QSet<QString> inArrivoPredefiniti();

// The band's text and the location its button opens.
QString testoStriscia(const S& testi, const QStringList& persi);
QString rottaRicollega(const QStringList& persi);

// The text key explaining a connection that is coming soon.
QString spiegazioneInArrivo(const QString& nome);

} // namespace vl
