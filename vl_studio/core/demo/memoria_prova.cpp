#include "vl_studio/core/demo/memoria_prova.h"

#include "vl_studio/core/demo/memoria_prova_comune.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/segnali_giro.h"
#include "vl_studio/core/demo/testo_json.h"

#include <QDateTime>
#include <QTimer>
#include <QUrl>

#include <array>
#include <cmath>

namespace vl {

namespace memoria_interna {

std::function<QString(const QString&)>& paginaConsenso()
{
    static std::function<QString(const QString&)> pagina;
    return pagina;
}

void manda(const QString& segnale)
{
    SegnaliGiro::manda(segnale);
}

} // namespace memoria_interna

namespace {

using namespace memoria_interna;

QString decodifica(const QString& segmento)
{
    return QUrl::fromPercentEncoding(segmento.toUtf8());
}

// The phrase of a language from a table of six in the order it, en, es, de, fr, pt.
QString nellaLingua(const QString& lingua, const std::array<const char*, 6>& testi)
{
    static const QStringList lingue = {QStringLiteral("it"), QStringLiteral("en"), QStringLiteral("es"),
                                       QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("pt")};
    const qsizetype i = lingue.indexOf(lingua);
    return QString::fromUtf8(testi[static_cast<std::size_t>(i < 0 ? 0 : i)]);
}

} // namespace

QString frasePronta(const QString& lingua, int numero)
{
    static const std::array<std::array<const char*, 6>, 3> frasi = {{
        {"Perfetto, grazie!", "Perfect, thanks!", "¡Perfecto, gracias!", "Perfekt, danke!", "Parfait, merci !",
         "Perfeito, obrigado!"},
        {"Va benissimo 😊", "Sounds great 😊", "Me parece genial 😊", "Klingt super 😊", "Très bien 😊", "Ótimo 😊"},
        {"Ok, ci vediamo allora!", "Ok, see you then!", "¡Vale, nos vemos!", "Ok, bis dann!", "D'accord, à bientôt !",
         "Ok, até lá!"},
    }};
    const int posto = ((numero % 3) + 3) % 3;
    return nellaLingua(lingua, frasi[static_cast<std::size_t>(posto)]);
}

QString accettaDelClienteDelGiro(const QString& lingua)
{
    return nellaLingua(lingua, {"Sì, giovedì alle 15 va benissimo!", "Yes, Thursday at 3 pm is perfect!",
                                "¡Sí, el jueves a las 15 me va genial!", "Ja, Donnerstag um 15 Uhr passt super!",
                                "Oui, jeudi à 15 h, c'est parfait !", "Sim, quinta às 15h está ótimo!"});
}

void MemoriaProva::setPaginaConsenso(std::function<QString(const QString&)> pagina)
{
    paginaConsenso() = std::move(pagina);
}

std::shared_ptr<MemoriaProva> MemoriaProva::nuova()
{
    return std::shared_ptr<MemoriaProva>(new MemoriaProva());
}

QString MemoriaProva::nuovoId(const QString& genere)
{
    ++m_contatore;
    return QStringLiteral("prova_%1_%2").arg(genere).arg(m_contatore);
}

QString MemoriaProva::adesso()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Json MemoriaProva::riga(const QString& persona, const QString& mittente, const QString& contenuto,
                        const QString& canale)
{
    return {
        {"id", s(nuovoId(QStringLiteral("msg")))},
        {"studio_id", kStudio},
        {"wa_user_id", s(persona)},
        {"sender_type", s(mittente)},
        {"content", s(contenuto)},
        {"channel", s(canale)},
        {"metadata", Json::object()},
        {"created_at", s(adesso())},
        {"reactions", Json::array()},
    };
}

std::vector<Json*> MemoriaProva::elenchi(RisposteProva& risposte)
{
    std::vector<Json*> liste;
    for (Json* risposta : risposte.daCambiare(QStringLiteral("GET /bookings"))) {
        for (const char* nome : {"bookings", "righe"}) {
            const auto it = risposta->find(nome);
            if (it != risposta->end() && it->is_array())
                liste.push_back(&*it);
        }
    }
    return liste;
}

std::vector<Json*> MemoriaProva::chatsDi(RisposteProva& risposte, const QString& persona)
{
    std::vector<Json*> liste;
    if (persona.isEmpty())
        return liste;
    const QString segno = QStringLiteral("/chat/messages/") + persona;
    for (const auto& [chiave, risposta] : risposte.daCambiareConChiave(QStringLiteral("GET /chat/messages/"))) {
        const auto it = risposta->find("messages");
        if (it == risposta->end() || !it->is_array())
            continue;
        bool sua = chiave.contains(segno);
        for (const Json& messaggio : *it) {
            if (!sua && messaggio.is_object() && vale(messaggio, "wa_user_id", persona))
                sua = true;
        }
        if (sua)
            liste.push_back(&*it);
    }
    return liste;
}

std::pair<QString, QString> MemoriaProva::giornoEOra(const QString& testo)
{
    std::optional<QDateTime> istante = istanteIso(testo);
    if (!istante)
        return {QString(), QString()};
    if (istante->timeSpec() != Qt::LocalTime)
        istante = istante->toLocalTime();
    return {istante->date().toString(QStringLiteral("yyyy-MM-dd")), istante->time().toString(QStringLiteral("HH:mm"))};
}

std::optional<Json> MemoriaProva::ricorda(const Risposte& risposte, const QString& metodo, const QString& rotta,
                                          const std::optional<Json>& corpo, const QString& lingua)
{
    const Json dati = corpo && corpo->is_object() ? *corpo : Json::object();
    const QStringList p = rotta.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString m = metodo.toUpper();
    const bool post = m == QLatin1String("POST");
    const bool patch = m == QLatin1String("PATCH");
    RisposteProva& r = *risposte;
    if (post && rotta == QLatin1String("/chat/send"))
        return messaggio(risposte, dati, lingua);
    if (post && rotta == QLatin1String("/events"))
        return nuovoAppuntamento(r, dati);
    if (patch && p.size() == 2 && p[0] == QLatin1String("events"))
        return cambiaAppuntamento(r, p[1], dati);
    if (m == QLatin1String("DELETE") && p.size() == 2 && p[0] == QLatin1String("events"))
        return togliAppuntamento(r, p[1]);
    if (patch && p.size() == 3 && p[0] == QLatin1String("bookings") && p[2] == QLatin1String("reschedule"))
        return spostaPrenotazione(r, decodifica(p[1]), dati);
    if (patch && p.size() == 2 && p[0] == QLatin1String("bookings"))
        return chiudiPrenotazione(r, decodifica(p[1]), dati);
    if (post && p.size() == 4 && p[0] == QLatin1String("inventory") && p[1] == QLatin1String("kits")
        && p[3] == QLatin1String("apply"))
        return applicaKit(r, p[2]);
    if (post && rotta == QLatin1String("/consent/sessions"))
        return sessioneConsenso(campo(dati, "booking_ref"), lingua);
    if (post && rotta == QLatin1String("/deposits"))
        return registraAcconto(r, dati);
    if (post && p.size() == 3 && p[0] == QLatin1String("deposits") && p[2] == QLatin1String("collect"))
        return incassaAcconto(r, decodifica(p[1]));
    return std::nullopt;
}

Json MemoriaProva::messaggio(const Risposte& risposte, const Json& corpo, const QString& lingua)
{
    const QString persona = testoCampo(corpo, "wa_user_id").value_or(campo(corpo, "client_ref"));
    const QString contenuto = testoCampo(corpo, "content").value_or(campo(corpo, "text"));
    const QString canale = persona == kClienteDelGiro ? QStringLiteral("instagram") : QStringLiteral("whatsapp");
    const Json nuova = riga(persona, QStringLiteral("admin"), contenuto, canale);
    const std::vector<Json*> chats = chatsDi(*risposte, persona);
    for (Json* chat : chats)
        chat->push_back(nuova);
    if (!chats.empty())
        rispondiDopo(risposte, persona, canale, lingua);
    if (valoreO(corpo, "dalla_prova_guidata") == Json(true))
        ModalitaProva::emettiEvento({{"type", "chat:message"}, {"message", nuova}});
    return {{"ok", true}, {"prova", true}, {"message", nuova}, {"message_id", nuova["id"]}, {"graph_accepted", true}};
}

void MemoriaProva::rispondiDopo(const Risposte& risposte, const QString& persona, const QString& canale,
                                const QString& lingua)
{
    std::shared_ptr<MemoriaProva> io = shared_from_this();
    QTimer::singleShot(ritardo, [io, risposte, persona, canale, lingua] {
        const bool delGiro = persona == kClienteDelGiro;
        const QString contenuto = delGiro ? accettaDelClienteDelGiro(lingua) : frasePronta(lingua, io->m_contatore);
        const Json risposta = io->riga(persona, QStringLiteral("client"), contenuto, canale);
        for (Json* chat : chatsDi(*risposte, persona))
            chat->push_back(risposta);
        ModalitaProva::emettiEvento({{"type", "chat:message"}, {"message", risposta}});
        if (delGiro)
            manda(QStringLiteral("cliente_risponde"));
    });
}

Json MemoriaProva::nuovoAppuntamento(RisposteProva& risposte, const Json& corpo)
{
    const QString evento = nuovoId(QStringLiteral("evento"));
    const auto [giorno, ora] = giornoEOra(campo(corpo, "start_ts"));
    Json cliente = valoreO(corpo, "client_wa_user_id");
    if (!contiene(corpo, "client_wa_user_id"))
        cliente = ModalitaProva::giroAperto() ? Json(s(kClienteDelGiro)) : Json();
    Json nuova = Json::object();
    nuova["id"] = s(evento + QLatin1Char('@') + giorno);
    nuova["event_id"] = s(evento);
    nuova["wa_user_id"] = cliente;
    if (cliente == Json(s(kClienteDelGiro)))
        nuova["client_ref"] = s(kRifClienteDelGiro);
    nuova["kind"] = contiene(corpo, "kind") ? corpo["kind"] : Json("appointment");
    nuova["date"] = s(giorno);
    nuova["time"] = s(ora);
    nuova["local_date"] = s(giorno);
    nuova["local_time"] = s(ora);
    nuova["title"] = valoreO(corpo, "title");
    nuova["client_name"] = valoreO(corpo, "client_name");
    nuova["artist"] = valoreO(corpo, "artist_slug");
    nuova["notes"] = valoreO(corpo, "notes");
    nuova["duration_minutes"] = valoreO(corpo, "duration_min");
    nuova["price_cents"] = valoreO(corpo, "price_cents");
    nuova["deposit_paid"] = valoreO(corpo, "deposit_paid") == Json(true);
    nuova["booking_status"] = "confirmed";
    nuova["completed"] = false;
    nuova["completion_photos"] = Json::array();
    nuova["people_count"] = 1;
    nuova["people_names"] = Json::array();
    nuova["source"] = "studio_event";
    for (Json* lista : elenchi(risposte))
        lista->push_back(nuova);
    manda(QStringLiteral("appuntamento_creato"));
    return {{"ok", true}, {"prova", true}, {"id", s(evento)}, {"event", {{"id", s(evento)}}}};
}

Json MemoriaProva::cambiaAppuntamento(RisposteProva& risposte, const QString& id, const Json& corpo)
{
    for (Json* lista : elenchi(risposte)) {
        for (Json& riga : *lista) {
            if (!riga.is_object() || !(vale(riga, "event_id", id) || vale(riga, "id", id)))
                continue;
            if (contiene(corpo, "start_ts")) {
                const auto [giorno, ora] = giornoEOra(campo(corpo, "start_ts"));
                riga["date"] = s(giorno);
                riga["local_date"] = s(giorno);
                riga["time"] = s(ora);
                riga["local_time"] = s(ora);
            }
            if (contiene(corpo, "title"))
                riga["title"] = corpo["title"];
            if (contiene(corpo, "artist_slug"))
                riga["artist"] = corpo["artist_slug"];
            if (contiene(corpo, "duration_min"))
                riga["duration_minutes"] = corpo["duration_min"];
            if (contiene(corpo, "notes"))
                riga["notes"] = corpo["notes"];
        }
    }
    return {{"ok", true}, {"prova", true}};
}

Json MemoriaProva::togliAppuntamento(RisposteProva& risposte, const QString& id)
{
    for (Json* lista : elenchi(risposte)) {
        Json tenute = Json::array();
        for (Json& riga : *lista) {
            if (!(riga.is_object() && (vale(riga, "event_id", id) || vale(riga, "id", id))))
                tenute.push_back(std::move(riga));
        }
        *lista = std::move(tenute);
    }
    return {{"ok", true}, {"prova", true}};
}

Json MemoriaProva::spostaPrenotazione(RisposteProva& risposte, const QString& riferimento, const Json& corpo)
{
    const auto [giorno, ora] = giornoEOra(campo(corpo, "start_ts"));
    for (Json* lista : elenchi(risposte)) {
        for (Json& riga : *lista) {
            if (!riga.is_object()
                || !(vale(riga, "id", riferimento) || vale(riga, "event_id", riferimento)
                     || vale(riga, "client_ref", riferimento)))
                continue;
            riga["date"] = s(giorno);
            riga["local_date"] = s(giorno);
            riga["time"] = s(ora);
            riga["local_time"] = s(ora);
        }
    }
    return {{"ok", true}, {"prova", true}};
}

Json MemoriaProva::chiudiPrenotazione(RisposteProva& risposte, const QString& riferimento, const Json& corpo)
{
    const bool conEvento = contiene(corpo, "event_id");
    const Json evento = valoreO(corpo, "event_id");
    const bool completata = valoreO(corpo, "booking_status") == Json("completed");
    for (Json* lista : elenchi(risposte)) {
        for (Json& riga : *lista) {
            if (!riga.is_object() || !(vale(riga, "client_ref", riferimento) || vale(riga, "wa_user_id", riferimento)))
                continue;
            if (conEvento && valoreO(riga, "event_id") != evento)
                continue;
            for (const char* nome : {"booking_status", "completed", "final_price"}) {
                if (contiene(corpo, nome))
                    riga[nome] = corpo[nome];
            }
            if (completata)
                riga["completed_at"] = s(adesso());
        }
    }
    if (completata) {
        incasso(risposte, riferimento, corpo);
        bool delGiro = riferimento == kClienteDelGiro || riferimento == kRifClienteDelGiro;
        for (Json* lista : elenchi(risposte)) {
            for (const Json& riga : *lista) {
                if (riga.is_object() && vale(riga, "wa_user_id", kClienteDelGiro)
                    && (vale(riga, "client_ref", riferimento) || (conEvento && valoreO(riga, "event_id") == evento)))
                    delGiro = true;
            }
        }
        if (delGiro)
            manda(QStringLiteral("appuntamento_chiuso"));
    }
    return {{"ok", true}, {"prova", true}};
}

void MemoriaProva::incasso(RisposteProva& risposte, const QString& riferimento, const Json& corpo)
{
    const Json prezzo = valoreO(corpo, "final_price");
    const double importo = numeroDi(prezzo).value_or(0.0);
    if (importo <= 0)
        return;
    const Json importoJson = prezzo.is_number() ? prezzo : numeroJson(importo);
    const Json* trovata = nullptr;
    for (Json* lista : elenchi(risposte)) {
        for (const Json& riga : *lista) {
            if (!trovata && riga.is_object()
                && (vale(riga, "client_ref", riferimento) || vale(riga, "wa_user_id", riferimento)))
                trovata = &riga;
        }
    }
    const Json riga = trovata ? *trovata : Json::object();
    const QString persona = testoCampo(riga, "wa_user_id").value_or(riferimento);
    const QString nome = campo(riga, "client_name");
    const QString titolo = campo(riga, "title");
    const QString idIncasso = nuovoId(QStringLiteral("incasso"));
    const QString ora = adesso();
    const Json voce = {
        {"id", s(idIncasso)},
        {"studio_id", kStudio},
        {"artist", valoreO(riga, "artist")},
        {"amount", importoJson},
        {"entry_type", "session"},
        {"entry_date", s(ora.left(10))},
        {"notes", s(nome.isEmpty() ? titolo : titolo + QStringLiteral(" – ") + nome)},
        {"created_at", s(ora)},
        {"payment_method", valoreO(corpo, "payment_method")},
    };
    for (Json* risposta : risposte.daCambiare(QStringLiteral("GET /finance/revenue"))) {
        const auto it = risposta->find("entries");
        if (it != risposta->end() && it->is_array())
            it->insert(it->begin(), voce);
    }
    for (Json* risposta : risposte.daCambiare(QStringLiteral("GET /finance/summary"))) {
        for (const char* nome : {"revenue", "net"}) {
            const Json prima = valoreO(*risposta, nome);
            (*risposta)[nome] = numeroJson(numeroDi(prima).value_or(0.0) + importo);
        }
        (*risposta)["paid_bookings_count"] =
            numeroJson(numeroDi(valoreO(*risposta, "paid_bookings_count")).value_or(0.0) + 1);
    }
    Json modulo = valoreO(corpo, "consent_form_id");
    if (!contiene(corpo, "consent_form_id")) {
        const std::optional<Json> stato =
            risposte.per(QStringLiteral("GET"), QStringLiteral("/consent/status"), {{QStringLiteral("booking_ref"), persona}});
        if (stato && valoreO(*stato, "status") == Json("signed"))
            modulo = valoreO(*stato, "form_id");
    }
    if (modulo.is_null())
        return;
    ricevuta(risposte, idIncasso,
             {{"client_name", s(nome)}, {"amount", importoJson}, {"consent_form_id", modulo}, {"booking_ref", s(persona)},
              {"payment_method", valoreO(corpo, "payment_method")}, {"artist_slug", valoreO(riga, "artist")}});
}

void MemoriaProva::ricevuta(RisposteProva& risposte, const QString& idIncasso, const Json& dati)
{
    const int anno = QDate::currentDate().year();
    for (Json* risposta : risposte.daCambiare(QStringLiteral("GET /finance/invoices"))) {
        const auto it = risposta->find("invoices");
        if (it == risposta->end() || !it->is_array())
            continue;
        qint64 massimo = 0;
        for (const Json& fattura : *it) {
            if (fattura.is_object() && vale(fattura, "year", QString::number(anno)))
                massimo = std::max(massimo, static_cast<qint64>(numeroDi(valoreO(fattura, "seq")).value_or(0.0)));
        }
        const qint64 numero = massimo + 1;
        const QString ora = adesso();
        const Json nuova = {
            {"id", s(idIncasso + QStringLiteral("_ricevuta"))},
            {"studio_id", kStudio},
            {"invoice_number", s(QStringLiteral("%1/%2").arg(anno).arg(numero, 3, 10, QLatin1Char('0')))},
            {"client_name", dati["client_name"]},
            {"amount", dati["amount"]},
            {"consent_form_id", dati["consent_form_id"]},
            {"booking_ref", dati["booking_ref"]},
            {"status", "issued"},
            {"created_at", s(ora)},
            {"year", anno},
            {"seq", numero},
            {"entry_date", s(ora.left(10))},
            {"payment_method", dati["payment_method"]},
            {"artist_slug", dati["artist_slug"]},
        };
        it->insert(it->begin(), nuova);
    }
}

} // namespace vl
