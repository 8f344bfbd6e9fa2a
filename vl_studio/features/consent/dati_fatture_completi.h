#pragma once
// Whether the studio's invoice data (the invoice template) is complete, as the before-work
// checklist shows it.

#include "platform/state/future_provider.h"

#include <nlohmann/json.hpp>

namespace vl::consent {

// True only when the answer's "complete" is the boolean true: missing, null, the text "true"
// or any other value count as incomplete.
bool fattureComplete(const nlohmann::ordered_json& modello);

// GET "/finance/invoice-template", read with fattureComplete. Built on first use, dropped when
// nothing watches it; a failed request is its error.
extern const velplat::FutureProvider<bool> datiFattureCompletiProvider;

} // namespace vl::consent
