#include "platform/quadro/method_channel.h"

#include "platform/quadro/standard_method_codec.h"

#include <QDebug>

#include <coroutine>
#include <optional>

namespace quadro {

PlatformException::PlatformException(QString code, QString message, EncodableValue details)
    : std::runtime_error((code + (message.isEmpty() ? QString() : QStringLiteral(": ") + message)).toStdString()),
      m_code(std::move(code)),
      m_message(std::move(message)),
      m_details(std::move(details))
{
}

MissingPluginException::MissingPluginException(const QString& channel, const QString& method)
    : std::runtime_error(
        QStringLiteral("No implementation found for method %1 on channel %2").arg(method, channel).toStdString())
{
}

// ---- MethodResult -----------------------------------------------------------------------

MethodResult::MethodResult(BinaryReply reply) : m_reply(std::move(reply)) {}

MethodResult::~MethodResult()
{
    if (m_reply)
        notImplemented();
}

void MethodResult::success(const EncodableValue& result)
{
    if (!m_reply) {
        qWarning() << "[quadro] method result answered twice; the later success is ignored";
        return;
    }
    const QByteArray envelope = StandardMethodCodec::encodeSuccessEnvelope(result);
    std::exchange(m_reply, {})(&envelope);
}

void MethodResult::error(const QString& code, const QString& message, const EncodableValue& details)
{
    if (!m_reply) {
        qWarning().noquote() << "[quadro] method result answered twice; the later error" << code << "is ignored";
        return;
    }
    const QByteArray envelope = StandardMethodCodec::encodeErrorEnvelope(code, message, details);
    std::exchange(m_reply, {})(&envelope);
}

void MethodResult::notImplemented()
{
    if (!m_reply) {
        qWarning() << "[quadro] method result answered twice; the later \"not implemented\" is ignored";
        return;
    }
    const QByteArray empty;
    std::exchange(m_reply, {})(&empty);
}

// ---- MethodChannel ----------------------------------------------------------------------

MethodChannel::MethodChannel(BinaryMessenger* messenger, QString name)
    : m_messenger(messenger), m_name(std::move(name))
{
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler)
{
    if (!handler) {
        m_messenger->setMessageHandler(m_name, {});
        return;
    }
    m_messenger->setMessageHandler(
        m_name, [name = m_name, handler = std::move(handler)](const QByteArray& message, BinaryReply reply) {
            MethodCall call;
            try {
                call = StandardMethodCodec::decodeMethodCall(message);
            } catch (const CodecError& e) {
                qWarning().noquote() << "[quadro] malformed method call on" << name << ":" << e.what();
                const QByteArray envelope =
                    StandardMethodCodec::encodeErrorEnvelope(QStringLiteral("malformed_call"), QString::fromUtf8(e.what()));
                reply(&envelope);
                return;
            }
            auto result = std::make_unique<MethodResult>(std::move(reply));
            try {
                handler(call, std::move(result));
            } catch (const std::exception& e) {
                // The result went to the handler; if it was dropped unanswered the caller
                // already hears "not implemented".
                qWarning().noquote() << "[quadro] handler of" << name << "method" << call.method << "threw:" << e.what();
            }
        });
}

namespace {

// How a reply reads for a caller.
struct CallOutcome {
    bool notImplemented = false;
    EncodableValue value;
    std::optional<PlatformException> error;
};

CallOutcome readReply(const QByteArray* reply, const QString& channel, const QString& method)
{
    CallOutcome outcome;
    if (!reply || reply->isEmpty()) {
        outcome.notImplemented = true;
        return outcome;
    }
    try {
        outcome.value = StandardMethodCodec::decodeEnvelope(*reply);
    } catch (const PlatformException& e) {
        outcome.error = e;
    } catch (const CodecError& e) {
        qWarning().noquote() << "[quadro] malformed reply to" << method << "on" << channel << ":" << e.what();
        outcome.error = PlatformException(QStringLiteral("malformed_reply"), QString::fromUtf8(e.what()));
    }
    return outcome;
}

// Suspends a coroutine until the reply of one message arrives.
class ReplyAwaiter {
public:
    struct State {
        bool done = false;
        std::optional<QByteArray> reply;
        std::coroutine_handle<> waiting;
    };

    ReplyAwaiter(BinaryMessenger* messenger, QString channel, QByteArray message)
        : m_messenger(messenger), m_channel(std::move(channel)), m_message(std::move(message))
    {
    }

    bool await_ready() const noexcept { return false; }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        m_messenger->send(m_channel, m_message, [state = m_state](const QByteArray* reply) {
            state->done = true;
            if (reply)
                state->reply = *reply;
            if (state->waiting)
                std::exchange(state->waiting, {}).resume();
        });
        if (m_state->done)
            return false; // answered synchronously: do not suspend
        m_state->waiting = handle;
        return true;
    }

    std::optional<QByteArray> await_resume() { return std::move(m_state->reply); }

private:
    BinaryMessenger* m_messenger;
    QString m_channel;
    QByteArray m_message;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace

void MethodChannel::invokeMethod(const QString& method, const EncodableValue& arguments,
                                 std::function<void(const EncodableValue&)> onSuccess,
                                 std::function<void(const PlatformException&)> onError,
                                 std::function<void()> onNotImplemented)
{
    const QByteArray message = StandardMethodCodec::encodeMethodCall({method, arguments});
    m_messenger->send(m_name, message,
                      [channel = m_name, method, onSuccess = std::move(onSuccess), onError = std::move(onError),
                       onNotImplemented = std::move(onNotImplemented)](const QByteArray* reply) {
                          const CallOutcome outcome = readReply(reply, channel, method);
                          if (outcome.notImplemented) {
                              if (onNotImplemented)
                                  onNotImplemented();
                          } else if (outcome.error) {
                              if (onError)
                                  onError(*outcome.error);
                          } else if (onSuccess) {
                              onSuccess(outcome.value);
                          }
                      });
}

QCoro::Task<EncodableValue> MethodChannel::invoke(QString method, EncodableValue arguments)
{
    // Copies: the channel object may be gone by the time the reply arrives.
    const QString channel = m_name;
    QByteArray message = StandardMethodCodec::encodeMethodCall({method, arguments});
    const std::optional<QByteArray> reply = co_await ReplyAwaiter(m_messenger, channel, std::move(message));
    CallOutcome outcome = readReply(reply ? &*reply : nullptr, channel, method);
    if (outcome.notImplemented)
        throw MissingPluginException(channel, method);
    if (outcome.error)
        throw *outcome.error;
    co_return std::move(outcome.value);
}

} // namespace quadro
