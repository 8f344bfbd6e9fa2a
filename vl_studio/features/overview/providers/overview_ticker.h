#pragma once
// The beat on which every read of the overview runs again: 0 at once, then one more 1500 ms
// after the last realtime event that touches the overview (or after the socket opened), so a
// burst of events gives one beat; and one more on each tick of the 300 s fallback poll, which
// rests while the application is in the background and ticks at once on its return.
//
//   const int beat = ref.watch(vl::overviewRecentEventsTickerProvider);   // re-run on each beat

#include "vl_studio/core/realtime/sondaggio_di_riserva.h"
#include "vl_studio/core/realtime/ws_event.h"

#include "platform/async/debounce.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <chrono>
#include <memory>
#include <vector>

namespace vl::overview {

// Whether a realtime event makes the overview reload: bookings, chat and notifications, and a
// section change of the overview itself or of the appointments.
bool eventoToccaPanoramica(const WsEvent& event);

struct OverviewTickerTiming {
    std::chrono::milliseconds quiete{1500};
    std::chrono::milliseconds sondaggio{300000};
    // The application's lifecycle; null polls without pause.
    CicloDiVita* ciclo = cicloDiVitaDellApp();
};

// Tests override it with short waits and their own lifecycle.
extern const velplat::Provider<OverviewTickerTiming> overviewTickerTimingProvider;

class OverviewTicker : public velplat::Notifier<int> {
public:
    OverviewTicker();
    ~OverviewTicker() override;

    int build(velplat::Ref& ref) override;

private:
    void stop();
    void beat();

    std::vector<QMetaObject::Connection> m_connections;
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<velplat::Debounce> m_quiet;
    std::unique_ptr<SondaggioDiRiserva> m_poll;
};

// Disposed with its last watcher: the subscription, the pending wait and the poll end with it.
extern const velplat::NotifierProvider<OverviewTicker> overviewRecentEventsTickerProvider;

} // namespace vl::overview
