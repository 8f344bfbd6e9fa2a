#pragma once
// The location of the marketing hub, built from its three query values. The old
// "/advertising" and "/instagram" locations redirect through it.

#include <QString>

#include <optional>

namespace vl {

// "/marketing" with, in this order: "scheda" ("sito" or "instagram" when `scheda`, or `voce`
// when `scheda` is none, names one of them, else "marketing"); "voce" only when it is one of the
// hub's known items; "vista" when given. Values are percent-encoded.
QString stradaMarketing(const std::optional<QString>& scheda, const std::optional<QString>& voce,
                        const std::optional<QString>& vista);

} // namespace vl
