#include "platform/quadro/event_channel.h"

#include "platform/quadro/standard_method_codec.h"

#include <QDebug>

namespace quadro {

namespace {

const QString kListen = QStringLiteral("listen");
const QString kCancel = QStringLiteral("cancel");

// ---- native side ------------------------------------------------------------------------

// Delivers the events of one listening until it is cancelled or ended.
class ChannelEventSink final : public EventSink {
public:
    ChannelEventSink(BinaryMessenger* messenger, QString name, std::shared_ptr<bool> active)
        : m_messenger(messenger), m_name(std::move(name)), m_active(std::move(active))
    {
    }

    void success(const EncodableValue& event) override
    {
        if (*m_active)
            m_messenger->send(m_name, StandardMethodCodec::encodeSuccessEnvelope(event));
    }

    void error(const QString& code, const QString& message, const EncodableValue& details) override
    {
        if (*m_active)
            m_messenger->send(m_name, StandardMethodCodec::encodeErrorEnvelope(code, message, details));
    }

    void endOfStream() override
    {
        if (!*m_active)
            return;
        *m_active = false;
        m_messenger->send(m_name, QByteArray());
    }

private:
    BinaryMessenger* m_messenger;
    QString m_name;
    std::shared_ptr<bool> m_active;
};

struct StreamState {
    StreamHandler handler;
    std::shared_ptr<bool> listening; // the current sink's flag
};

void answer(MethodResult& result, const std::optional<StreamError>& error)
{
    if (error)
        result.error(error->code, error->message, error->details);
    else
        result.success();
}

// ---- caller side ------------------------------------------------------------------------

class ChannelSubscription final : public EventSubscription {
public:
    struct State {
        bool active = true;
        EventCallbacks callbacks;
    };

    ChannelSubscription(BinaryMessenger* messenger, QString name, EncodableValue arguments, EventCallbacks callbacks)
        : m_messenger(messenger), m_name(std::move(name)), m_arguments(std::move(arguments))
    {
        m_state->callbacks = std::move(callbacks);
    }

    ~ChannelSubscription() override { cancel(); }

    void start()
    {
        m_messenger->setMessageHandler(
            m_name, [state = m_state, messenger = m_messenger, name = m_name](const QByteArray& message, BinaryReply reply) {
                const QByteArray none;
                reply(&none);
                if (!state->active)
                    return;
                if (message.isEmpty()) {
                    state->active = false;
                    messenger->setMessageHandler(name, {});
                    if (state->callbacks.onDone)
                        state->callbacks.onDone();
                    return;
                }
                try {
                    EncodableValue event = StandardMethodCodec::decodeEnvelope(message);
                    if (state->callbacks.onEvent)
                        state->callbacks.onEvent(event);
                } catch (const PlatformException& e) {
                    if (state->callbacks.onError)
                        state->callbacks.onError(e);
                } catch (const CodecError& e) {
                    qWarning().noquote() << "[quadro] malformed event on" << name << ":" << e.what();
                    if (state->callbacks.onError)
                        state->callbacks.onError(PlatformException(QStringLiteral("malformed_event"), QString::fromUtf8(e.what())));
                }
            });

        m_messenger->send(m_name, StandardMethodCodec::encodeMethodCall({kListen, m_arguments}),
                          [state = m_state, messenger = m_messenger, name = m_name](const QByteArray* reply) {
                              if (!state->active)
                                  return;
                              std::optional<PlatformException> refusal;
                              if (!reply || reply->isEmpty()) {
                                  refusal = PlatformException(QStringLiteral("not_implemented"),
                                                              QString::fromUtf8(MissingPluginException(name, kListen).what()));
                              } else {
                                  try {
                                      StandardMethodCodec::decodeEnvelope(*reply);
                                  } catch (const PlatformException& e) {
                                      refusal = e;
                                  } catch (const CodecError& e) {
                                      refusal = PlatformException(QStringLiteral("malformed_reply"), QString::fromUtf8(e.what()));
                                  }
                              }
                              if (!refusal)
                                  return;
                              state->active = false;
                              messenger->setMessageHandler(name, {});
                              if (state->callbacks.onError)
                                  state->callbacks.onError(*refusal);
                          });
    }

    void cancel() override
    {
        if (!m_state->active)
            return;
        m_state->active = false;
        m_messenger->setMessageHandler(m_name, {});
        m_messenger->send(m_name, StandardMethodCodec::encodeMethodCall({kCancel, m_arguments}),
                          [name = m_name](const QByteArray* reply) {
                              if (!reply || reply->isEmpty())
                                  return;
                              try {
                                  StandardMethodCodec::decodeEnvelope(*reply);
                              } catch (const std::exception& e) {
                                  qWarning().noquote() << "[quadro] cancelling the stream on" << name << "failed:" << e.what();
                              }
                          });
    }

    bool isActive() const override { return m_state->active; }

private:
    BinaryMessenger* m_messenger;
    QString m_name;
    EncodableValue m_arguments;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace

EventChannel::EventChannel(BinaryMessenger* messenger, QString name) : m_messenger(messenger), m_name(std::move(name)) {}

void EventChannel::setStreamHandler(StreamHandler handler)
{
    if (!handler.onListen && !handler.onCancel) {
        m_messenger->setMessageHandler(m_name, {});
        return;
    }
    auto state = std::make_shared<StreamState>();
    state->handler = std::move(handler);
    MethodChannel channel(m_messenger, m_name);
    channel.setMethodCallHandler([state, messenger = m_messenger, name = m_name](const MethodCall& call,
                                                                                 std::unique_ptr<MethodResult> result) {
        if (call.method == kListen) {
            // A second listening replaces the first: the old sink goes quiet first.
            if (state->listening && *state->listening) {
                *state->listening = false;
                if (state->handler.onCancel)
                    state->handler.onCancel(EncodableValue());
            }
            auto listening = std::make_shared<bool>(true);
            state->listening = listening;
            std::optional<StreamError> error;
            if (state->handler.onListen)
                error = state->handler.onListen(call.arguments, std::make_unique<ChannelEventSink>(messenger, name, listening));
            if (error)
                *listening = false;
            answer(*result, error);
        } else if (call.method == kCancel) {
            if (!state->listening || !*state->listening) {
                result->error(QStringLiteral("no_active_stream"), QStringLiteral("No active stream to cancel"));
                return;
            }
            *state->listening = false;
            std::optional<StreamError> error;
            if (state->handler.onCancel)
                error = state->handler.onCancel(call.arguments);
            answer(*result, error);
        } else {
            result->notImplemented();
        }
    });
}

std::unique_ptr<EventSubscription> EventChannel::listen(const EncodableValue& arguments, EventCallbacks callbacks)
{
    auto subscription = std::make_unique<ChannelSubscription>(m_messenger, m_name, arguments, std::move(callbacks));
    subscription->start();
    return subscription;
}

} // namespace quadro
