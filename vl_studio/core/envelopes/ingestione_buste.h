#pragma once
// Brings this device's relayed envelopes in for the signed-in studio. Over the realtime socket
// it greets the relay (HELLO), waits for READY, pulls pages (PULL / BATCH) and confirms delivery
// (ACK / ACKED); when the socket stays silent it catches up and confirms over HTTP instead.
// Opened rows go to memory, to the durable store and have their media fetched; delivery is
// confirmed only up to what is safe on the device.
//
//   auto ingestione = std::make_shared<vl::IngestioneBuste>(alSicuro, std::move(durata), iscrivi,
//                                                           invia, ripesca, sessione, studio, segnale);
//   co_await ingestione->avvia();
//   ...
//   ingestione->spegni();   // at sign-out, for good
//
// The socket is reached through two callables so that this library does not depend on the
// realtime service: `iscrivi` hands every event (its type and whole frame) to a handler, and
// `invia` writes one JSON object as one text frame. UI thread only.

#include "vl_studio/core/envelopes/conferma_buste.h"
#include "vl_studio/core/envelopes/cursore_buste.h"
#include "vl_studio/core/envelopes/durata_buste.h"
#include "vl_studio/core/envelopes/memoria_buste.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace vl {

class SessioneBuste;

// The most envelopes one PULL or one HTTP page asks for.
inline constexpr int kBustePerRichiamo = 100;
// The most HTTP pages one catch-up fetches.
inline constexpr int kPagineDiRecupero = 20;
inline constexpr std::chrono::milliseconds kAttesaReady{4000};

class IngestioneBuste final : public QObject {
public:
    using GestoreEventi = std::function<void(const QString& tipo, const nlohmann::ordered_json& dati)>;
    // Subscribes the handler to the realtime events; calling the result ends the subscription.
    using Iscrizione = std::function<std::function<void()>(GestoreEventi gestore)>;
    using Invio = std::function<void(const nlohmann::ordered_json& frame)>;
    using Ripesca = std::function<QCoro::Task<>(QList<RigaDaBusta> righe)>;
    using Segnale = std::function<void(const QSet<QString>& convRefs)>;

    // `ripesca` and `segnale` may be empty. `attesaReady` is how long a HELLO waits for READY
    // before the HTTP catch-up runs.
    IngestioneBuste(ConfermaBuste::BlobAlSicuro alSicuro, DurataBuste durata, Iscrizione iscrivi, Invio invia,
                    Ripesca ripesca, std::shared_ptr<SessioneBuste> sessione, QString studioId, Segnale segnale,
                    std::chrono::milliseconds attesaReady = kAttesaReady);
    ~IngestioneBuste() override;
    IngestioneBuste(const IngestioneBuste&) = delete;
    IngestioneBuste& operator=(const IngestioneBuste&) = delete;

    // Learns the device id, loads the stored rows and the cursor, subscribes and greets. Does
    // nothing while started, once stopped, or without a studio; without a device id it stays
    // unstarted so that a later call may try again.
    QCoro::Task<> avvia();
    void saluta();
    // Pulls and confirms over HTTP, at most kPagineDiRecupero pages; a failed fetch ends it
    // silently.
    QCoro::Task<> riconcilia();
    // Confirms delivery as far as is safe: ACK on a ready socket, HTTP otherwise. A call during
    // a running confirmation makes that one run once more.
    QCoro::Task<> conferma();
    // After the application returns to the foreground: catch up over HTTP and greet again.
    void alRisveglio();
    // For good: later calls and events do nothing.
    void spegni();

    // The larger of the highest sequence number held and the confirmed cursor, at least 0.
    qint64 puntoDiLettura() const;

    const MemoriaBuste& memoria() const { return m_memoria; }
    QString deviceId() const { return m_deviceId; }
    // -1 while unknown.
    qint64 cursore() const { return m_cursore; }
    bool pronta() const { return m_pronta; }
    bool avviata() const { return m_avviata; }
    bool spenta() const { return m_spenta; }

private:
    void suEvento(const QString& tipo, const nlohmann::ordered_json& dati);
    void richiama(qint64 da);
    void prendiCursore(const nlohmann::ordered_json& valore);
    void fissaCursore(qint64 valore);
    QCoro::Task<> ingerisci(nlohmann::ordered_json frame);
    QCoro::Task<> giroAVuoto();
    QCoro::Task<> depositaEConferma(QList<RigaDaBusta> righe);

    Iscrizione m_iscrivi;
    Invio m_invia;
    std::shared_ptr<SessioneBuste> m_sessione;
    QString m_studioId;
    CursoreBuste m_cursoreBuste;
    DurataBuste m_durata;
    Ripesca m_ripesca;
    ConfermaBuste m_conferma;
    Segnale m_segnale;
    std::chrono::milliseconds m_attesaReady;
    MemoriaBuste m_memoria;
    std::function<void()> m_disiscrivi;
    QTimer* m_timerReady = nullptr;
    QString m_deviceId;
    qint64 m_cursore = -1;
    bool m_pronta = false;
    bool m_avviata = false;
    bool m_spenta = false;
    bool m_confermando = false;
    bool m_confermaDiNuovo = false;
};

} // namespace vl
