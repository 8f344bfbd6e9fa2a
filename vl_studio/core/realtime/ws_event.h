#pragma once
// One realtime event and the broadcast stream that carries it to every subscriber.
//
//   QObject::connect(&service.events(), &vl::WsEventStream::evento, owner,
//                    [](const vl::WsEvent& event) { if (event.type == u"chat:message") ... });
//
// Subscribers own their connections (tie them to a context object); the stream outlives every
// reconnection of the socket.

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

namespace vl {

struct WsEvent {
    // The frame's "type", "unknown" when the frame has none.
    QString type;
    // The whole decoded frame (a JSON object, its "type" included).
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
};

class WsEventStream final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Hands `event` to the subscribers on a later turn of the event loop, in the order of the
    // calls. Ignored once the stream is closed.
    void emetti(WsEvent event);
    // Closes the stream: subscribers receive `finito` after the events already handed over.
    void chiudi();
    bool chiuso() const { return m_chiuso; }

Q_SIGNALS:
    void evento(const vl::WsEvent& event);
    void finito();

private:
    bool m_chiuso = false;
};

} // namespace vl
