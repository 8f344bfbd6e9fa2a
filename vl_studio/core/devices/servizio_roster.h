#pragma once
// The device roster as this device uses it: enrol (learning its state in the studio), confirm a
// pending device with the code it shows, revoke a device, and this device's id and fingerprint.
//
//   vl::ServizioRoster roster(client, portachiavi);
//   const vl::EsitoArruolamento esito = co_await roster.arruola(studioId);
//   if (esito.stato == vl::StatoDispositivo::pending) mostraQr(esito.qr, esito.codiceConferma);
//
// Failures: RosterChiusoException (no studio, secure store failing, roster not ready) and
// RosterRifiutoException (refusals, no network). UI thread only; no state of its own.

#include "vl_studio/core/devices/http_trasporto_roster.h"
#include "vl_studio/core/devices/riga_roster.h"

#include <memory>

namespace vl {

class PortachiaviDispositivo;

class ServizioRoster {
public:
    // `portachiavi` must outlive the service. `piattaforma` is sent as "platform" when not empty.
    ServizioRoster(std::shared_ptr<ApiClient> client, PortachiaviDispositivo& portachiavi, QString piattaforma);
    // With the diagnostics platform label.
    ServizioRoster(std::shared_ptr<ApiClient> client, PortachiaviDispositivo& portachiavi);

    QCoro::Task<QString> deviceIdLocale(QString studioId);
    QCoro::Task<QString> improntaLocale();
    QCoro::Task<EsitoArruolamento> arruola(QString studioId, QString invitoId = {});
    // `codice`: the six digits the pending device shows.
    QCoro::Task<QList<RigaRoster>> conferma(QString codice, QString deviceIdDaConfermare, QString studioId);
    QCoro::Task<QList<RigaRoster>> revoca(QString deviceIdDaRevocare);

    HttpTrasportoRoster& trasporto() { return m_trasporto; }

private:

    HttpTrasportoRoster m_trasporto;
    PortachiaviDispositivo& m_portachiavi;
    GenereDispositivo m_genere = GenereDispositivo::desktop;
    QString m_piattaforma;
};

// The refusal of an answer outside 200-299: 503 "roster_non_pronto" closes the roster
// (registroNonPronto); anything else is a RosterRifiutoException with the error code (or
// "errore_sconosciuto"), the status and the answer's "motivo".
[[noreturn]] void rifiutoRoster(const RispostaRelay& risposta);

} // namespace vl
