#include "vl_studio/core/realtime/ws_event.h"

namespace vl {

void WsEventStream::emetti(WsEvent event)
{
    if (m_chiuso)
        return;
    // Queued so a subscriber never runs inside the socket's own callback.
    QMetaObject::invokeMethod(
        this, [this, event = std::move(event)]() { Q_EMIT evento(event); }, Qt::QueuedConnection);
}

void WsEventStream::chiudi()
{
    if (m_chiuso)
        return;
    m_chiuso = true;
    QMetaObject::invokeMethod(this, [this]() { Q_EMIT finito(); }, Qt::QueuedConnection);
}

} // namespace vl

#include "moc_ws_event.cpp"
