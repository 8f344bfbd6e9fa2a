#pragma once
// This device's state at the key relay, as a pending device polls it while it waits to be
// confirmed: the recipients request answers 2xx only for an active device.

#include "vl_studio/core/devices/http_trasporto_chiavi.h"

namespace vl {

enum class StatoDiQui { inAttesa, attivo, revocato, sconosciuto, nonSiSa };

class SondaStatoDispositivo {
public:
    // `trasporto` must outlive the probe.
    explicit SondaStatoDispositivo(HttpTrasportoChiavi& trasporto);

    // A blank id, an unreachable relay or an unknown error give nonSiSa.
    QCoro::Task<StatoDiQui> guarda(QString deviceId);

private:
    HttpTrasportoChiavi& m_trasporto;
};

} // namespace vl
