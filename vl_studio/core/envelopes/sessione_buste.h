#pragma once
// The one entry point through which the signed-in studio sends, receives and confirms
// envelopes: owns the epoch key ring, the device keychain, the key service and the envelope
// service, knows the studio's current epoch, mints a conversation's key the first time
// something is sent in it, and keeps the address book of client conversations.
//
//   vl::SessioneBuste sessione(client, scrigno);
//   co_await sessione.manda({}, {}, contenuto, convRef, vl::GenereBusta::testo, studio);
//   const auto righe = co_await sessione.ricevi(studio, {.dopoSeq = 0});
//
// Failures of the services pass through unchanged. UI thread only.

#include "vl_studio/core/envelopes/rubrica_conversazioni.h"
#include "vl_studio/core/envelopes/servizio_buste.h"
#include "vl_studio/core/envelopes/servizio_chiavi_studio.h"
#include "vl_studio/core/devices/portachiavi_dispositivo.h"
#include "vl_studio/core/devices/turno_asincrono.h"

#include <map>
#include <memory>

namespace vl {

struct EsitoPreparazione {};
struct EsitoRiWrap {};

struct OpzioniRicevi {
    qint64 dopoSeq = 0;
    QString studioOspitante;
};

class SessioneBuste {
public:
    // `scrigno` (the device's secure store) must outlive the session.
    SessioneBuste(std::shared_ptr<ApiClient> client, velplat::SecureStore& scrigno);
    SessioneBuste(const SessioneBuste&) = delete;
    SessioneBuste& operator=(const SessioneBuste&) = delete;

    QCoro::Task<QString> deviceId(QString studioId);
    QCoro::Task<QList<RigaDaBusta>> apriLotto(QList<BustaInArrivo> buste, QString studioId);
    QCoro::Task<QList<RigaDaBusta>> ricevi(QString studioId, OpzioniRicevi opzioni = {});
    QCoro::Task<qint64> conferma(qint64 finoA, QString studioId, QString studioOspitante = {});
    // Withdraws every wrap the relay holds for this device into the key ring and learns the
    // current epoch.
    QCoro::Task<EsitoPreparazione> apri(QString studioId);
    // The epoch whose key seals the conversation; mints and deposits that key when missing.
    QCoro::Task<qint64> chiaveDiConversazione(QString convRef, QString studioId);
    QCoro::Task<EsitoScrittura> manda(QStringList blobRefs, QString idMessaggioCliente,
                                      nlohmann::ordered_json contenuto, QString convRef, GenereBusta genere,
                                      QString studioId);
    // Empty when not known; never throws for a failed fetch.
    QCoro::Task<QString> nomeDiConversazioneCliente(QList<RigaDaBusta> righe, QString studioId,
                                                    QList<nlohmann::ordered_json> righeMessaggi,
                                                    QString chiaveCliente);
    // Wraps every key of the ring again for the studio's active devices.
    QCoro::Task<EsitoRiWrap> riWrappaVersoAttivi(QString studioId);
    void chiudi();

    qint64 epocaCorrente() const { return m_epocaCorrente; }
    const PortachiaviEpoche& anello() const { return *m_anello; }
    RubricaConversazioni& rubrica() { return m_rubrica; }

private:
    std::shared_ptr<PortachiaviEpoche> m_anello = std::make_shared<PortachiaviEpoche>();
    PortachiaviDispositivo m_portachiavi;
    ServizioChiaviStudio m_chiavi;
    ServizioBuste m_buste;
    RubricaConversazioni m_rubrica;
    qint64 m_epocaCorrente = -1;
    // One mint at a time per conversation and epoch: a second first send waits for the first
    // one's key instead of minting another. Shared so a waiter outlives `chiudi`.
    std::map<QString, std::shared_ptr<TurnoAsincrono>> m_turniConio;
};

} // namespace vl
