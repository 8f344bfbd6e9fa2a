#include "vl_studio/features/overview/providers/overview_ticker.h"

#include "vl_studio/core/realtime/realtime_providers.h"

#include <QObject>

namespace vl::overview {

namespace {

bool sezioneDellaPanoramica(const WsEvent& event)
{
    if (event.type != u"sezione:cambiata" || !event.data.is_object())
        return false;
    const auto it = event.data.find("sezione");
    if (it == event.data.end() || it->is_null())
        return false;
    const QString sezione = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                            : QString::fromStdString(it->dump());
    return sezione == u"panoramica" || sezione == u"appuntamenti";
}

} // namespace

bool eventoToccaPanoramica(const WsEvent& event)
{
    static const QStringList kTipi = {QStringLiteral("booking:update"), QStringLiteral("chat:message"),
                                      QStringLiteral("chat:update"), QStringLiteral("notification")};
    return kTipi.contains(event.type) || sezioneDellaPanoramica(event);
}

const velplat::Provider<OverviewTickerTiming> overviewTickerTimingProvider(
    QStringLiteral("overview_ticker_timing"), [](velplat::Ref&) { return OverviewTickerTiming{}; });

OverviewTicker::OverviewTicker() = default;

OverviewTicker::~OverviewTicker()
{
    stop();
}

int OverviewTicker::build(velplat::Ref& ref)
{
    stop();
    const OverviewTickerTiming timing = ref.read(overviewTickerTimingProvider);
    const std::shared_ptr<WsService> service = ref.read(wsServiceProvider);

    m_context = std::make_unique<QObject>();
    // Each event that counts restarts the wait, so a burst gives one beat after its last event.
    m_quiet = std::make_unique<velplat::Debounce>(timing.quiete, velplat::Debounce::Mode::Postpone, [this] { beat(); });
    m_connections.push_back(QObject::connect(&service->events(), &WsEventStream::evento, m_context.get(),
                                             [this](const WsEvent& event) {
                                                 if (event.type == u"ws:aperto" || eventoToccaPanoramica(event))
                                                     m_quiet->trigger();
                                             }));
    m_poll = std::make_unique<SondaggioDiRiserva>(timing.sondaggio, [this] { beat(); }, true, timing.ciclo);
    ref.onDispose([this] { stop(); });
    return 0;
}

void OverviewTicker::stop()
{
    m_poll.reset();
    for (const QMetaObject::Connection& connection : std::exchange(m_connections, {}))
        QObject::disconnect(connection);
    m_quiet.reset();
    if (m_context) {
        // The event stream's signal may be what is running now.
        m_context.release()->deleteLater();
    }
}

void OverviewTicker::beat()
{
    setState(state() + 1);
}

} // namespace vl::overview
