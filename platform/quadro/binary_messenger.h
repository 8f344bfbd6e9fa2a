#pragma once
// One end of the engine's message bus: sends encoded messages on named channels and
// receives the messages the other end sends on the channels it handles.

#include <QByteArray>
#include <QString>

#include <functional>

namespace quadro {

// Called once with the reply; a null pointer means no handler answered the channel
// ("not implemented").
using BinaryReply = std::function<void(const QByteArray* reply)>;

// Handles one incoming message; the handler must call `reply` exactly once (possibly later).
using BinaryMessageHandler = std::function<void(const QByteArray& message, BinaryReply reply)>;

class BinaryMessenger {
public:
    virtual ~BinaryMessenger() = default;

    // Delivers `message` to the other end's handler of `channel` on a later turn of the event
    // loop; `reply`, when given, is called on this thread once the handler answered.
    virtual void send(const QString& channel, const QByteArray& message, BinaryReply reply = {}) = 0;

    // Installs (or with an empty function removes) the handler of `channel` on this end.
    virtual void setMessageHandler(const QString& channel, BinaryMessageHandler handler) = 0;
};

} // namespace quadro
