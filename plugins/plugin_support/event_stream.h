#pragma once
// The native end of an event channel with one listener at a time.

#include "platform/quadro/event_channel.h"

#include <memory>

namespace velplugins {

// Binds a stream handler on the channel `name`: a listening replaces the previous one, a
// cancel ends it. Events go to the current listener, or nowhere.
class EventStream {
public:
    EventStream(quadro::BinaryMessenger* messenger, const QString& name);
    ~EventStream();

    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;

    // Delivers `event` to the current listener, if any.
    void send(const quadro::EncodableValue& event);

    // Unbinds the channel and forgets the listener; nothing is delivered afterwards. An owner
    // calls it first when its own teardown could still produce events.
    void close();

private:
    quadro::EventChannel m_channel;
    std::unique_ptr<quadro::EventSink> m_sink;
};

} // namespace velplugins
