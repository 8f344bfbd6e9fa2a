#pragma once
// Puts the legal acceptance screen on its route ("legalAccept", "/legal-accept").

#include "vl_studio/features/legal/legal_acceptance_screen.h"

namespace velplat {
class ProviderContainer;
}

namespace vl::legal {

// The session, client and demo of `container`; navigation through `naviga`.
PortaLegale portaLegaleDalContenitore(velplat::ProviderContainer& container, std::function<void(QString)> naviga);

// Registers the "legalAccept" page with the router's page table; call once at start-up, before
// the router is made. `container` must outlive every page the router builds.
void registraPaginaLegale(velplat::ProviderContainer& container);

} // namespace vl::legal
