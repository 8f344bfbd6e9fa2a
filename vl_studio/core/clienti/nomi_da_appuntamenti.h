#pragma once
// A guest artist's shell calendar merges each host studio's rows, which often carry no client
// name (the host does not share it). The artist's own affiliation bookings in that studio know
// the client: names are filled in by the appointment's id, else by client, day and time.

#include <QString>

#include <nlohmann/json.hpp>

namespace vl {

// The rows of `hostStudioId` with missing client names filled from `appuntamenti`. When the
// appointments teach nothing, `righe` comes back unchanged.
nlohmann::ordered_json conNomiDaAppuntamenti(const nlohmann::ordered_json& righe,
                                             const nlohmann::ordered_json& appuntamenti, const QString& hostStudioId);

} // namespace vl
