#pragma once
// The session as application state.
//
//   authProvider                       the AuthState, written by AuthNotifier
//   eSuperAdminProvider                the session's isSuperAdmin
//   rifiutiEmailDaConfermareProvider   refusals for an unconfirmed e-mail (the root object
//                                      offers the confirmation when it grows)
//   authServiziProvider                the seams of other subsystems (override at start-up)
//   permessoDopoBenvenuto              an account made in this launch has not passed the welcome
//                                      screen yet: the notification permission waits

#include "vl_studio/core/auth/auth_notifier.h"

#include "platform/state/provider.h"

#include <memory>

namespace vl {

inline bool permessoDopoBenvenuto = false;

class RifiutiEmailDaConfermare : public velplat::Notifier<int> {
public:
    int build(velplat::Ref&) override { return 0; }
    void aumenta() { setState(state() + 1); }
};

inline const velplat::NotifierProvider<RifiutiEmailDaConfermare> rifiutiEmailDaConfermareProvider(
    QStringLiteral("rifiuti_email_da_confermare"));

inline const velplat::Provider<std::shared_ptr<const AuthServizi>> authServiziProvider(
    QStringLiteral("auth_servizi"),
    [](velplat::Ref&) { return std::make_shared<const AuthServizi>(AuthServizi::predefiniti()); });

inline const velplat::NotifierProvider<AuthNotifier> authProvider(QStringLiteral("auth"));

inline const velplat::Provider<bool> eSuperAdminProvider(
    QStringLiteral("e_super_admin"), [](velplat::Ref& ref) { return ref.watch(authProvider).isSuperAdmin; });

} // namespace vl
