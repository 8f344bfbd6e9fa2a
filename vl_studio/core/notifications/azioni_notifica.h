#pragma once
// The buttons of a chat notification: a reply typed into the notification and "mark read".
// Both act on the client reference remembered for the notification's id when it was shown,
// and talk only to the back end; a failure replaces the notification with a notice whose tap
// opens the chat.

#include "platform/notifications/local_notifications.h"
#include "vl_studio/core/services/tocco_notifica.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace vl {

inline const QString kTastoRispondi = QStringLiteral("vel_rispondi");
inline const QString kTastoLetto = QStringLiteral("vel_letto");

enum class EsitoAzione {
    fatta,
    fallita,
    // Not this kind of button, nothing remembered for it, or an empty reply.
    niente,
};

// Whether `clientRef` (trimmed) is a client reference: only then are buttons offered.
bool haTastiRisposta(const std::optional<QString>& clientRef);

void ricordaDestino(int id, const QString& clientRef);
// The remembered reference, none when missing or not of the reference form.
std::optional<QString> leggiDestino(int id);
void dimenticaDestino(int id);

// Reply (with its text field) then mark read, labels in the current language.
QList<velplat::NotificationAction> tastiChat();

bool eUnTastoNostro(const velplat::NotificationResponse& risposta);

// The language sent with a reply: the saved one, else the one the start-up would pick.
QCoro::Task<QString> linguaDiChiRisponde();

// Shows the failure notice in place of notification `id` (payload kept, so a tap opens the
// chat); `risposta` tells a failed reply from a failed read mark.
using AvvisoAzioneFallita = std::function<QCoro::Task<>(int id, QString payload, bool risposta)>;
// Removes notification `id` and clears its chat.
using ChiudiNotificaChat = std::function<QCoro::Task<>(int id, QString payload)>;

// The back end refused a button ("ok" false: its "error", else "rifiutata"), or the client's
// channel never got it ("non_consegnata", a non-null "delivery_error").
class AzioneRifiutata : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws AzioneRifiutata for a refused answer; `guardaConsegna` also checks the delivery.
void controllaEsitoAzione(const nlohmann::ordered_json& risposta, bool guardaConsegna);

// Runs a chat button against the back end through `post`.
QCoro::Task<EsitoAzione> eseguiAzioneNotifica(velplat::NotificationResponse risposta, AvvisoAzioneFallita avviso,
                                              PostJson post, ChiudiNotificaChat chiudi);

} // namespace vl
