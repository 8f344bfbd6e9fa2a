#pragma once
// Event streams over a channel: the caller listens (with arguments) and cancels through
// method calls "listen" and "cancel"; the native side sends events, errors and the end.

#include "platform/quadro/method_channel.h"

#include <optional>

namespace quadro {

// The native side's way to deliver events of one listening; valid until cancelled or ended.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void success(const EncodableValue& event) = 0;
    virtual void error(const QString& code, const QString& message = {}, const EncodableValue& details = {}) = 0;
    virtual void endOfStream() = 0;
};

struct StreamError {
    QString code;
    QString message;
    EncodableValue details;
};

struct StreamHandler {
    // Starts delivering to `sink`; an error refuses the listening.
    std::function<std::optional<StreamError>(const EncodableValue& arguments, std::unique_ptr<EventSink> sink)> onListen;
    // Stops delivering; the sink handed to onListen must not be used after this.
    std::function<std::optional<StreamError>(const EncodableValue& arguments)> onCancel;
};

// The caller's listening; destroying it cancels the stream.
class EventSubscription {
public:
    virtual ~EventSubscription() = default;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

struct EventCallbacks {
    std::function<void(const EncodableValue&)> onEvent;
    std::function<void(const PlatformException&)> onError;
    std::function<void()> onDone;
};

class EventChannel {
public:
    EventChannel(BinaryMessenger* messenger, QString name);

    const QString& name() const { return m_name; }

    // Native side.
    void setStreamHandler(StreamHandler handler);

    // Caller side (one listening per channel on a messenger end at a time): starts listening; a refusal or a missing native side reaches onError
    // (MissingPluginException's text as a PlatformException with code "not_implemented").
    std::unique_ptr<EventSubscription> listen(const EncodableValue& arguments, EventCallbacks callbacks);

private:
    BinaryMessenger* m_messenger;
    QString m_name;
};

} // namespace quadro
