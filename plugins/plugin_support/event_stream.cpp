#include "plugins/plugin_support/event_stream.h"

namespace velplugins {

EventStream::EventStream(quadro::BinaryMessenger* messenger, const QString& name) : m_channel(messenger, name)
{
    quadro::StreamHandler handler;
    handler.onListen = [this](const quadro::EncodableValue&, std::unique_ptr<quadro::EventSink> sink) {
        m_sink = std::move(sink);
        return std::optional<quadro::StreamError>();
    };
    handler.onCancel = [this](const quadro::EncodableValue&) {
        m_sink.reset();
        return std::optional<quadro::StreamError>();
    };
    m_channel.setStreamHandler(std::move(handler));
}

EventStream::~EventStream()
{
    close();
}

void EventStream::send(const quadro::EncodableValue& event)
{
    if (m_sink)
        m_sink->success(event);
}

void EventStream::close()
{
    m_channel.setStreamHandler({});
    m_sink.reset();
}

} // namespace velplugins
