#pragma once
// Puts the sign-in screen on its route ("/login", "/login?crea=1" for the registration form),
// and the screens around a new account: "/onboarding" and "/benvenuto" (the notification
// sign-up after it belongs to the application's notification wiring).

namespace velplat {
class ProviderContainer;
}

namespace vl::auth {

// Registers the "login", "onboarding" and "benvenuto" pages with the
// router's page table; call once at start-up, before the router is made. Each screen navigates
// through the router view that shows it.
void registraPagineAccesso(velplat::ProviderContainer& container);

} // namespace vl::auth
