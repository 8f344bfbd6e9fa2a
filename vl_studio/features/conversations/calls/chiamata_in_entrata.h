#pragma once
// The state machine of one incoming WhatsApp call: it rings for at most the ringing time,
// answers by reading the caller's offer and posting the local answer, and ends on the user's
// action, the back end's updates or a failure, always releasing its audio engine. It hangs up
// at the back end only a call it answered, and at most once.
//
//   auto chiamata = ChiamataInEntrata::crea(callId, eventi, fabbrica(), repository, {});
//   QObject::connect(chiamata.get(), &ChiamataInEntrata::cambiato, panel, [...] { ... });
//   velplat::start(chiamata->rispondi());
//
// Shared: a running step keeps the call alive, so an answer posted after the panel closed is
// still hung up. Nothing is announced after dispose(). UI thread only.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace vl {
class WsEventStream;
struct WsEvent;
} // namespace vl

namespace vl::conversations {

class ChiamateWaRepository;
class MotoreAudioChiamata;

// In this order; the first three are active, the others final.
enum class StatoEntrata { squilla, rispondo, inCorso, finita, rifiutata, rispostaAltrove, persa, microfonoNo, errore };

bool attiva(StatoEntrata stato);

class ChiamataInEntrata final : public QObject, public std::enable_shared_from_this<ChiamataInEntrata> {
    Q_OBJECT
public:
    struct Opzioni {
        std::chrono::milliseconds squillo{60000};
        std::function<QDateTime()> adesso = [] { return QDateTime::currentDateTime(); };
    };

    // Subscribes to `eventi` and starts the ringing timer.
    static std::shared_ptr<ChiamataInEntrata> crea(QString callId, QPointer<WsEventStream> eventi,
                                                   std::shared_ptr<MotoreAudioChiamata> motore,
                                                   std::shared_ptr<ChiamateWaRepository> repository, Opzioni opzioni);
    ~ChiamataInEntrata() override;

    // The user's actions; each does nothing where it does not apply.
    QCoro::Task<> rispondi();
    QCoro::Task<> rifiuta();
    void riaggancia();
    void cambiaMuto();
    void cambiaAltoparlante();

    // Stops announcing; a call being answered or in conversation ends (and is hung up when its
    // answer was accepted); a ringing call only stops listening and releases its engine.
    void dispose();

    const QString& callId() const { return m_callId; }
    StatoEntrata stato() const { return m_stato; }
    bool muto() const { return m_muto; }
    bool altoparlante() const { return m_altoparlante; }
    // Zero until the conversation starts; then up to its end, or now.
    std::chrono::milliseconds durata() const;

Q_SIGNALS:
    void cambiato();

private:
    ChiamataInEntrata(QString callId, QPointer<WsEventStream> eventi, std::shared_ptr<MotoreAudioChiamata> motore,
                      std::shared_ptr<ChiamateWaRepository> repository, Opzioni opzioni);

    bool attivaOra() const { return attiva(m_stato); }
    void cambia(StatoEntrata stato);
    void fine(StatoEntrata stato);
    void mandaChiusura();
    void smonta();
    void suEvento(const WsEvent& evento);

    QString m_callId;
    QPointer<WsEventStream> m_eventi;
    std::shared_ptr<MotoreAudioChiamata> m_motore;
    std::shared_ptr<ChiamateWaRepository> m_repository;
    Opzioni m_opzioni;
    StatoEntrata m_stato = StatoEntrata::squilla;
    std::optional<QDateTime> m_inizio;
    std::optional<QDateTime> m_termine;
    bool m_muto = false;
    bool m_altoparlante = false;
    QMetaObject::Connection m_ascolto;
    QTimer* m_squillo;
    bool m_rispostaInviata = false;
    bool m_chiusuraInviata = false;
    bool m_smontata = false;
    bool m_motoreChiuso = false;
};

// An incoming call whose panel is open; `rispostaDalSistema`: the answer came from the
// system's own call screen.
struct ChiamataApertaWa {
    std::shared_ptr<ChiamataInEntrata> chiamata;
    bool rispostaDalSistema = false;
};

// The calls whose panels are open, by call id; the ringer routes the system screen's moves
// through it.
std::map<QString, std::shared_ptr<ChiamataApertaWa>>& chiamateInEntrataAperte();

} // namespace vl::conversations
