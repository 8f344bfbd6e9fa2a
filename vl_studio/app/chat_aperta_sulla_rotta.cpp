#include "vl_studio/app/chat_aperta_sulla_rotta.h"

#include "vl_studio/core/notifications/notification_service.h"
#include "vl_studio/features/conversations/conversation_routes.h"

#include "platform/async/zone_handler.h"
#include "platform/routing/router.h"

namespace vl {

ChatApertaSullaRotta::ChatApertaSullaRotta(velplat::Router* router, NotificationService& service, QObject* parent)
    : QObject(parent)
    , m_router(router)
    , m_service(&service)
{
    if (m_router)
        connect(m_router, &velplat::Router::locationChanged, this, &ChatApertaSullaRotta::locationChanged);
    locationChanged();
}

ChatApertaSullaRotta::~ChatApertaSullaRotta()
{
    if (m_service && m_aperta)
        m_service->clearOpenChat(*m_aperta);
}

void ChatApertaSullaRotta::locationChanged()
{
    const std::optional<QString> ora =
        m_router ? conversations::chatKeyOfRoute(m_router->currentLocation()) : std::nullopt;
    if (ora == m_aperta || !m_service)
        return;
    if (m_aperta)
        m_service->clearOpenChat(*m_aperta);
    m_aperta = ora;
    if (ora) {
        m_service->setOpenChatId(*ora);
        velplat::start(m_service->cancelChatNotifications(*ora));
    }
}

} // namespace vl

#include "moc_chat_aperta_sulla_rotta.cpp"
