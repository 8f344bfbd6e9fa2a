#pragma once
// The reads behind the identity and roster: no session gives the unknown identity or an empty
// roster at once, without a request; every failure gives the same defaults, never an error.

#include "vl_studio/core/identity/identity.h"

#include <qcoro/qcorotask.h>

namespace vl {

class ApiClient;

// "/identity/me". The client must outlive the call.
QCoro::Task<MyIdentity> leggiMiaIdentita(ApiClient& client);
// "/identity/rareved/<studio id>/roster" of the client's studio.
QCoro::Task<QList<RosterView>> leggiRosterStudio(ApiClient& client);

} // namespace vl
