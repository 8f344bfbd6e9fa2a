#pragma once
// How calendar rows, artist filters and merged conversations are matched to people: a person
// id when both sides have one, else normalised labels (slug, name).

#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

// Trimmed, lower-cased, every run of blanks, "_" and "-" turned into one "_".
QString chiaveIdentita(const QString& text);

// The row's "artist_person_id", else "person_id" (trimmed); nothing when both are empty.
std::optional<QString> personaDellaRiga(const nlohmann::ordered_json& row);

// The normalised "artist_slug", else "artist"; "" when neither gives a key.
QString etichettaDellaRiga(const nlohmann::ordered_json& row);

// The non-empty normalised keys of the artist's "slug", "id", "name" and "display_name".
QSet<QString> etichetteArtista(const nlohmann::ordered_json& artist);

// Whether the row belongs to the artist sought: by person id when both sides have one, else by
// label.
bool rigaCorrisponde(const QSet<QString>& etichette, const nlohmann::ordered_json& row,
                     const std::optional<QString>& personaCercata = std::nullopt);

} // namespace vl
