#pragma once
// The backup vault as the program's root starts it: the backup actions over the application's
// providers (secure store, media cache, local store, back-end client), the principal-device
// question, and the restore question shown with the kit's dialog above the root window.
//
//   auto vault = std::make_unique<VaultAllAvvio>(vaultDalContenitore(*container));
//   vault->collega(dipendenze.ripristino);
//
// The container must outlive everything made here (the root drops the vault first).

#include "vl_studio/core/vault/vault_all_avvio.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velplat {
class ProviderContainer;
}

namespace vl {

// Whether the restore is put to the user at start-up on a freshly installed device. Off: the
// start-up only records the check as done and the restore is offered by hand from the backup
// settings.
inline constexpr bool kPropostaRipristinoAllAvvio = false;

DipendenzeVaultAllAvvio vaultDalContenitore(velplat::ProviderContainer& container);

// The restore question above `contesto`: what would come back, "no" and "yes"; only its
// buttons close it. True to restore, false to decline, nothing when it went without an answer.
QCoro::Task<std::optional<bool>> domandaRipristino(QWidget* contesto, PropostaRipristino proposta);

} // namespace vl
