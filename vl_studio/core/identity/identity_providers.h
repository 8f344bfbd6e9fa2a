#pragma once
// The identity, the studio's roster, the studio the person owns, the artist colours and the
// studio regression, as the application's scope hands them to screens. The identity and the
// roster are read once per provider life: a screen that changes them (dissolving or reopening
// the studio) invalidates myIdentityProvider (and anteprimaRegressioneProvider) afterwards.
// Each read looks at the client's session when it runs; no session gives the unknown identity
// or an empty roster without a request, and a failure gives the same defaults, never an error.

#include "vl_studio/core/identity/colori_artista.h"
#include "vl_studio/core/identity/identity.h"
#include "vl_studio/core/identity/regressione_studio.h"

#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vl {

extern const velplat::FutureProvider<MyIdentity> myIdentityProvider;
extern const velplat::FutureProvider<QList<RosterView>> studioRosterProvider;
// The studio the person works in as owner: the identity's own studio, else the session's studio,
// else none. Follows myIdentityProvider.
extern const velplat::Provider<std::optional<QString>> studioMioProvider;
// The roster's colours with the person's own roles on top; empty while the roster loads.
extern const velplat::Provider<ColoriArtista> coloriArtistaProvider;

extern const velplat::Provider<std::shared_ptr<RegressioneStudioPorta>> regressioneStudioApiProvider;
extern const velplat::FutureProvider<AnteprimaRegressione> anteprimaRegressioneProvider;

} // namespace vl
