#pragma once
// The realtime events that must act even with no screen open: a client's chat message marks
// the conversation unread and may ring, a conversation handed over to the user rings, a new
// booking rings, and a general notification of the back end is shown. Every other event is
// left to its own listeners.
//
//   vl::AvvisiTempoReale avvisi(service->events(), vl::NotificationService::instance(), demoActive);

#include "vl_studio/core/realtime/ws_event.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

namespace vl {

class NotificationService;

// Whether a client's chat message may ring: not when it asks for silence ("senza_squillo")
// nor when its client is muted.
bool chatWsDeveSuonare(const nlohmann::ordered_json& messaggio, const QSet<QString>& silenziati);

class AvvisiTempoReale final : public QObject {
    Q_OBJECT

public:
    // `demoAttiva`: the guided demo's made-up events never ring. `service` must outlive this.
    AvvisiTempoReale(WsEventStream& eventi, NotificationService& service, std::function<bool()> demoAttiva = {},
                     QObject* parent = nullptr);

    // Handles one event (what the stream delivers).
    void gestisci(const WsEvent& evento);

private:
    void messaggioChat(const nlohmann::ordered_json& dati);
    void aggiornamentoChat(const nlohmann::ordered_json& dati);
    void aggiornamentoPrenotazione(const nlohmann::ordered_json& dati);
    void notificaGenerale(const nlohmann::ordered_json& dati);

    QPointer<NotificationService> m_service;
    std::function<bool()> m_demoAttiva;
};

} // namespace vl
