#pragma once
// The applying artist's own stored signature, as the before-work checklist and the
// countersignature need it. The applying artist is the signed-in artist for the artist role,
// and the studio owner's artist card for a studio account.
//
//   const velplat::AsyncValue<bool> fatta = container.read(vl::firmaApplicatoreMiaProvider);
//   co_await vl::salvaFirmaApplicatoreMia(container, firma); // then invalidate the provider

#include "vl_studio/core/auth/auth_state.h"

#include "platform/state/future_provider.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl::consent {

// The slug naming the applying artist in signature requests: none for the artist role (the back
// end knows him from the session); otherwise the first owner card of `artisti` (its "slug", else
// its "id", as text), or "owner" when no card is marked as the owner's.
std::optional<QString> slugApplicatoreMio(const AuthState& sessione, const nlohmann::ordered_json& artisti);

// Whether the applying artist has a stored signature ("has_signature" is true). Built on first
// use, dropped when nothing watches it; a failed request is its error.
extern const velplat::FutureProvider<bool> firmaApplicatoreMiaProvider;

// Stores `firma` (a "data:image/png;base64,..." value) as the applying artist's signature.
// Failures reach the caller; the caller drops firmaApplicatoreMiaProvider after a success.
QCoro::Task<> salvaFirmaApplicatoreMia(velplat::ProviderContainer& container, QString firma);

} // namespace vl::consent
