#pragma once
// The buttons of studio notifications (an appointment, a conversation handed over by the AI
// agent, a client to call back). What they act on is stored under the notification's id by
// whoever shows such a notification, as {"g", "rif", "appt", "host"}; "answer personally" and
// "leave it to the AI" only talk to the back end, the others open a screen through a payload.

#include "vl_studio/core/notifications/azioni_notifica.h"

#include <nlohmann/json.hpp>

namespace vl {

inline const QString kTastoApriAppuntamento = QStringLiteral("vel_apri_appuntamento");
inline const QString kTastoScriviCliente = QStringLiteral("vel_scrivi_cliente");
inline const QString kTastoRispondoIo = QStringLiteral("vel_rispondo_io");
inline const QString kTastoLasciaAi = QStringLiteral("vel_lascia_ai");
inline const QString kTastoRichiama = QStringLiteral("vel_richiama");

enum class GruppoTasti { appuntamento, passaggio, richiama };

std::optional<GruppoTasti> gruppoDaTesto(const QString& testo);

struct DestinoTasti {
    GruppoTasti gruppo = GruppoTasti::appuntamento;
    QString clientRef;
    std::optional<QString> appuntamento;
    std::optional<QString> hostStudioId;

    // From {"azioni", "client_ref", "appointment_ref", "host_studio_id"}; none unless the group
    // is known and the reference well formed.
    static std::optional<DestinoTasti> daDati(const nlohmann::ordered_json& dati);
    // From the stored form {"g", "rif", "appt", "host"}.
    static std::optional<DestinoTasti> daMappa(const nlohmann::ordered_json& mappa);
    nlohmann::ordered_json perMappa() const;
    // "rif:<reference>[:host:<studio>]": the chat of this client.
    QString caricoChat() const;

    bool operator==(const DestinoTasti&) const = default;
};

void ricordaTasti(int id, const DestinoTasti& destino);
std::optional<DestinoTasti> leggiTasti(int id);
// Forgets both the studio and the chat destination of `id`.
void dimenticaTasti(int id);

bool eUnTastoStudio(const QString& actionId);
bool eUnTastoInSfondo(const QString& actionId);

// The payload a screen-opening studio button leads to; none for other buttons.
std::optional<QString> caricoDaRisposta(const velplat::NotificationResponse& risposta);
std::optional<QString> caricoDelTasto(const QString& actionId, const DestinoTasti& destino);

// Replaces notification `id` with the notice of a failed studio button; a tap opens `payload`.
QCoro::Task<> avvisaTastoFallito(velplat::LocalNotifications& facility, int id, QString actionId, QString payload);
QCoro::Task<> chiudiNotificaTasti(velplat::LocalNotifications& facility, int id);

// Runs "answer personally" or "leave to the AI" through `post`.
QCoro::Task<EsitoAzione> eseguiTastoInSfondo(velplat::NotificationResponse risposta, PostJson post,
                                             std::shared_ptr<velplat::LocalNotifications> facility);

} // namespace vl
