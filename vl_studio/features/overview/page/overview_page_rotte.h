#pragma once
// Puts the overview page on its route ("overview", the shell's "/").

namespace velplat {
class ProviderContainer;
}

namespace vl::overview {

// Registers the "overview" page with the router's page table; call once at start-up, before
// the router is made. `container` must outlive every page the router builds.
void registraPaginaPanoramica(velplat::ProviderContainer& container);

} // namespace vl::overview
