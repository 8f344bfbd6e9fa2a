#pragma once
// The guided tour's scripted events: the tour client Ettore R. writes on Instagram, the agent
// proposes a date and books it with a deposit, the final photo lands in the Instagram library
// and the consent form is signed. Each event writes into the demo's canned answers what the
// real back end would have produced and emits the same realtime-like events, so the screens
// show the story as it unfolds.
//
//   if (vl::EventiGiro::clienteDelGiro(*server))
//       ... reload the chat lists ...
//
// Synchronous on the UI thread; only the client's replies follow `ritardo` of the memory later.

#include "vl_studio/core/demo/memoria_prova.h"

#include <QDate>
#include <QString>

namespace vl {

class ServerDiProva;

inline const QString kPersonaDelGiro = QStringLiteral("ig_giro_ettore");
inline const QString kModuloDelGiro = QStringLiteral("prova_modulo_ig_giro_ettore");
// Demo pictures are named after this address, on a reserved host that never resolves.
inline const QString kBaseMediaProva = QStringLiteral("https://prova.invalid/media/");

// The scripted texts of the tour, each in six languages.
enum class TestoGiro { primoMessaggio, proposta, accetta, titoloPrenotazione, prenotaConAcconto, haPagato };
// The text in `lingua` (it, en, es, de, fr, pt); Italian for any other language.
QString testoDelGiro(TestoGiro testo, const QString& lingua);

// The Thursday after `giorno` (on a Thursday, the one of the following week).
QDate prossimoGiovedi(const QDate& giorno);

// The memory's side of the events, on the answers the memory works on.
namespace giro_memoria {
// True when the client wrote now, false when it had already written with this memory.
bool clienteDelGiro(MemoriaProva& memoria, RisposteProva& risposte, const QString& lingua);
void agenteRisponde(MemoriaProva& memoria, const std::shared_ptr<RisposteProva>& risposte, const QString& lingua);
void agentePrenota(MemoriaProva& memoria, const std::shared_ptr<RisposteProva>& risposte, const QString& lingua);
void metteFotoFinale(RisposteProva& risposte, const QString& indirizzo);
void firmaConsenso(RisposteProva& risposte);
} // namespace giro_memoria

// The server's entry points: each hands its own memory and answers, with the demo's language.
class EventiGiro {
public:
    static bool clienteDelGiro(ServerDiProva& server);
    static void agenteRispondeDelGiro(ServerDiProva& server);
    static void agentePrenotaDelGiro(ServerDiProva& server);
    static void fotoFinaleDelGiro(ServerDiProva& server);
    static void firmaConsensoDelGiro(ServerDiProva& server);
};

} // namespace vl
