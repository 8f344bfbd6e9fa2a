#pragma once
// Keeps the key deck in the studio's cloud places current. The principal device runs it after
// the daily backup, after a destination was switched on or off and after a revocation; it reads
// the keys and the device id only when it runs, through the functions it was given.
//
//   vl::DepositoMazzo deposito(luoghi, trasporto, deviceId, studio, anello);
//   const vl::EsitoDepositoMazzo esito = co_await deposito.aggiorna();
//
// Unreachable places are skipped and a network failure of the deck endpoints ends the run with a
// result; only failures of the given functions and of opening (other than MazzoIlleggibile)
// propagate. UI thread only.

#include "vl_studio/core/devices/file_mazzo.h"
#include "vl_studio/core/vault/file_chiave_backup.h"

#include <functional>
#include <memory>

namespace vl {

enum class EsitoDepositoMazzo { nessunCloud, nessunaChiave, nienteMeta, giaFresco, scritto, nonScritto };

// "EsitoDepositoMazzo.scritto", ...
QString nomeDi(EsitoDepositoMazzo esito);

using LuoghiCloud = QList<std::shared_ptr<PortaFileCloud>>;
using FonteDeviceId = std::function<QCoro::Task<QString>()>;
using FonteAnello = std::function<QCoro::Task<std::shared_ptr<PortachiaviEpoche>>()>;
using OrologioMs = std::function<qint64()>;

// The deck endpoints on the base address ("/relay/keys/meta", "/relay/devices/entra-col-cloud").
class HttpTrasportoMazzo {
public:
    explicit HttpTrasportoMazzo(std::shared_ptr<ApiClient> client);

    // POST "/relay/keys/meta" {"device_id"}.
    QCoro::Task<RispostaMazzo> meta(QString deviceId);
    // PUT "/relay/keys/meta/prova" {"device_id", "versione", "prova_hash"}.
    QCoro::Task<RispostaMazzo> salvaProva(QString deviceId, QString improntaProva, qint64 versione);
    // Any answer below 500 as it came; 500 or more, or none, as {"error": "rete_non_disponibile"}.
    QCoro::Task<RispostaMazzo> invia(QString metodo, QString percorso, nlohmann::ordered_json corpo);

private:
    std::shared_ptr<ApiClient> m_client;
};

class DepositoMazzo {
public:
    DepositoMazzo(LuoghiCloud luoghi, std::shared_ptr<HttpTrasportoMazzo> trasporto, FonteDeviceId deviceId,
                  QString studioId, FonteAnello anello, OrologioMs orologio = {}, FonteCasuale casuale = {});

    QCoro::Task<EsitoDepositoMazzo> aggiorna();

private:
    LuoghiCloud m_luoghi;
    std::shared_ptr<HttpTrasportoMazzo> m_trasporto;
    FonteDeviceId m_deviceId;
    QString m_studioId;
    FonteAnello m_anello;
    OrologioMs m_orologio;
    FonteCasuale m_casuale;
};

} // namespace vl
