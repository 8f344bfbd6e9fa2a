#include "vl_studio/core/envelopes/buste_ospitanti.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "vl_studio/core/envelopes/sessione_buste.h"
#include "vl_studio/core/utils/carico_condiviso.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kPagineOspitante = 20;

QString testoTagliato(const Json& oggetto, const char* chiave)
{
    if (!oggetto.is_object())
        return {};
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>()).trimmed();
}

} // namespace

struct BusteOspitanti::GiroInCorso {
    std::shared_ptr<CaricoCondiviso> carico = std::make_shared<CaricoCondiviso>();
    QSet<QString> cambiate;
};

BusteOspitanti::BusteOspitanti(ConfermaBuste::BlobAlSicuro alSicuro, Iscrizione iscrivi, Ripesca ripesca,
                               std::shared_ptr<SessioneBuste> sessione, QString studioId, Segnale segnale)
    : m_sessione(std::move(sessione))
    , m_studioId(studioId.trimmed())
    , m_conferma(m_sessione, m_studioId, std::move(alSicuro))
    , m_ripesca(std::move(ripesca))
    , m_segnale(std::move(segnale))
{
    if (iscrivi) {
        QPointer<BusteOspitanti> vivo(this);
        m_disiscrivi = iscrivi([vivo](const QString& tipo, const Json& dati) {
            if (vivo)
                vivo->suEvento(tipo, dati);
        });
    }
}

BusteOspitanti::~BusteOspitanti()
{
    if (m_disiscrivi)
        std::exchange(m_disiscrivi, {})();
}

QSet<QString> BusteOspitanti::ospitantiDaElenco(const Json& elenco)
{
    QSet<QString> ospitanti;
    if (!elenco.is_array())
        return ospitanti;
    for (const Json& voce : elenco) {
        const QString ospitante = testoTagliato(voce, "host_studio_id");
        if (!testoTagliato(voce, "relay_conv_ref").isEmpty() && !ospitante.isEmpty())
            ospitanti.insert(ospitante);
    }
    return ospitanti;
}

std::shared_ptr<MemoriaBuste> BusteOspitanti::memoriaCondivisa(const QString& ospitante)
{
    auto& memoria = m_memorie[ospitante];
    if (!memoria)
        memoria = std::make_shared<MemoriaBuste>();
    return memoria;
}

MemoriaBuste& BusteOspitanti::memoriaDi(const QString& ospitante)
{
    return *memoriaCondivisa(ospitante);
}

qint64 BusteOspitanti::cursoreDi(const QString& ospitante) const
{
    return m_cursori.value(ospitante, -1);
}

QCoro::Task<> BusteOspitanti::aggiorna(QSet<QString> ospitanti)
{
    QSet<QString> voluti;
    for (const QString& id : std::as_const(ospitanti)) {
        const QString tagliato = id.trimmed();
        if (!tagliato.isEmpty() && tagliato != m_studioId)
            voluti.insert(tagliato);
    }
    const QSet<QString> prima = m_ospitanti;
    for (const QString& id : prima) {
        if (voluti.contains(id))
            continue;
        m_ospitanti.remove(id);
        if (const auto memoria = m_memorie.take(id))
            memoria->svuota();
        m_cursori.remove(id);
    }
    QStringList nuovi;
    for (const QString& id : std::as_const(voluti))
        if (!prima.contains(id))
            nuovi.append(id);
    nuovi.sort();
    m_ospitanti.unite(voluti);

    QPointer<BusteOspitanti> vivo(this);
    for (const QString& id : std::as_const(nuovi)) {
        if (!vivo)
            co_return;
        co_await giro(id);
    }
}

QCoro::Task<QSet<QString>> BusteOspitanti::giro(QString ospitante)
{
    const QString id = ospitante.trimmed();
    if (id.isEmpty() || m_studioId.isEmpty())
        co_return QSet<QString>();
    std::shared_ptr<GiroInCorso> corrente = m_giri.value(id);
    if (!corrente) {
        corrente = std::make_shared<GiroInCorso>();
        m_giri.insert(id, corrente);
        velplat::start(eseguiGiro(id, corrente));
    }
    if (!corrente->carico->finito())
        co_await corrente->carico->attendi();
    QSet<QString> esito = corrente->cambiate;
    co_return esito;
}

QCoro::Task<> BusteOspitanti::eseguiGiro(QString ospitante, std::shared_ptr<GiroInCorso> giro)
{
    QPointer<BusteOspitanti> vivo(this);
    const std::shared_ptr<MemoriaBuste> memoria = memoriaCondivisa(ospitante);
    const std::shared_ptr<SessioneBuste> sessione = m_sessione;
    const QString studio = m_studioId;
    QSet<QString> cambiate;
    bool fallito = false;
    for (int pagina = 0; pagina < kPagineOspitante && !fallito; ++pagina) {
        OpzioniRicevi opzioni;
        opzioni.dopoSeq = std::max<qint64>(0, memoria->seqMassima());
        opzioni.studioOspitante = ospitante;
        QList<RigaDaBusta> righe;
        try {
            righe = co_await sessione->ricevi(studio, opzioni);
        } catch (const std::exception&) {
            fallito = true;
        }
        if (fallito || righe.isEmpty())
            break;
        cambiate.unite(memoria->deposita(righe));
        if (righe.size() < kBustePerRichiamo)
            break;
    }

    if (!fallito && vivo) {
        const qint64 cursore = cursoreDi(ospitante);
        QList<RigaDaBusta> nuove;
        for (const RigaDaBusta& riga : memoria->tutte())
            if (riga.seq > cursore)
                nuove.append(riga);
        if (!nuove.isEmpty() && m_ripesca) {
            std::exception_ptr errore;
            try {
                co_await m_ripesca(nuove);
            } catch (...) {
                errore = std::current_exception();
            }
            if (errore)
                qWarning().noquote() << QStringLiteral("[buste_ospitanti] foto non portate in cache: ")
                                            + velplat::exceptionText(errore);
        }
    }
    if (!fallito && vivo) {
        const qint64 cursore = cursoreDi(ospitante);
        const QList<RigaDaBusta> tutte = memoria->tutte();
        std::exception_ptr errore;
        try {
            const std::optional<qint64> finoA = co_await m_conferma.finoDove(cursore, tutte);
            if (finoA && vivo) {
                const qint64 confermato = co_await sessione->conferma(*finoA, studio, ospitante);
                // A host studio dropped meanwhile keeps no cursor.
                if (vivo && m_ospitanti.contains(ospitante))
                    m_cursori.insert(ospitante, confermato);
            }
        } catch (...) {
            errore = std::current_exception();
        }
        if (errore)
            qWarning().noquote() << QStringLiteral("[buste_ospitanti] conferma non partita: ")
                                        + velplat::exceptionText(errore);
    }
    if (!fallito && vivo && !cambiate.isEmpty() && m_segnale)
        m_segnale(cambiate);

    giro->cambiate = cambiate;
    if (vivo && m_giri.value(ospitante) == giro)
        m_giri.remove(ospitante);
    giro->carico->concludi(nullptr);
}

void BusteOspitanti::suEvento(const QString& tipo, const Json& dati)
{
    if (tipo != u"relay:pending_ospitante")
        return;
    // The handler gets the whole frame; the event's fields may sit under "data".
    QString ospitante = testoTagliato(dati, "ospitante");
    if (ospitante.isEmpty() && dati.is_object() && dati.contains("data"))
        ospitante = testoTagliato(dati["data"], "ospitante");
    if (ospitante.isEmpty() || !m_ospitanti.contains(ospitante))
        return;
    velplat::start(giro(ospitante));
}

void BusteOspitanti::chiudi()
{
    if (m_disiscrivi)
        std::exchange(m_disiscrivi, {})();
    for (const auto& memoria : std::as_const(m_memorie))
        memoria->svuota();
    m_memorie.clear();
    m_cursori.clear();
    m_ospitanti.clear();
}

} // namespace vl
