#pragma once
// The application's one realtime connection to the back end: a websocket opened with a
// one-time ticket, kept alive with a ping every 30 s and reopened after every loss with a
// growing delay. Every text frame becomes a WsEvent on `events()`; the service adds "ws:aperto"
// when a connection opens and "ws:in_pari" when the catch-up after it has finished.
//
//   auto service = container.read(vl::wsServiceProvider);
//   service->connect();   // only AuthNotifier does this, after every sign-in
//
// UI thread only. No failure of the socket ever reaches the callers or the subscribers.

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/realtime/rimettersi_in_pari.h"
#include "vl_studio/core/realtime/ws_event.h"

#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QWebSocket;

namespace vl {

// The wait before reconnection attempt `tentativo` (below 1 counts as 1): a base of 1, 2, 4 s
// for the first three, 5 s up to the 15th, 15 s after; plus up to 20 % of jitter. `caso` is a
// uniform draw in [0, 1).
std::chrono::milliseconds attesaPrimaDiRiprovare(int tentativo, double caso);
// The same with a draw from the process-wide generator.
std::chrono::milliseconds attesaPrimaDiRiprovare(int tentativo);

class WsService {
public:
    struct Config {
        // The client's current session token: a channel opened for another token is replaced.
        // The client keeps its token to itself, so the session's owner supplies it; when empty,
        // every session counts as the same one.
        std::function<QString()> sessionToken;
        // Whether the guided demo is on (no connection then).
        std::function<bool()> demoActive;
        // The socket address for a ticket; ApiClient::wsUrlWithTicket when empty.
        std::function<QUrl(const QString& ticket)> indirizzo;
        std::chrono::milliseconds intervalloPing{30000};
        // The wait before an attempt; attesaPrimaDiRiprovare when empty.
        std::function<std::chrono::milliseconds(int tentativo)> attesa;
        OrologioLocale orologio = adessoLocale;
    };

    explicit WsService(std::shared_ptr<ApiClient> client);
    WsService(std::shared_ptr<ApiClient> client, Config config);
    ~WsService();
    WsService(const WsService&) = delete;
    WsService& operator=(const WsService&) = delete;

    // The broadcast stream; late subscribers see only later events.
    WsEventStream& events() const;

    // Opens the connection unless disposed, signed out, in the demo, already connecting, or
    // open for the current session token. A pending reconnection stays scheduled.
    void connect();
    // Forgets the server clock and the loss instant, stops the timers, closes the channel.
    void disconnect();
    // Writes `message` as one text frame when a channel is open; a failure is only logged.
    void send(const nlohmann::ordered_json& message);
    // For good: disconnects and closes the stream.
    void dispose();

    bool isDisposed() const;

    struct Impl;

private:
    std::shared_ptr<Impl> m_d;
};

} // namespace vl
