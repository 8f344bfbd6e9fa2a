#pragma once
// The map styles of the whole application: each style document is read once per run and the
// loading is shared by every map that shows that style. A loading that fails is dropped, so
// the next request starts a new one.
//
//   std::shared_ptr<CaricamentoStileMappa> caricamento = StiliMappa::instance().stile(StileMappa::grigia);
//   auto attesa = caricamento->carico.attendi();
//   co_await attesa;
//   if (caricamento->stile) ...
//
// UI thread only.

#include "platform/maps/map_style.h"
#include "vl_studio/core/utils/carico_condiviso.h"
#include "vl_studio/shared/map_background/stile_mappa.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>

namespace vl {

using StileMappaLetto = std::shared_ptr<const velplat::MapStyle>;

// One loading of one style: pending until `carico` ends, then `stile` is set or
// `carico.errore()` says why not.
struct CaricamentoStileMappa {
    CaricoCondiviso carico;
    StileMappaLetto stile;
};

// Reads and parses the style document at an address. By default the map library's reader with
// its own logging off; tests put their own in its place.
using LetturaStileMappa = std::function<QCoro::Task<StileMappaLetto>(QUrl)>;
extern LetturaStileMappa leggiStileMappa;
LetturaStileMappa letturaStileMappaPredefinita();

class StiliMappa {
public:
    StiliMappa();
    ~StiliMappa();
    StiliMappa(const StiliMappa&) = delete;
    StiliMappa& operator=(const StiliMappa&) = delete;

    // The application's cache; empty at start and never cleared as a whole.
    static StiliMappa& instance();
    // Puts `cache` (not owned) in its place; nullptr goes back to the application's. For tests.
    static void setInstance(StiliMappa* cache);

    // The loading of `stile`: the cached one, else a new one started with leggiStileMappa.
    std::shared_ptr<CaricamentoStileMappa> stile(StileMappa stile);
    // The cached loading, or nullptr.
    std::shared_ptr<CaricamentoStileMappa> voce(StileMappa stile) const;

    using Voci = std::map<StileMappa, std::shared_ptr<CaricamentoStileMappa>>;

private:
    std::shared_ptr<Voci> m_voci;
};

} // namespace vl
