#pragma once
// How the linking screen's notifier reaches the roster: enrol again for a fresh code and QR
// payload, and ask the key relay for this device's state while it waits to be confirmed.

#include "vl_studio/core/devices/sonda_stato_dispositivo.h"
#include "vl_studio/core/devices/servizio_roster.h"

#include <memory>

namespace vl {

class AzioniCollegamento {
public:
    virtual ~AzioniCollegamento() = default;
    virtual QCoro::Task<EsitoArruolamento> rigenera() = 0;
    virtual QCoro::Task<StatoDiQui> stato(QString deviceId) = 0;
};

class AzioniCollegamentoVere final : public AzioniCollegamento {
public:
    // `portachiavi` (this device's keychain over the system secure store) must outlive this.
    AzioniCollegamentoVere(std::shared_ptr<ApiClient> client, PortachiaviDispositivo& portachiavi);

    // A new enrolment for the client's studio ("" without one), without an invitation. The
    // roster's failures pass through unchanged.
    QCoro::Task<EsitoArruolamento> rigenera() override;
    QCoro::Task<StatoDiQui> stato(QString deviceId) override;

private:
    std::shared_ptr<ApiClient> m_client;
    ServizioRoster m_roster;
    HttpTrasportoChiavi m_trasportoChiavi;
    SondaStatoDispositivo m_sonda;
};

} // namespace vl
