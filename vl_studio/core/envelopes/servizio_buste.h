#pragma once
// The envelope service of one studio: fetches this device's relayed envelopes and opens each
// into a row, seals and queues new envelopes, and confirms delivery.
//
//   vl::ServizioBuste buste(client, anello, portachiavi);
//   const QList<vl::RigaDaBusta> righe = co_await buste.ritiraEApri(0, studio, {});
//   co_await buste.scrivi({}, {}, contenuto, convRef, epoca, vl::GenereBusta::testo, studio);
//
// A bad envelope never fails the service: it becomes a closed row with its reason. Refusals are
// ChiaviChiuseException or BustaRifiutoException; writing fails with BustaChiusaException before
// anything is sent. UI thread only.

#include "vl_studio/core/envelopes/http_trasporto_buste.h"
#include "vl_studio/core/devices/portachiavi_epoche.h"
#include "vl_studio/core/envelopes/riga_da_busta.h"

#include <QStringList>

#include <memory>

namespace vl {

class IdentitaDispositivo;
class PortachiaviDispositivo;

// The largest sealed content the relay takes, in bytes.
inline constexpr qsizetype kTettoCifrato = 32768;

class ServizioBuste {
public:
    // `portachiavi` must outlive the service; `anello` is shared with the session.
    ServizioBuste(std::shared_ptr<ApiClient> client, std::shared_ptr<PortachiaviEpoche> anello,
                  PortachiaviDispositivo& portachiavi);

    QCoro::Task<QList<RigaDaBusta>> ritiraEApri(qint64 dopoSeq, QString studioId, QString studioOspitante);
    // Opens the envelopes one at a time, in ascending sequence order.
    QCoro::Task<QList<RigaDaBusta>> leggi(QList<BustaInArrivo> buste, QString studioId);
    QCoro::Task<RigaDaBusta> apri(BustaInArrivo busta, QString studioId);
    // The relay's cursor after the confirmation (the confirmed number when it names none).
    QCoro::Task<qint64> conferma(qint64 finoA, QString studioId, QString studioOspitante);
    QCoro::Task<EsitoScrittura> scrivi(QStringList blobRefs, QString idMessaggioCliente,
                                       nlohmann::ordered_json contenuto, QString convRef, qint64 epoca,
                                       GenereBusta genere, QString studioId);

    // 32 lower-case hex digits from fresh random bytes.
    static QString coniaClientMsgId();

    HttpTrasportoBuste& trasporto() { return m_trasporto; }

private:
    QCoro::Task<QString> deviceId(QString studioId);
    // The conversation key from the envelope's wrap, or the reason it gives none.
    struct ChiaveOMotivo {
        std::optional<velplat::SecretBytes> chiave;
        QString motivo;
    };
    QCoro::Task<ChiaveOMotivo> chiaveDallInvolucro(BustaInArrivo busta, qint64 epoca, QString studioId);

    HttpTrasportoBuste m_trasporto;
    std::shared_ptr<PortachiaviEpoche> m_anello;
    PortachiaviDispositivo& m_portachiavi;
};

} // namespace vl
