#pragma once
// The one REST client of WhatsApp calls: places, answers, rejects and closes calls, reads one
// call's detail, reads and asks for a client's call permission, reads and switches on the
// studio's calling settings. Every HTTP failure becomes an ErroreChiamataWa; any other failure
// (an answer that is not a JSON object) passes unchanged. Nothing is retried or shown here.
//
//   auto repo = container.read(vl::conversations::chiamateWaRepositoryProvider);
//   const QString callId = co_await repo->avvia(waUserId, offerta);
//
// The call media never pass through here: only the SDP texts, which are never logged.

#include "vl_studio/features/conversations/calls/dati_chiamate_wa.h"

#include "platform/state/provider.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <memory>

namespace vl {
class ApiClient;
class WsEventStream;
} // namespace vl

namespace vl::conversations {

class ChiamateWaRepository {
public:
    explicit ChiamateWaRepository(std::shared_ptr<ApiClient> client);

    // POST "/chat/wa-call/avvia" {"wa_user_id", "sdp"}: the new call's id (never empty).
    QCoro::Task<QString> avvia(QString waUserId, QString sdpOfferta) const;
    // POST "/chat/wa-call/<id>/rispondi" {"sdp"}.
    QCoro::Task<> rispondi(QString callId, QString sdpRisposta) const;
    // POST "/chat/wa-call/<id>/chiudi".
    QCoro::Task<> chiudi(QString callId) const;
    // POST "/chat/wa-call/<id>/rifiuta".
    QCoro::Task<> rifiuta(QString callId) const;
    // GET "/chat/wa-call/<id>".
    QCoro::Task<DettaglioChiamata> dettaglio(QString callId) const;
    // GET "/chat/wa-call/permesso?wa_user_id=<client>".
    QCoro::Task<PermessoChiamata> permesso(QString waUserId) const;
    // POST "/chat/wa-call/chiedi-permesso" {"wa_user_id"}.
    QCoro::Task<> chiediPermesso(QString waUserId) const;
    // GET "/chat/wa-call-impostazioni".
    QCoro::Task<ImpostazioniChiamate> impostazioni() const;
    // POST "/chat/wa-call-impostazioni/attiva": the settings after switching calling on.
    QCoro::Task<ImpostazioniChiamate> attiva() const;

private:
    std::shared_ptr<ApiClient> m_client;
};

// One repository over the application's ApiClient.
extern const velplat::Provider<std::shared_ptr<ChiamateWaRepository>> chiamateWaRepositoryProvider;

// The realtime events the call screens listen to: the shared socket's broadcast stream, every
// type included (each listener picks its "wa_call:" types).
extern const velplat::Provider<QPointer<WsEventStream>> eventiChiamataProvider;

} // namespace vl::conversations
