#pragma once
// The state machine of one outgoing WhatsApp call: it prepares the local offer, asks the back
// end to place the call, rings for at most the ringing time, applies the client's answer when
// it arrives as a realtime event, and ends on the user's hang-up, the back end's updates, the
// time-out or a failure. It always releases its engine and hangs every placed call up at the
// back end exactly once.
//
// Events naming this client that arrive before the call id is known are held and replayed once
// the ring starts, so an answer that overtakes the placing reply is not lost.
//
// Shared: a running step keeps the call alive. Nothing is announced after dispose().

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace vl {
class WsEventStream;
struct WsEvent;
} // namespace vl

namespace vl::conversations {

class ChiamateWaRepository;
class MotoreAudioChiamata;

// In this order; the first three are active, the others final.
enum class StatoUscita {
    preparo, squilla, inCorso, finita, senzaRisposta, rifiutata, microfonoNo, nonCollegato, metaRifiuta, errore
};

bool attiva(StatoUscita stato);

class ChiamataInUscita final : public QObject, public std::enable_shared_from_this<ChiamataInUscita> {
    Q_OBJECT
public:
    struct Opzioni {
        std::chrono::milliseconds squillo{60000};
        std::function<QDateTime()> adesso = [] { return QDateTime::currentDateTime(); };
    };

    // Starts nothing.
    static std::shared_ptr<ChiamataInUscita> crea(QPointer<WsEventStream> eventi, std::shared_ptr<MotoreAudioChiamata> motore,
                                                  std::shared_ptr<ChiamateWaRepository> repository, QString waUserId,
                                                  Opzioni opzioni);
    ~ChiamataInUscita() override;

    // Places the call, once.
    QCoro::Task<> avvia();
    void riaggancia();
    void cambiaMuto();
    void cambiaAltoparlante();
    // Stops announcing; an active call ends as `finita` (hung up when placed).
    void dispose();

    const QString& waUserId() const { return m_waUserId; }
    const std::optional<QString>& callId() const { return m_callId; }
    StatoUscita stato() const { return m_stato; }
    bool muto() const { return m_muto; }
    bool altoparlante() const { return m_altoparlante; }
    std::chrono::milliseconds durata() const;

Q_SIGNALS:
    void cambiato();

private:
    ChiamataInUscita(QPointer<WsEventStream> eventi, std::shared_ptr<MotoreAudioChiamata> motore,
                     std::shared_ptr<ChiamateWaRepository> repository, QString waUserId, Opzioni opzioni);

    bool attivaOra() const { return attiva(m_stato); }
    void cambia(StatoUscita stato);
    QCoro::Task<> suEvento(WsEvent evento);
    void riagganciaCon(StatoUscita stato);
    void chiudiTutto(StatoUscita stato);
    void mandaChiusura();

    QPointer<WsEventStream> m_eventi;
    std::shared_ptr<MotoreAudioChiamata> m_motore;
    std::shared_ptr<ChiamateWaRepository> m_repository;
    QString m_waUserId;
    Opzioni m_opzioni;
    StatoUscita m_stato = StatoUscita::preparo;
    std::optional<QString> m_callId;
    std::optional<QDateTime> m_inizio;
    std::optional<QDateTime> m_termine;
    bool m_muto = false;
    bool m_altoparlante = false;
    QMetaObject::Connection m_ascolto;
    QTimer* m_squillo;
    bool m_avviata = false;
    bool m_chiusuraInviata = false;
    bool m_smontata = false;
    bool m_motoreChiuso = false;
    std::vector<WsEvent> m_eventiInAttesa;
};

} // namespace vl::conversations
