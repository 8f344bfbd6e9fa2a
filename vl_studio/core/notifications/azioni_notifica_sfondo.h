#pragma once
// Buttons that need no screen, run against the back end with a client of their own: the chat
// buttons (reply, mark read) and "answer personally" / "leave it to the AI". Without a sign-in
// nothing is sent and the notification is replaced by the failure notice.

#include "vl_studio/core/notifications/notification_service.h"

namespace vl {

// A fresh ApiClient with the sign-in stored on this device; none when nobody is signed in.
QCoro::Task<std::optional<PostJson>> clienteDallaSessioneSalvata();

QCoro::Task<EsitoAzione> eseguiAzioneNotificaVera(velplat::NotificationResponse risposta, NotificationService* service);
QCoro::Task<EsitoAzione> eseguiTastoStudioVero(velplat::NotificationResponse risposta, NotificationService* service);

} // namespace vl
