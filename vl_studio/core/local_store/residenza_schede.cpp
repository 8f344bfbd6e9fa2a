#include "vl_studio/core/local_store/residenza_schede.h"

#include "vl_studio/core/local_store/deposito_locale.h"

#include <QSet>

namespace vl {

namespace {

const char* const kNomi[] = {
    "wa_user_id", "user_type", "lang", "reply_lang", "lang_source", "lang_locked", "blocked", "deposit_paid", "stage",
    "created_ts", "updated_ts", "last_ts", "agent_state", "agent_state.session_id", "agent_state.client_name",
    "agent_state.client_email", "agent_state.reply_conversation_id", "agent_state.booking_hint",
    "agent_state.relay_with_artist", "agent_state.ai_enabled", "agent_state.reference_memory",
    "agent_state.assistant_plan", "agent_state.estimate_session", "agent_state.generation_session",
    "agent_state.conversation_state", "agent_state.conversation_history", "agent_state.task_state",
    "agent_state.tessaros", "agent_state.tessaros.inquiry_id", "agent_state.tessaros.handoff_message_id",
    "agent_state.tessaros.handoff_created_at", "agent_state.tessaros.handoff_artist_slug",
    "agent_state.tessaros.appointment_id", "agent_state.tessaros.event_id", "agent_state.tessaros.deposit_eur",
    "agent_state.admin_mode", "agent_state.privileged_mode", "agent_state.reply_lang_locked",
    "agent_state.booking_draft", "agent_state.booking_draft.booking_status", "agent_state.booking_draft.subject_text",
    "agent_state.booking_draft.client_name", "agent_state.booking_draft.client_email",
    "agent_state.booking_draft.notes", "agent_state.booking_draft.calendar_event_id",
    "agent_state.booking_draft.artist", "agent_state.booking_draft.final_price",
    "agent_state.booking_draft.completion_photos", "agent_state.booking_draft.consent_form_id",
    "agent_state.booking_draft.completed_at", "agent_state.booking_draft.duration_minutes",
    "agent_state.booking_draft.offered_slot", "agent_state.booking_draft.offered_slot.local_date",
    "agent_state.booking_draft.offered_slot.local_time", "agent_state.booking_draft.offered_slot.start",
    "agent_state.booking_draft.offered_slot.date_label", "agent_state.booking_draft.offered_slot.time_label",
    "agent_state.semantic_profile", "agent_state.semantic_profile.allergy_notes",
    "agent_state.semantic_profile.health_flags", "agent_state.semantic_profile.pain_concern",
    "agent_state.semantic_profile.body_placement", "agent_state.semantic_profile.allergies_checked",
    "agent_state.semantic_profile.traveler_status", "agent_state.semantic_profile.location_status",
    "agent_state.semantic_profile.tattoo_experience", "agent_state.semantic_profile.idea_clarity",
    "agent_state.semantic_profile.booking_readiness", "agent_state.semantic_profile.vacation_start_date",
    "agent_state.semantic_profile.vacation_end_date", "agent_state.semantic_profile.needs_directions",
    "agent_state.semantic_profile.needs_artist_info", "agent_state.semantic_profile.last_subject_label",
    "agent_state.semantic_profile.last_style", "agent_state.semantic_profile.last_size_hint",
    "agent_state.semantic_profile.last_estimate_min_eur", "agent_state.semantic_profile.last_estimate_max_eur",
    "agent_state.semantic_profile.last_estimate_time_min", "agent_state.semantic_profile.last_estimate_time_max",
    "agent_state.semantic_profile.last_estimate_size_min_cm", "agent_state.semantic_profile.last_estimate_size_max_cm",
    "agent_state.semantic_profile.last_estimate_recommended_size_cm",
    "agent_state.semantic_profile.last_estimate_size_vertical_cm",
    "agent_state.semantic_profile.last_estimate_size_horizontal_cm",
    "agent_state.semantic_profile.last_estimate_is_lettering",
    "agent_state.semantic_profile.last_estimate_needle_sizes_rl", "agent_state.semantic_profile.group_size",
    "agent_state.semantic_profile.group_discount_eur", "agent_state.semantic_profile.last_generated_subject",
    "agent_state.semantic_profile.last_generation_mode", "canale_legacy", "agent_state.vecchie_note_cliente",
    "agent_state.imported_from_tessaros", "agent_state.legacy_score",
};

QSet<QString> insieme(std::initializer_list<const char*> nomi)
{
    QSet<QString> s;
    for (const char* n : nomi)
        s.insert(QString::fromLatin1(n));
    return s;
}

const char* const kSanitari[] = {
    "agent_state.semantic_profile.allergy_notes", "agent_state.semantic_profile.health_flags",
    "agent_state.semantic_profile.pain_concern", "agent_state.semantic_profile.body_placement",
    "agent_state.semantic_profile.allergies_checked",
};

const char* const kDaRivedere[] = {"canale_legacy", "agent_state.vecchie_note_cliente",
                                   "agent_state.imported_from_tessaros", "agent_state.legacy_score"};

QList<VoceContratto> costruisci()
{
    const QSet<QString> dispositivo = insieme(
        {"stage", "agent_state.booking_hint", "agent_state.reference_memory", "agent_state.assistant_plan",
         "agent_state.estimate_session", "agent_state.generation_session", "agent_state.conversation_state",
         "agent_state.task_state", "agent_state.booking_draft.subject_text", "agent_state.booking_draft.notes",
         "agent_state.booking_draft.completion_photos"});
    const QSet<QString> nessuno = insieme({"agent_state.conversation_history", "agent_state.admin_mode",
                                           "agent_state.privileged_mode", "agent_state.reply_lang_locked"});
    QSet<QString> daRivedere;
    for (const char* n : kDaRivedere)
        daRivedere.insert(QString::fromLatin1(n));
    QSet<QString> sanitari;
    for (const char* n : kSanitari)
        sanitari.insert(QString::fromLatin1(n));
    const QSet<QString> lapidi =
        insieme({"agent_state.reference_memory", "agent_state.booking_draft.completion_photos"});
    QSet<QString> siChiede = insieme(
        {"agent_state.tessaros.deposit_eur", "agent_state.booking_draft.notes", "agent_state.booking_draft.final_price",
         "agent_state.semantic_profile.last_estimate_min_eur", "agent_state.semantic_profile.last_estimate_max_eur",
         "agent_state.semantic_profile.group_discount_eur"});
    siChiede.unite(sanitari).unite(daRivedere);
    const QSet<QString> contenitori =
        insieme({"agent_state", "agent_state.tessaros", "agent_state.booking_draft",
                 "agent_state.booking_draft.offered_slot", "agent_state.semantic_profile"});
    QSet<QString> aperte = insieme({"agent_state.client_email", "agent_state.booking_draft.client_email"});
    aperte.unite(daRivedere);
    const QString profilo = QStringLiteral("agent_state.semantic_profile");

    const std::pair<const char*, const char*> note[] = {
        {"stage", "A3-M1: stato DERIVATO, dispositivo + ombra sul server (brief §2.2.5)"},
        {"agent_state.client_email",
         "APERTA (proprietario): contatto sul server o contenuto sul dispositivo? Vedi domandeAperte"},
        {"agent_state.booking_hint", "A3-M1: nessuno lo legge sul server, quindi non instrada: dispositivo"},
        {"agent_state.tessaros", "A3-M1: idempotenza di un lavoro del server (dedup import e passaggio artista)"},
        {"agent_state.booking_draft.client_email",
         "APERTA (proprietario): stessa domanda di agent_state.client_email, si decidono insieme"},
        {"agent_state.semantic_profile.allergy_notes", "ART. 9: note libere sulle allergie"},
        {"agent_state.semantic_profile.health_flags", "ART. 9: bandiere sanitarie"},
        {"agent_state.semantic_profile.pain_concern", "ART. 9: paura del dolore, dato sanitario"},
        {"agent_state.semantic_profile.body_placement", "ART. 9: zona del corpo"},
        {"agent_state.semantic_profile.allergies_checked",
         "ART. 9: «le allergie sono state chieste» è essa stessa un dato sanitario"},
        {"agent_state.semantic_profile.last_estimate_min_eur",
         "A3-M1: stima, non documento fiscale — la leggono solo i gestori dell'agente"},
        {"agent_state.semantic_profile.last_estimate_max_eur",
         "A3-M1: stima, non documento fiscale — vedi last_estimate_min_eur"},
        {"canale_legacy", "SEDIMENTO: nessun codice letto lo scrive"},
        {"agent_state.imported_from_tessaros", "SEDIMENTO: nessun codice letto lo scrive"},
        {"agent_state.legacy_score", "SEDIMENTO: nessun codice letto lo scrive"},
        {"agent_state.vecchie_note_cliente", "SEDIMENTO: nessun codice letto lo scrive, e il nome dice «note»"},
    };

    QList<VoceContratto> voci;
    for (const char* n : kNomi) {
        VoceContratto v;
        v.nome = QString::fromLatin1(n);
        if (dispositivo.contains(v.nome) || v.nome == profilo || v.nome.startsWith(profilo + QLatin1Char('.')))
            v.residenza = Residenza::dispositivo;
        else if (nessuno.contains(v.nome))
            v.residenza = Residenza::nessuno;
        else if (daRivedere.contains(v.nome))
            v.residenza = Residenza::daRivedere;
        if (lapidi.contains(v.nome))
            v.conflitto = Conflitto::unioneLapidi;
        else if (siChiede.contains(v.nome))
            v.conflitto = Conflitto::siChiede;
        v.articolo9 = sanitari.contains(v.nome);
        v.contenitore = contenitori.contains(v.nome);
        v.aperta = aperte.contains(v.nome);
        v.sedimento = daRivedere.contains(v.nome);
        v.ombraSulServer = v.nome == QLatin1String("stage");
        for (const auto& [nome, nota] : note) {
            if (v.nome == QLatin1String(nome))
                v.nota = QString::fromUtf8(nota);
        }
        voci.append(v);
    }
    return voci;
}

StatoLetturaScheda& totale()
{
    static StatoLetturaScheda stato;
    return stato;
}

} // namespace

const QList<VoceContratto>& vociContrattoV1()
{
    static const QList<VoceContratto> voci = costruisci();
    return voci;
}

const QList<CampoScheda>& catalogoSchedeV1()
{
    static const QList<CampoScheda> campi = [] {
        QList<CampoScheda> c;
        for (const VoceContratto& v : vociContrattoV1())
            c.append({v.nome, v.articolo9});
        return c;
    }();
    return campi;
}

QList<CampoScheda> campiArticolo9()
{
    QList<CampoScheda> c;
    for (const CampoScheda& campo : catalogoSchedeV1()) {
        if (campo.articolo9)
            c.append(campo);
    }
    return c;
}

const QStringList& nomiSanitari()
{
    static const QStringList nomi = [] {
        QStringList n;
        for (const CampoScheda& campo : campiArticolo9())
            n.append(campo.nome.section(QLatin1Char('.'), -1));
        return n;
    }();
    return nomi;
}

namespace {

QString testoRisalita(const QStringList& campi, const QString& rotta)
{
    return QStringLiteral("SchedaRisalita: verso ") + rotta +
           QStringLiteral(" stavano risalendo dati dell'art. 9 (") + campi.join(QStringLiteral(", ")) +
           QStringLiteral("). Vengono dal deposito locale e non tornano al server: A3-M6. Se servono a quella rotta, "
                          "la decisione va presa con un nome sopra, non con una riga.");
}

} // namespace

// what() carries the text form, so that a request the valve stopped fails with it.
SchedaRisalita::SchedaRisalita(QStringList campi, QString rotta)
    : std::runtime_error(testoRisalita(campi, rotta).toStdString())
    , m_campi(std::move(campi))
    , m_rotta(std::move(rotta))
{
}

QString SchedaRisalita::toString() const
{
    return testoRisalita(m_campi, m_rotta);
}

QStringList campiSanitariNelCorpo(const nlohmann::ordered_json& valore, const QString& prefisso)
{
    QStringList trovati;
    if (valore.is_object()) {
        for (auto it = valore.begin(); it != valore.end(); ++it) {
            const QString chiave = QString::fromStdString(it.key());
            const QString percorso = prefisso.isEmpty() ? chiave : prefisso + QLatin1Char('.') + chiave;
            if (nomiSanitari().contains(chiave))
                trovati.append(percorso);
            trovati.append(campiSanitariNelCorpo(it.value(), percorso));
        }
    } else if (valore.is_array()) {
        for (size_t i = 0; i < valore.size(); ++i)
            trovati.append(campiSanitariNelCorpo(valore.at(i), prefisso + QStringLiteral("[%1]").arg(i)));
    }
    return trovati;
}

void controllaRisalita(const nlohmann::ordered_json& corpo, const QString& rotta)
{
    if (!corpo.is_object() && !corpo.is_array())
        return;
    QStringList campi = campiSanitariNelCorpo(corpo);
    if (!campi.isEmpty())
        throw SchedaRisalita(std::move(campi), rotta);
}

StatoLetturaScheda StatoLetturaScheda::piu(const StatoLetturaScheda& altro) const
{
    return {dalDispositivo + altro.dalDispositivo, soloServer + altro.soloServer, campi + altro.campi,
            motivo ? motivo : altro.motivo};
}

Unione fondi(const nlohmann::ordered_json& server, const nlohmann::ordered_json& dispositivo)
{
    Unione u{server.is_object() ? server : nlohmann::ordered_json::object(), 0};
    if (!dispositivo.is_object())
        return u;
    for (auto it = dispositivo.begin(); it != dispositivo.end(); ++it) {
        if (it.value().is_object()) {
            const auto base = u.crmData.find(it.key());
            const nlohmann::ordered_json sotto =
                base != u.crmData.end() && base->is_object() ? *base : nlohmann::ordered_json::object();
            Unione interna = fondi(sotto, it.value());
            u.crmData[it.key()] = std::move(interna.crmData);
            u.campi += interna.campi;
        } else {
            u.crmData[it.key()] = it.value();
            ++u.campi;
        }
    }
    return u;
}

StatoLetturaScheda LetturaScheda::daSempre()
{
    return totale();
}

void LetturaScheda::registra(const StatoLetturaScheda& stato)
{
    totale() = totale().piu(stato);
}

QCoro::Task<nlohmann::ordered_json> LetturaScheda::componiElenco(DepositoLocale* deposito,
                                                                 nlohmann::ordered_json elenco, QString studioId)
{
    const int lunghezza = elenco.is_array() ? int(elenco.size()) : 0;
    if (!deposito || lunghezza == 0) {
        registra({0, lunghezza, 0, std::nullopt});
        co_return elenco;
    }
    QSet<QString> righe;
    try {
        const QList<RigaDeposito> elencate = co_await deposito->elenca(studioId);
        for (const RigaDeposito& r : elencate)
            righe.insert(r.riga);
    } catch (const DepositoChiuso& chiuso) {
        registra({0, lunghezza, 0, chiuso.motivo()});
        co_return elenco;
    }
    if (righe.isEmpty()) {
        registra({0, lunghezza, 0, std::nullopt});
        co_return elenco;
    }
    nlohmann::ordered_json nuovo = nlohmann::ordered_json::array();
    std::optional<MotivoDepositoChiuso> motivo;
    int arricchite = 0;
    int campi = 0;
    for (const nlohmann::ordered_json& elemento : elenco) {
        QString clientRef;
        if (elemento.is_object()) {
            const auto ref = elemento.find("client_ref");
            if (ref != elemento.end() && !ref->is_null())
                clientRef = (ref->is_string() ? QString::fromStdString(ref->get<std::string>())
                                              : QString::fromStdString(ref->dump()))
                                .trimmed();
        }
        if (!elemento.is_object() || clientRef.isEmpty() || motivo) {
            nuovo.push_back(elemento);
            continue;
        }
        std::optional<nlohmann::ordered_json> scheda;
        try {
            const QString riga = co_await deposito->rigaPer(studioId, clientRef);
            if (!righe.contains(riga)) {
                nuovo.push_back(elemento);
                continue;
            }
            scheda = co_await deposito->leggi(clientRef, studioId);
        } catch (const DepositoChiuso& chiuso) {
            motivo = chiuso.motivo();
        }
        if (!scheda || !scheda->is_object() || scheda->empty()) {
            nuovo.push_back(elemento);
            continue;
        }
        const auto crm = elemento.find("crm_data");
        Unione unione = fondi(crm != elemento.end() && crm->is_object() ? *crm : nlohmann::ordered_json::object(), *scheda);
        nlohmann::ordered_json copia = elemento;
        copia["crm_data"] = std::move(unione.crmData);
        nuovo.push_back(std::move(copia));
        campi += unione.campi;
        ++arricchite;
    }
    registra({arricchite, lunghezza - arricchite, campi, motivo});
    co_return nuovo;
}

} // namespace vl
