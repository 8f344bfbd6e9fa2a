#pragma once
// The lost channel groups and the connections coming soon, read from the back end.
//
//   collegamentiPersiProvider      lost groups; a failed or malformed answer reads as none
//   collegamentiInArrivoProvider   announced connections; the default set on any failure
//
// The lost list is kept until invalidated (the strip above the pages does it every 600 s, on a
// return to the foreground and after the channels screens); the coming-soon set once per run.

#include "vl_studio/core/connections/collegamenti.h"

#include "platform/state/future_provider.h"

#include <QSet>
#include <QStringList>

namespace vl {

extern const velplat::FutureProvider<QStringList> collegamentiPersiProvider;
extern const velplat::FutureProvider<QSet<QString>> collegamentiInArrivoProvider;

// Whether `nome` is coming soon: the provider's set, or the default set while it loads or
// after an error.
bool collegamentoInArrivo(const velplat::AsyncValue<QSet<QString>>& inArrivo, const QString& nome);

} // namespace vl
