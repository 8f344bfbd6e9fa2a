#pragma once
// The engine's message bus: two messenger ends, the application's and the native side's.
// A message sent on one end reaches the handler the other end installed for its channel.
//
// Everything is queued: a message is delivered on a later turn of the event loop, and its
// reply reaches the sender on a later turn again, even when the handler answers at once.
// A channel without a handler answers with a null reply ("not implemented"). A handler may
// keep its reply function and answer later; one that drops it unanswered answers null. No
// delivery and no reply callback runs after the bus is destroyed. Main thread only.

#include "platform/quadro/binary_messenger.h"

#include <QObject>

#include <memory>

namespace quadro {

class MessageBus final : public QObject {
    Q_OBJECT
public:
    explicit MessageBus(QObject* parent = nullptr);
    ~MessageBus() override;

    // The end the application's channels use (Engine::messenger()).
    BinaryMessenger* applicationMessenger();
    // The end the native plugins use (PluginRegistrar::messenger()).
    BinaryMessenger* platformMessenger();

    // Drops every handler of both ends (pending messages then find none).
    void clearHandlers();

private:
    friend class MessageBusEnd;
    struct Private;
    std::unique_ptr<Private> m_d;
};

} // namespace quadro
