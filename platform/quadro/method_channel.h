#pragma once
// Method calls over a channel with the standard method codec: the native side answers with
// a result, an error or "not implemented"; the caller awaits the result.

#include "platform/quadro/binary_messenger.h"
#include "platform/quadro/encodable_value.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>

namespace quadro {

struct MethodCall {
    QString method;
    EncodableValue arguments;
};

// The error answer of a platform call.
class PlatformException : public std::runtime_error {
public:
    PlatformException(QString code, QString message, EncodableValue details = {});
    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }
    const EncodableValue& details() const { return m_details; }

private:
    QString m_code;
    QString m_message;
    EncodableValue m_details;
};

// No native side answers the channel, or its handler does not know the method.
class MissingPluginException : public std::runtime_error {
public:
    MissingPluginException(const QString& channel, const QString& method);
};

// The one-shot answer of a call on the native side. Destroying it unanswered answers
// "not implemented", so a caller never waits forever.
class MethodResult {
public:
    explicit MethodResult(BinaryReply reply);
    ~MethodResult();
    MethodResult(const MethodResult&) = delete;
    MethodResult& operator=(const MethodResult&) = delete;

    void success(const EncodableValue& result = {});
    void error(const QString& code, const QString& message = {}, const EncodableValue& details = {});
    void notImplemented();

private:
    BinaryReply m_reply;
};

using MethodCallHandler = std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;

class MethodChannel {
public:
    MethodChannel(BinaryMessenger* messenger, QString name);

    const QString& name() const { return m_name; }

    // Native side: answer the calls that arrive on this channel (an empty handler removes it).
    void setMethodCallHandler(MethodCallHandler handler);

    // Caller side with callbacks; any of them may be empty.
    void invokeMethod(const QString& method, const EncodableValue& arguments,
                      std::function<void(const EncodableValue&)> onSuccess,
                      std::function<void(const PlatformException&)> onError = {},
                      std::function<void()> onNotImplemented = {});

    // Caller side, awaitable: the result, or PlatformException / MissingPluginException.
    QCoro::Task<EncodableValue> invoke(QString method, EncodableValue arguments = {});

private:
    BinaryMessenger* m_messenger;
    QString m_name;
};

} // namespace quadro
