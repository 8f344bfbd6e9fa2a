#pragma once
// A joining device enters the studio with the key deck: it opens a deck of its studio with the
// server half, proves it to the back end with the deck's proof and, once the back end says the
// device is active, takes the deck's epoch keys.
//
//   vl::EntrataColMazzo entrata(luoghi, trasporto, deviceId, studio);
//   const vl::EsitoEntrataMazzo esito = co_await entrata.prova();
//   if (esito.entrato) depositaPerMe(*esito.anello);
//
// Failures that the back end or the files explain come back as a text in the result; failures
// of the device id function or of opening (other than MazzoIlleggibile) propagate.

#include "vl_studio/core/vault/deposito_mazzo.h"

namespace vl {

struct EsitoEntrataMazzo {
    bool entrato = false;
    // "entrato", or why not ("nessun_mazzo", "niente_meta", a MazzoIlleggibile code, ...).
    QString testo;
    std::shared_ptr<PortachiaviEpoche> anello;
};

class EntrataColMazzo {
public:
    EntrataColMazzo(LuoghiCloud luoghi, std::shared_ptr<HttpTrasportoMazzo> trasporto, FonteDeviceId deviceId,
                    QString studioId);

    QCoro::Task<EsitoEntrataMazzo> prova();

private:
    LuoghiCloud m_luoghi;
    std::shared_ptr<HttpTrasportoMazzo> m_trasporto;
    FonteDeviceId m_deviceId;
    QString m_studioId;
};

} // namespace vl
