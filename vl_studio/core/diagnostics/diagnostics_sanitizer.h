#pragma once
// What keeps personal data and secrets out of the diagnostics ring: every text of an entry
// passes through these before it is kept. The masks ("[token]", "[email]", ...) are what
// support reads; they are never translated.

#include <QString>

namespace vl {

// Masks web address paths and queries, web tokens, authorisation values, credential
// assignments, e-mail addresses, long hexadecimal runs, phone numbers and digit runs; white
// space collapsed; at most 240 characters (then "…").
QString sanitizeDiagnosticMessage(const QString& message);

// Keeps ASCII letters, digits and _ $ < > . , and spaces; "Error" when nothing is left; at most
// 60 characters.
QString sanitizeDiagnosticKind(const QString& kind);

// The first segment of a location path, lower-cased, letters, digits, "_" and "-" only, at
// most 32 characters: "/Agenda/oggi" gives "agenda", "/" gives "home", "" gives "app".
QString normalizeDiagnosticArea(const QString& location);

// "VL-" and two groups of four characters of Crockford's Base32 ("VL-7K2Q-M9XD"), drawn from
// the system's secure random source.
QString newDiagnosticCode();

} // namespace vl
