#pragma once
// The listen button of a chat notification about a voice message: the message's id is
// remembered per notification; the button opens the chat and asks the voice player of that
// message to start by itself. The request is also stored, so it survives a start of the
// application, and holds for two minutes.

#include "platform/notifications/local_notifications.h"
#include "vl_studio/core/services/segnale_tocco.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

inline const QString kTastoAscolta = QStringLiteral("vel_ascolta");

// Trimmed, 1 to 128 of letters, digits and "_.:-".
bool idVocaleValido(const std::optional<QString>& id);

// The chat buttons: none without buttons; else listen first when `vocaleId` is valid, then
// reply and mark read.
QList<velplat::NotificationAction> tastiChatConVoce(bool conTasti, const std::optional<QString>& vocaleId);

void ricordaVocaleDellaNotifica(int id, const std::optional<QString>& vocaleId);
// The voice id of notification `id`, taken (forgotten) and turned into a listen request.
std::optional<QString> prendiVocaleDellaNotifica(int id);
void chiediDiAscoltare(const QString& vocaleId);

bool eTastoAscolta(const velplat::NotificationResponse& risposta);
// The listen button: takes the voice id, then hands the payload to `apri` (the chat opens even
// without a voice id).
void gestisciAscolta(const velplat::NotificationResponse& risposta, const std::function<void(const QString&)>& apri);

// The voice message id to play, for the voice players to watch (none at start).
SegnaleTocco& vocaleDaAscoltare();
// Whether the player of `vocaleId` should start now; a yes consumes the request.
bool vocaleDaFarPartire(const QString& vocaleId);
// The voice id of a stored request ("<ms>|<id>") still valid at `adessoMs`: at most 120 s old
// and at most 60 s in the future.
std::optional<QString> vocaleDaValore(const QString& valore, qint64 adessoMs);

} // namespace vl
