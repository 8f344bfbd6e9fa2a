#pragma once
// The readable texts of sign-in failures kept in AuthState.error, and the small readers of the
// back end's session answers.

#include "vl_studio/core/auth/auth_state.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <exception>

namespace vl {

// The text of "errori.accesso.<code>" for the known sign-in codes (exact, case-sensitive),
// else the text of "errori.richiesta".
QString friendlyBackendError(const QString& code);

// The text for a failure of a sign-in operation: the answer's "error" code when it has one,
// else fixed sentences by kind of network failure, "Errore server (<status>)", or the failure's
// own text cut short.
QString extractError(const std::exception_ptr& failure);

// Trimmed, lower-cased, runs of white space turned into "-".
QString normalizeStudioId(const QString& studioId);

// "admin"/"super_admin" -> admin, "artist" -> artist, anything else -> admin.
AuthRole roleFromString(const QString& role);

// The value's text, trimmed and lower-cased, is "super_admin".
bool ruoloServerESuperAdmin(const nlohmann::ordered_json& role);

// "affiliation_guest" is true, 1, "1" or "true".
bool affiliationGuestFromMap(const nlohmann::ordered_json& map);

// "has_own_studio": absent or null gives `fallback`; true, 1, "1" or "true" give true.
bool boolFromMap(const nlohmann::ordered_json& map, bool fallback);

// The text form of map[key] ("" when missing or null).
QString testoDi(const nlohmann::ordered_json& map, const char* key);

} // namespace vl
