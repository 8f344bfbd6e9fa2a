#pragma once
// This device's side of the studio key relay. Epoch secrets reach devices only as wraps sealed
// to each device's agreement key; the relay stores what devices deposit and hands each device
// the wraps addressed to it, with the studio's declared and current epochs.
//
//   vl::ServizioChiaviStudio chiavi(client, portachiavi);
//   const auto attivi = co_await chiavi.destinatariAttivi(studio);
//   co_await chiavi.deposita(vl::AmbitoChiave::conv, attivi.buoni, epoca, convRef, segreto, studio);
//   const vl::EsitoRitiro ritiro = co_await chiavi.ritira(studio, anello);   // fills `anello`
//
// Failures: ChiaviChiuseException (no studio, secure store, nobody to wrap to, relay parts not
// ready, this device not active) and ChiaviRifiutoException (refusals, no network). Nothing is
// logged. UI thread only; no state between calls.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/devices/ambito_chiave.h"
#include "vl_studio/core/envelopes/destinatario_sigillo.h"
#include "vl_studio/core/devices/http_trasporto_chiavi.h"
#include "vl_studio/core/devices/portachiavi_epoche.h"

#include <QStringList>

#include <memory>

namespace vl {

class IdentitaDispositivo;
class PortachiaviDispositivo;

struct EsitoDeposito {
    QStringList depositati;
};

struct EsitoConio {
    velplat::SecretBytes segreto;
};

struct InvolucroRitirato {
    AmbitoChiave ambito = AmbitoChiave::studio;
    QString riferimento;
    qint64 epoca = 0;
    // The addressee; may be empty.
    QString deviceId;
    QString wrapped;

    // None for anything malformed (unknown scope, negative epoch, empty wrap or reference).
    static std::optional<InvolucroRitirato> daJson(const nlohmann::ordered_json& valore);
    static QList<InvolucroRitirato> elencoDaJson(const nlohmann::ordered_json& valore);
};

struct InvolucroNonAperto {
    AmbitoChiave ambito = AmbitoChiave::studio;
    QString riferimento;
    qint64 epoca = 0;
    QString motivo;

    // "InvolucroNonAperto(<scope>|<reference>, epoca <n>: <reason>)".
    QString toString() const;
};

struct EpocaDichiarata {
    qint64 epoca = 0;

    static std::optional<EpocaDichiarata> daJson(const nlohmann::ordered_json& valore);
    static QList<EpocaDichiarata> elencoDaJson(const nlohmann::ordered_json& valore);
};

struct EsitoRitiro {
    std::shared_ptr<PortachiaviEpoche> portachiavi;
    // -1 when the relay names none.
    qint64 epocaCorrente = -1;
    QList<InvolucroNonAperto> nonAperti;
    QList<qint64> epocheMancanti;
};

struct DestinatariAttivi {
    QList<DestinatarioSigillo> buoni;
    QStringList scartati;
};

class ServizioChiaviStudio {
public:
    // `portachiavi` must outlive the service.
    ServizioChiaviStudio(std::shared_ptr<ApiClient> client, PortachiaviDispositivo& portachiavi);

    QCoro::Task<QString> deviceIdLocale(QString studioId);
    QCoro::Task<DestinatarioSigillo> me(QString studioId);
    QCoro::Task<DestinatariAttivi> destinatariAttivi(QString studioId);
    // Wraps `segreto` for every recipient whose keys check out (the others are skipped) and
    // deposits the wraps; with none left nothing is sent.
    QCoro::Task<EsitoDeposito> deposita(AmbitoChiave ambito, QList<DestinatarioSigillo> destinatari, qint64 epoca,
                                        QString riferimento, velplat::SecretBytes segreto, QString studioId);
    // Mints a conversation secret and deposits it for the recipients and for this device.
    QCoro::Task<EsitoConio> coniaEDeposita(QList<DestinatarioSigillo> destinatari, qint64 epoca,
                                           QString riferimentoConversazione, QString studioId);
    // Opens the wraps addressed to this device into `dentro` (a new ring when null).
    QCoro::Task<EsitoRitiro> ritira(QString studioId, std::shared_ptr<PortachiaviEpoche> dentro = {});

    HttpTrasportoChiavi& trasporto() { return m_trasporto; }

private:
    QCoro::Task<QString> apriDentro(InvolucroRitirato involucro, std::shared_ptr<IdentitaDispositivo> io,
                                    QString mio, std::shared_ptr<PortachiaviEpoche> anello);

    HttpTrasportoChiavi m_trasporto;
    PortachiaviDispositivo& m_portachiavi;
};

} // namespace vl
