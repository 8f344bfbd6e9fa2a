#include "vl_studio/core/demo/eventi_giro.h"

#include "vl_studio/core/demo/memoria_prova_comune.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/segnali_giro.h"
#include "vl_studio/core/demo/server_di_prova.h"

#include <QTimer>

#include <array>
#include <vector>

namespace vl {

namespace {

using namespace memoria_interna;

const QString kNomeDelGiro = QStringLiteral("Ettore R.");
const QString kCanale = QStringLiteral("instagram");

using Sei = std::array<const char*, 6>;

const Sei& testi(TestoGiro testo)
{
    static const Sei primo = {
        "Ciao, vorrei un tatuaggio sul braccio, una rondine, 10 cm. Quando potete?",
        "Hi, I would like a tattoo on my arm, a swallow, 10 cm. When are you free?",
        "Hola, quiero un tatuaje en el brazo, una golondrina, 10 cm. ¿Cuándo podéis?",
        "Hallo, ich möchte ein Tattoo am Arm, eine Schwalbe, 10 cm. Wann habt ihr Zeit?",
        "Bonjour, je voudrais un tatouage sur le bras, une hirondelle, 10 cm. Quand êtes-vous libres ?",
        "Olá, queria uma tatuagem no braço, uma andorinha, 10 cm. Quando podem?"};
    static const Sei proposta = {
        "Ciao Ettore! Una rondine di 10 cm sul braccio si fa in circa due ore. Giovedì alle 15 ti va bene?",
        "Hi Ettore! A 10 cm swallow on the arm takes about two hours. Does Thursday at 3 pm work for you?",
        "¡Hola Ettore! Una golondrina de 10 cm en el brazo lleva unas dos horas. ¿Te va bien el jueves a las 15?",
        "Hallo Ettore! Eine Schwalbe von 10 cm am Arm dauert etwa zwei Stunden. Passt dir Donnerstag um 15 Uhr?",
        "Bonjour Ettore ! Une hirondelle de 10 cm sur le bras prend environ deux heures. Jeudi à 15 h, ça te va ?",
        "Olá Ettore! Uma andorinha de 10 cm no braço leva cerca de duas horas. Quinta às 15h está bom para ti?"};
    static const Sei accetta = {"Sì, giovedì alle 15 va benissimo!",      "Yes, Thursday at 3 pm is perfect!",
                                "¡Sí, el jueves a las 15 me va genial!",  "Ja, Donnerstag um 15 Uhr passt super!",
                                "Oui, jeudi à 15 h, c'est parfait !",     "Sim, quinta às 15h está ótimo!"};
    static const Sei titolo = {"Rondine 10 cm sul braccio",       "10 cm swallow on the arm",
                               "Golondrina de 10 cm en el brazo", "Schwalbe 10 cm am Arm",
                               "Hirondelle de 10 cm sur le bras", "Andorinha de 10 cm no braço"};
    static const Sei prenota = {
        "Perfetto, ti ho segnato giovedì alle 15 con Dora. Per tenere il posto serve un acconto di 50 €: puoi pagarlo "
        "qui 👉 Paga l'acconto (link di prova)",
        "Perfect, you are booked for Thursday at 3 pm with Dora. To hold the spot we need a €50 deposit: you can pay "
        "here 👉 Pay the deposit (test link)",
        "Perfecto, te he apuntado el jueves a las 15 con Dora. Para reservar el hueco hace falta una señal de 50 €: "
        "puedes pagarla aquí 👉 Pagar la señal (enlace de prueba)",
        "Perfekt, du bist am Donnerstag um 15 Uhr bei Dora eingetragen. Für den Termin brauchen wir eine Anzahlung von "
        "50 €: hier kannst du zahlen 👉 Anzahlung bezahlen (Testlink)",
        "Parfait, je t'ai noté jeudi à 15 h avec Dora. Pour garder la place, il faut un acompte de 50 € : tu peux le "
        "payer ici 👉 Payer l'acompte (lien de test)",
        "Perfeito, ficaste marcado para quinta às 15h com a Dora. Para guardar o lugar é preciso um sinal de 50 €: "
        "podes pagar aqui 👉 Pagar o sinal (link de teste)"};
    static const Sei pagato = {"Fatto, acconto pagato! A giovedì 🙌",        "Done, deposit paid! See you Thursday 🙌",
                               "¡Hecho, señal pagada! Nos vemos el jueves 🙌", "Erledigt, Anzahlung bezahlt! Bis Donnerstag 🙌",
                               "C'est fait, acompte payé ! À jeudi 🙌",       "Feito, sinal pago! Até quinta 🙌"};
    switch (testo) {
    case TestoGiro::primoMessaggio:
        return primo;
    case TestoGiro::proposta:
        return proposta;
    case TestoGiro::accetta:
        return accetta;
    case TestoGiro::titoloPrenotazione:
        return titolo;
    case TestoGiro::prenotaConAcconto:
        return prenota;
    case TestoGiro::haPagato:
        break;
    }
    return pagato;
}

// The memories (one per demo) whose tour client has already written.
std::vector<std::weak_ptr<MemoriaProva>>& clientiArrivati()
{
    static std::vector<std::weak_ptr<MemoriaProva>> arrivati;
    return arrivati;
}

bool segnaArrivato(MemoriaProva& memoria)
{
    auto& arrivati = clientiArrivati();
    std::erase_if(arrivati, [](const std::weak_ptr<MemoriaProva>& m) { return m.expired(); });
    for (const auto& m : arrivati) {
        if (m.lock().get() == &memoria)
            return false;
    }
    arrivati.push_back(memoria.weak_from_this());
    return true;
}

bool contieneOggetto(const Json& lista, const char* chiave, const QString& valore)
{
    for (const Json& voce : lista) {
        if (voce.is_object() && vale(voce, chiave, valore))
            return true;
    }
    return false;
}

void emetti(const Json& riga)
{
    ModalitaProva::emettiEvento({{"type", "chat:message"}, {"message", riga}});
}

// The agent writes `testo`; the client answers `risposta` after the memory's delay.
void dalAgente(MemoriaProva& memoria, const std::shared_ptr<RisposteProva>& risposte, const QString& testo,
               const QString& risposta)
{
    const Json riga = memoria.riga(kPersonaDelGiro, QStringLiteral("agent"), testo, kCanale);
    for (Json* chat : MemoriaProva::chatsDi(*risposte, kPersonaDelGiro))
        chat->push_back(riga);
    emetti(riga);
    std::shared_ptr<MemoriaProva> io = memoria.shared_from_this();
    QTimer::singleShot(memoria.ritardo, [io, risposte, risposta] {
        const Json dopo = io->riga(kPersonaDelGiro, QStringLiteral("client"), risposta, kCanale);
        for (Json* chat : MemoriaProva::chatsDi(*risposte, kPersonaDelGiro))
            chat->push_back(dopo);
        emetti(dopo);
        SegnaliGiro::manda(QStringLiteral("cliente_risponde"));
    });
}

bool prenotazioneAperta(RisposteProva& risposte)
{
    for (Json* lista : MemoriaProva::elenchi(risposte)) {
        for (const Json& riga : *lista) {
            if (riga.is_object() && vale(riga, "wa_user_id", kPersonaDelGiro) && !vale(riga, "booking_status", QStringLiteral("completed"))
                && valoreO(riga, "completed") != Json(true))
                return true;
        }
    }
    return false;
}

} // namespace

QString testoDelGiro(TestoGiro testo, const QString& lingua)
{
    static const QStringList lingue = {QStringLiteral("it"), QStringLiteral("en"), QStringLiteral("es"),
                                       QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("pt")};
    const qsizetype i = lingue.indexOf(lingua);
    return QString::fromUtf8(testi(testo)[static_cast<std::size_t>(i < 0 ? 0 : i)]);
}

QDate prossimoGiovedi(const QDate& giorno)
{
    int giorni = ((4 - giorno.dayOfWeek()) % 7 + 7) % 7;
    if (giorni == 0)
        giorni = 7;
    return giorno.addDays(giorni);
}

namespace giro_memoria {

bool clienteDelGiro(MemoriaProva& memoria, RisposteProva& risposte, const QString& lingua)
{
    if (!segnaArrivato(memoria))
        return false;
    const QString testo = testoDelGiro(TestoGiro::primoMessaggio, lingua);
    const Json riga = memoria.riga(kPersonaDelGiro, QStringLiteral("client"), testo, kCanale);
    const QString ora = MemoriaProva::adesso();
    Json conversazione = Json::object();
    conversazione["wa_user_id"] = s(kPersonaDelGiro);
    conversazione["last_message"] = s(testo);
    conversazione["last_sender"] = "client";
    conversazione["channel"] = "instagram";
    conversazione["last_ts"] = s(ora);
    conversazione["last_client_ts"] = s(ora);
    conversazione["last_client_wa_ts"] = nullptr;
    conversazione["crm_data"] = Json{{"name", s(kNomeDelGiro)},     {"client_name", s(kNomeDelGiro)},
                                     {"user_type", "customer"},      {"stage", "active"},
                                     {"ig_username", "ettore.rondine"}, {"client_state", "nuovo"},
                                     {"state_since", s(ora)}};
    conversazione["starred"] = false;
    conversazione["client_ref"] = s(kRifClienteDelGiro);
    for (Json* risposta : risposte.daCambiare(QStringLiteral("GET /chat/conversations"))) {
        const auto it = risposta->find("conversations");
        if (it == risposta->end() || !it->is_array() || contieneOggetto(*it, "wa_user_id", kPersonaDelGiro))
            continue;
        it->insert(it->begin(), conversazione);
    }
    risposte.metti(QStringLiteral("GET /chat/messages/") + kRifClienteDelGiro,
                   Json{{"ok", true}, {"messages", Json::array({riga})}});
    emetti(riga);
    return true;
}

void agenteRisponde(MemoriaProva& memoria, const std::shared_ptr<RisposteProva>& risposte, const QString& lingua)
{
    dalAgente(memoria, risposte, testoDelGiro(TestoGiro::proposta, lingua), testoDelGiro(TestoGiro::accetta, lingua));
}

void agentePrenota(MemoriaProva& memoria, const std::shared_ptr<RisposteProva>& risposte, const QString& lingua)
{
    const QDate giovedi = prossimoGiovedi(QDate::currentDate());
    if (!prenotazioneAperta(*risposte)) {
        const Json corpo = {
            {"start_ts", s(giovedi.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T15:00:00.000"))},
            {"title", s(testoDelGiro(TestoGiro::titoloPrenotazione, lingua))},
            {"client_name", s(kNomeDelGiro)},
            {"client_wa_user_id", s(kPersonaDelGiro)},
            {"artist_slug", "dora"},
            {"duration_min", 120},
            {"price_cents", 15000},
        };
        memoria.nuovoAppuntamento(*risposte, corpo);
    }
    dalAgente(memoria, risposte, testoDelGiro(TestoGiro::prenotaConAcconto, lingua),
              testoDelGiro(TestoGiro::haPagato, lingua));
}

void metteFotoFinale(RisposteProva& risposte, const QString& indirizzo)
{
    for (Json* lista : MemoriaProva::elenchi(risposte)) {
        for (Json& riga : *lista) {
            if (riga.is_object() && vale(riga, "wa_user_id", kPersonaDelGiro))
                riga["completion_photos"] = Json::array({s(indirizzo)});
        }
    }
    for (Json* risposta : risposte.daCambiare(QStringLiteral("GET /instagram/library"))) {
        const auto foto = risposta->find("photos");
        if (foto == risposta->end() || !foto->is_array() || contieneOggetto(*foto, "url", indirizzo))
            continue;
        const Json nuova = {{"id", s(kPersonaDelGiro + QLatin1Char(':') + indirizzo)},
                            {"url", s(indirizzo)},
                            {"client_id", s(kPersonaDelGiro)},
                            {"client_name", s(kNomeDelGiro)},
                            {"booking_date", nullptr},
                            {"ai_score", nullptr},
                            {"ai_pick", false},
                            {"origine", "appuntamento"}};
        foto->insert(foto->begin(), nuova);
        (*risposta)["total"] = foto->size();
        const auto clienti = risposta->find("clients");
        if (clienti != risposta->end() && clienti->is_array()) {
            clienti->insert(clienti->begin(), Json{{"client_id", s(kPersonaDelGiro)},
                                                   {"client_name", s(kNomeDelGiro)},
                                                   {"photo_count", 1},
                                                   {"photos", Json::array({nuova})},
                                                   {"booking_date", nullptr}});
        }
    }
}

void firmaConsenso(RisposteProva& risposte)
{
    risposte.metti(QStringLiteral("GET /consent/status?booking_ref=") + kPersonaDelGiro,
                   Json{{"ok", true},
                        {"status", "signed"},
                        {"form_id", s(kModuloDelGiro)},
                        {"has_pdf", true},
                        {"signed_count", 1},
                        {"forms", Json::array({Json{{"form_id", s(kModuloDelGiro)},
                                                    {"has_pdf", true},
                                                    {"manca_applicatore", false}}})},
                        {"da_completare", 0}});
    for (Json* lista : MemoriaProva::elenchi(risposte)) {
        for (Json& riga : *lista) {
            if (riga.is_object() && vale(riga, "wa_user_id", kPersonaDelGiro) && valoreO(riga, "completed") != Json(true))
                riga["consent_form_id"] = s(kModuloDelGiro);
        }
    }
    for (Json* risposta : risposte.daCambiare(QStringLiteral("GET /consent/forms"))) {
        const auto moduli = risposta->find("forms");
        if (moduli == risposta->end() || !moduli->is_array() || contieneOggetto(*moduli, "id", kModuloDelGiro))
            continue;
        moduli->insert(moduli->begin(), Json{{"id", s(kModuloDelGiro)},
                                             {"booking_ref", s(kPersonaDelGiro)},
                                             {"full_name", s(kNomeDelGiro)},
                                             {"form_data", {{"full_name", s(kNomeDelGiro)}}},
                                             {"status", "completed"},
                                             {"created_at", s(MemoriaProva::adesso())},
                                             {"pdf_path", "prova.pdf"}});
    }
}

} // namespace giro_memoria

bool EventiGiro::clienteDelGiro(ServerDiProva& server)
{
    return giro_memoria::clienteDelGiro(*server.memoria(), *server.risposte(), linguaDellaProva());
}

void EventiGiro::agenteRispondeDelGiro(ServerDiProva& server)
{
    giro_memoria::agenteRisponde(*server.memoria(), server.risposte(), linguaDellaProva());
}

void EventiGiro::agentePrenotaDelGiro(ServerDiProva& server)
{
    giro_memoria::agentePrenota(*server.memoria(), server.risposte(), linguaDellaProva());
}

void EventiGiro::fotoFinaleDelGiro(ServerDiProva& server)
{
    giro_memoria::metteFotoFinale(*server.risposte(), kBaseMediaProva + QStringLiteral("finale-ettore.webp"));
}

void EventiGiro::firmaConsensoDelGiro(ServerDiProva& server)
{
    giro_memoria::firmaConsenso(*server.risposte());
}

} // namespace vl
