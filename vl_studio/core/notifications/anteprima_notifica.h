#pragma once
// The last lines of each chat's notification, remembered in the device preferences so that the
// next notification of the chat shows them again, oldest first, at most five.

#include "platform/notifications/local_notifications.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vl {

using RigaNotifica = velplat::NotificationLine;

// Appends `testo` stamped with the current time and gives the chat's lines, oldest first.
QList<RigaNotifica> ricordaRiga(const QString& chiaveChat, const QString& testo);
void dimenticaRighe(const QString& chiaveChat);
// Forgets the lines of every chat and deletes the folder of preview pictures
// ("anteprime_notifiche" in `cartellaTemporanea`, the application's temporary folder when
// empty). Gives the number of chats whose lines were forgotten.
int dimenticaTutteLeRighe(const QString& cartellaTemporanea = QString());

// One stored entry ("<ms since epoch>|<text>") read back; none when it does not read so.
std::optional<RigaNotifica> rigaDaVoce(const QString& voce);

} // namespace vl
