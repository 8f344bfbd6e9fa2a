#pragma once
// The process-wide state of the guided demo: whether it is on, the visitor's counted writes,
// the requests that found no canned answer, and two broadcast channels (realtime-like events
// made by the demo, and doors: invitations to leave the demo for one's own studio).
//
//   QObject::connect(&vl::ModalitaProva::segnali(), &vl::ModalitaProva::porta, strip, &Strip::mostra);
//   vl::ModalitaProva::accendi();
//
// `attiva` and `scrittureFinte` notify synchronously; `evento` and `porta` reach their listeners
// on a later loop turn, in emission order, and are lost when nobody listens. UI thread only.

#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace vl {

// In this order; the door popup picks its texts by the value.
enum class PortaProva {
    ai,          // the request would run an AI function
    fuori,       // the request would reach outside the studio or move money
    primoCambio, // the first change the visitor makes
};

// "PortaProva.ai", "PortaProva.fuori", "PortaProva.primoCambio".
QString testoPorta(PortaProva porta);

class ModalitaProva : public QObject {
    Q_OBJECT

public:
    // The one object the signals come from.
    static ModalitaProva& segnali();

    static bool attiva();
    static int scrittureFinte();
    static void aggiungiScritturaFinta();
    // In the order they were first met.
    static QStringList rotteSenzaRisposta();
    // Adds a request that found no answer; true when it was not there yet.
    static bool segnaSenzaRisposta(const QString& richiesta);

    static bool dalTuoStudio();
    static void setDalTuoStudio(bool valore);
    static bool giroAperto();
    static void setGiroAperto(bool valore);

    // Counter and unanswered set reset first, so listeners of `attivaCambiata` see them empty.
    static void accendi();
    // Clears both tour flags, then turns the demo off; counter and set stay until `accendi`.
    static void spegni();

    // Emits on the door channel; nothing while the demo is off.
    static void apriPorta(PortaProva porta);
    static void emettiEvento(const nlohmann::ordered_json& evento);

    // "prova_termini_accettati" of the device preferences; a failing store counts as not accepted.
    static QCoro::Task<bool> terminiAccettati();
    // Stores the acceptance; a failing store reaches the caller.
    static QCoro::Task<> segnaTerminiAccettati();

Q_SIGNALS:
    void attivaCambiata(bool attiva);
    void scrittureFinteCambiate(int scritture);
    void evento(const nlohmann::ordered_json& evento);
    void porta(vl::PortaProva porta);

private:
    ModalitaProva() = default;
};

} // namespace vl
