#include "platform/quadro/message_bus.h"

#include <QDebug>
#include <QHash>
#include <QMetaObject>

#include <exception>
#include <optional>

namespace quadro {

namespace {

enum Side { kApplication = 0, kPlatform = 1 };

// The answer of one delivered message: posts the reply back once, or null when the handler
// lets go of it unanswered.
class ReplyState {
public:
    ReplyState(MessageBus* bus, std::shared_ptr<bool> alive, QString channel, BinaryReply reply)
        : m_bus(bus), m_alive(std::move(alive)), m_channel(std::move(channel)), m_reply(std::move(reply))
    {
    }
    ~ReplyState()
    {
        if (!m_answered)
            answer(nullptr);
    }

    void answer(const QByteArray* data)
    {
        if (m_answered) {
            qWarning().noquote() << "[quadro] second reply on channel" << m_channel << "ignored";
            return;
        }
        m_answered = true;
        if (!m_reply || !*m_alive)
            return;
        std::optional<QByteArray> copy;
        if (data)
            copy = *data;
        QMetaObject::invokeMethod(
            m_bus,
            [alive = m_alive, reply = std::move(m_reply), copy = std::move(copy)] {
                if (*alive)
                    reply(copy ? &*copy : nullptr);
            },
            Qt::QueuedConnection);
    }

private:
    MessageBus* m_bus;
    std::shared_ptr<bool> m_alive;
    QString m_channel;
    BinaryReply m_reply;
    bool m_answered = false;
};

} // namespace

class MessageBusEnd final : public BinaryMessenger {
public:
    MessageBusEnd(MessageBus* bus, MessageBus::Private* d, Side side) : m_bus(bus), m_d(d), m_side(side) {}

    void send(const QString& channel, const QByteArray& message, BinaryReply reply) override;
    void setMessageHandler(const QString& channel, BinaryMessageHandler handler) override;

private:
    MessageBus* m_bus;
    MessageBus::Private* m_d;
    Side m_side;
};

struct MessageBus::Private {
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    QHash<QString, BinaryMessageHandler> handlers[2];
    std::unique_ptr<MessageBusEnd> ends[2];

    void deliver(MessageBus* bus, Side to, const QString& channel, const QByteArray& message, BinaryReply reply)
    {
        // A copy: the handler may replace itself while it runs.
        const BinaryMessageHandler handler = handlers[to].value(channel);
        auto state = std::make_shared<ReplyState>(bus, alive, channel, std::move(reply));
        if (!handler)
            return; // the state answers null as it goes
        try {
            handler(message, [state](const QByteArray* data) { state->answer(data); });
        } catch (const std::exception& e) {
            qWarning().noquote() << "[quadro] handler of channel" << channel << "threw:" << e.what();
        } catch (...) {
            qWarning().noquote() << "[quadro] handler of channel" << channel << "threw";
        }
    }
};

void MessageBusEnd::send(const QString& channel, const QByteArray& message, BinaryReply reply)
{
    const Side to = m_side == kApplication ? kPlatform : kApplication;
    QMetaObject::invokeMethod(
        m_bus,
        [bus = m_bus, d = m_d, alive = m_d->alive, to, channel, message, reply = std::move(reply)]() mutable {
            if (*alive)
                d->deliver(bus, to, channel, message, std::move(reply));
        },
        Qt::QueuedConnection);
}

void MessageBusEnd::setMessageHandler(const QString& channel, BinaryMessageHandler handler)
{
    if (handler)
        m_d->handlers[m_side].insert(channel, std::move(handler));
    else
        m_d->handlers[m_side].remove(channel);
}

MessageBus::MessageBus(QObject* parent) : QObject(parent), m_d(std::make_unique<Private>())
{
    m_d->ends[kApplication] = std::make_unique<MessageBusEnd>(this, m_d.get(), kApplication);
    m_d->ends[kPlatform] = std::make_unique<MessageBusEnd>(this, m_d.get(), kPlatform);
}

MessageBus::~MessageBus()
{
    *m_d->alive = false;
    // Handlers may own reply functions whose release would post to this bus: drop them while
    // the "alive" flag already says no.
    clearHandlers();
}

BinaryMessenger* MessageBus::applicationMessenger()
{
    return m_d->ends[kApplication].get();
}

BinaryMessenger* MessageBus::platformMessenger()
{
    return m_d->ends[kPlatform].get();
}

void MessageBus::clearHandlers()
{
    for (auto& handlers : m_d->handlers) {
        // Destroy outside the table: a handler's destructor may touch the bus.
        QHash<QString, BinaryMessageHandler> dropped;
        dropped.swap(handlers);
    }
}

} // namespace quadro

#include "moc_message_bus.cpp"
