#pragma once
// The sealed envelopes of the signed-in studio as application state.
//
//   studioBusteProvider          the signed-in studio's id, empty while signed out: the
//                                envelope objects are rebuilt when it changes
//   segnaleBusteProvider         a counter raised whenever envelope rows in memory change
//   sessioneBusteProvider        the envelope session (closed when dropped)
//   ingestioneBusteProvider      the envelope intake over the realtime socket (stopped when
//                                dropped); the session notifier starts it after sign-in
//   busteOspitantiProvider       the envelopes of host studios (closed when dropped)
//   invioClienteBusteProvider    client media envelopes, over the intake's memory
//   cicloDiVitaBusteProvider     where the intake learns that the application came back
//
// avviaIngestioneBuste and invalidateBuste are what the session notifier's seams call at
// sign-in and sign-out.

#include "vl_studio/core/envelopes/buste_ospitanti.h"
#include "vl_studio/core/envelopes/ingestione_buste.h"
#include "vl_studio/core/envelopes/invio_cliente_buste.h"
#include "vl_studio/core/envelopes/sessione_buste.h"
#include "vl_studio/core/envelopes_provider/media_providers.h"
#include "vl_studio/core/realtime/sondaggio_di_riserva.h"

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace vl {

class SegnaleBuste : public velplat::Notifier<int> {
public:
    int build(velplat::Ref&) override { return 0; }
    void aumenta() { setState(state() + 1); }
};

extern const velplat::Provider<QString> studioBusteProvider;
extern const velplat::NotifierProvider<SegnaleBuste> segnaleBusteProvider;
extern const velplat::Provider<CicloDiVita*> cicloDiVitaBusteProvider;
extern const velplat::Provider<std::shared_ptr<SessioneBuste>> sessioneBusteProvider;
extern const velplat::Provider<std::shared_ptr<IngestioneBuste>> ingestioneBusteProvider;
extern const velplat::Provider<std::shared_ptr<BusteOspitanti>> busteOspitantiProvider;
extern const velplat::Provider<std::shared_ptr<InvioClienteBuste>> invioClienteBusteProvider;

// After sign-in: a fresh intake, started, then fresh host-studio envelopes. Failures pass on.
QCoro::Task<> avviaIngestioneBuste(velplat::ProviderContainer& container);
// At sign-out: the intake and the host-studio envelopes are dropped (and so stopped).
void invalidateBuste(velplat::ProviderContainer& container);

} // namespace vl
