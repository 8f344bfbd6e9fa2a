#include "vl_studio/core/envelopes/ingestione_buste.h"

#include "vl_studio/core/envelopes/sessione_buste.h"
#include "vl_studio/core/diagnostics/telemetry/telemetria_remota.h"

#include "platform/async/zone_handler.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

} // namespace

IngestioneBuste::IngestioneBuste(ConfermaBuste::BlobAlSicuro alSicuro, DurataBuste durata, Iscrizione iscrivi,
                                 Invio invia, Ripesca ripesca, std::shared_ptr<SessioneBuste> sessione,
                                 QString studioId, Segnale segnale, std::chrono::milliseconds attesaReady)
    : m_iscrivi(std::move(iscrivi))
    , m_invia(std::move(invia))
    , m_sessione(std::move(sessione))
    , m_studioId(studioId.trimmed())
    , m_durata(std::move(durata))
    , m_ripesca(std::move(ripesca))
    , m_conferma(m_sessione, m_studioId, std::move(alSicuro))
    , m_segnale(std::move(segnale))
    , m_attesaReady(attesaReady)
    , m_timerReady(new QTimer(this))
{
    m_timerReady->setSingleShot(true);
    QObject::connect(m_timerReady, &QTimer::timeout, this, [this]() {
        if (!m_spenta && !m_pronta)
            velplat::start(riconcilia());
    });
}

IngestioneBuste::~IngestioneBuste()
{
    if (m_disiscrivi)
        m_disiscrivi();
}

QCoro::Task<> IngestioneBuste::avvia()
{
    if (m_avviata || m_spenta || m_studioId.isEmpty())
        co_return;
    m_avviata = true;
    QPointer<IngestioneBuste> vivo(this);
    QString id;
    try {
        id = co_await m_sessione->deviceId(m_studioId);
    } catch (const std::exception&) {
        id.clear();
    }
    if (!vivo || m_spenta)
        co_return;
    if (id.isEmpty()) {
        qInfo() << "[buste] nessun id del dispositivo: ingestione non avviata";
        m_avviata = false;
        co_return;
    }
    m_deviceId = id;
    co_await m_durata.idrata(m_memoria, m_studioId);
    if (!vivo || m_spenta)
        co_return;
    const QString dispositivo = m_deviceId;
    const qint64 letto = co_await m_cursoreBuste.leggi(dispositivo);
    if (!vivo || m_spenta)
        co_return;
    m_cursore = std::max(m_cursore, letto);

    GestoreEventi gestore = [vivo](const QString& tipo, const Json& dati) {
        if (vivo)
            vivo->suEvento(tipo, dati);
    };
    if (m_iscrivi)
        m_disiscrivi = m_iscrivi(std::move(gestore));
    qInfo() << "[buste] ingestione avviata";
    saluta();
}

void IngestioneBuste::saluta()
{
    if (m_spenta || m_deviceId.isEmpty())
        return;
    m_pronta = false;
    Json frame = Json::object();
    frame["type"] = "HELLO";
    frame["device_id"] = m_deviceId.toStdString();
    if (m_invia)
        m_invia(frame);
    m_timerReady->start(m_attesaReady);
}

void IngestioneBuste::suEvento(const QString& tipo, const Json& dati)
{
    if (m_spenta)
        return;
    if (tipo == u"ws:aperto") {
        saluta();
    } else if (tipo == u"READY") {
        m_pronta = true;
        m_timerReady->stop();
        const auto cursore = dati.find("cursore");
        if (cursore != dati.end())
            prendiCursore(*cursore);
        richiama(puntoDiLettura());
    } else if (tipo == u"BATCH") {
        velplat::start(ingerisci(dati));
    } else if (tipo == u"ACKED") {
        const auto cursore = dati.find("cursore");
        if (cursore != dati.end())
            prendiCursore(*cursore);
    } else if (tipo == u"relay:pending") {
        richiama(puntoDiLettura());
    }
}

void IngestioneBuste::richiama(qint64 da)
{
    // Only a socket the relay has declared ready serves this device.
    if (m_spenta || !m_pronta)
        return;
    Json frame = Json::object();
    frame["type"] = "PULL";
    frame["dopo_seq"] = std::max<qint64>(da, 0);
    frame["max"] = kBustePerRichiamo;
    if (m_invia)
        m_invia(frame);
}

void IngestioneBuste::prendiCursore(const Json& valore)
{
    if (!valore.is_number())
        return;
    if (valore.is_number_integer()) {
        fissaCursore(valore.get<qint64>());
        return;
    }
    const double reale = valore.get<double>();
    if (!std::isfinite(reale))
        return;
    const double parteIntera = std::trunc(reale);
    if (parteIntera > 9.0e18 || parteIntera < -9.0e18)
        return;
    fissaCursore(static_cast<qint64>(parteIntera));
}

void IngestioneBuste::fissaCursore(qint64 valore)
{
    // The cursor never moves down.
    if (valore <= m_cursore)
        return;
    m_cursore = valore;
    velplat::start(m_cursoreBuste.scrivi(m_deviceId, valore));
}

qint64 IngestioneBuste::puntoDiLettura() const
{
    return std::max({m_memoria.seqMassima(), m_cursore, qint64(0)});
}

QCoro::Task<> IngestioneBuste::ingerisci(Json frame)
{
    QList<BustaInArrivo> buste;
    const auto elenco = frame.find("buste");
    if (elenco != frame.end())
        buste = BustaInArrivo::elencoDaJson(*elenco);
    QPointer<IngestioneBuste> vivo(this);
    if (buste.isEmpty()) {
        co_await giroAVuoto();
        co_return;
    }
    QList<RigaDaBusta> righe;
    bool aperte = false;
    try {
        righe = co_await m_sessione->apriLotto(buste, m_studioId);
        aperte = true;
    } catch (const std::exception&) {
        aperte = false;
    }
    if (!vivo || m_spenta)
        co_return;
    if (!aperte) {
        // Unconfirmed, so the relay sends these envelopes again with a later pull.
        qInfo() << "[buste] lotto non aperto, scartato";
        co_return;
    }
    co_await depositaEConferma(std::move(righe));
    if (!vivo || m_spenta)
        co_return;
    const auto ancora = frame.find("ancora");
    if (ancora != frame.end() && ancora->is_boolean() && ancora->get<bool>())
        richiama(puntoDiLettura());
}

QCoro::Task<> IngestioneBuste::giroAVuoto()
{
    QPointer<IngestioneBuste> vivo(this);
    QList<RigaDaBusta> conMedia;
    for (const RigaDaBusta& riga : m_memoria.tutte()) {
        if (riga.seq > m_cursore && riga.media())
            conMedia << riga;
    }
    if (!conMedia.isEmpty() && m_ripesca) {
        try {
            co_await m_ripesca(std::move(conMedia));
        } catch (const std::exception&) {
            // A blob that still fails keeps holding the confirmation; the next pass tries again.
        }
        if (!vivo || m_spenta)
            co_return;
    }
    QList<RigaDaBusta> nessuna;
    co_await depositaEConferma(std::move(nessuna));
}

QCoro::Task<> IngestioneBuste::depositaEConferma(QList<RigaDaBusta> righe)
{
    QPointer<IngestioneBuste> vivo(this);
    const QSet<QString> cambiate = m_memoria.deposita(righe);
    if (!cambiate.isEmpty() && m_segnale)
        m_segnale(cambiate);
    const auto ritardo = ritardoDelleNovita(righe, QDateTime::currentDateTimeUtc());
    if (ritardo)
        TelemetriaRemota::vlStudioTempo(TappaVlStudio::tempoMessaggio, *ritardo);
    const QString studio = m_studioId;
    co_await m_durata.deposita(std::move(righe), studio);
    if (!vivo || m_spenta)
        co_return;
    co_await conferma();
}

QCoro::Task<> IngestioneBuste::conferma()
{
    if (m_spenta || m_deviceId.isEmpty())
        co_return;
    if (m_confermando) {
        m_confermaDiNuovo = true;
        co_return;
    }
    m_confermando = true;
    QPointer<IngestioneBuste> vivo(this);
    std::exception_ptr guasto;
    try {
        for (;;) {
            m_confermaDiNuovo = false;
            const qint64 cursore = m_cursore;
            QList<RigaDaBusta> righe = m_memoria.tutte();
            const std::optional<qint64> finoA = co_await m_conferma.finoDove(cursore, std::move(righe));
            if (!vivo)
                co_return;
            if (finoA && !m_spenta) {
                const qint64 limitato = m_durata.limita(*finoA);
                if (limitato > m_cursore && m_pronta) {
                    // The cursor moves on the relay's ACKED.
                    Json frame = Json::object();
                    frame["type"] = "ACK";
                    frame["fino_a"] = limitato;
                    if (m_invia)
                        m_invia(frame);
                } else if (limitato > m_cursore) {
                    const std::optional<qint64> relay = co_await m_conferma.suRotta(limitato);
                    if (!vivo)
                        co_return;
                    if (relay)
                        fissaCursore(*relay);
                }
            }
            if (!m_confermaDiNuovo || m_spenta)
                break;
        }
    } catch (...) {
        guasto = std::current_exception();
    }
    if (!vivo)
        co_return;
    m_confermando = false;
    if (guasto)
        std::rethrow_exception(guasto);
}

void IngestioneBuste::alRisveglio()
{
    if (m_spenta || !m_avviata)
        return;
    velplat::start(riconcilia());
    saluta();
}

QCoro::Task<> IngestioneBuste::riconcilia()
{
    if (m_spenta || m_studioId.isEmpty() || m_deviceId.isEmpty())
        co_return;
    QPointer<IngestioneBuste> vivo(this);
    for (int pagina = 0; pagina < kPagineDiRecupero; ++pagina) {
        OpzioniRicevi opzioni;
        opzioni.dopoSeq = puntoDiLettura();
        const QString studio = m_studioId;
        QList<RigaDaBusta> righe;
        bool ritirate = false;
        try {
            righe = co_await m_sessione->ricevi(studio, opzioni);
            ritirate = true;
        } catch (const std::exception&) {
            ritirate = false;
        }
        if (!vivo || m_spenta || !ritirate)
            co_return;
        if (righe.isEmpty()) {
            co_await giroAVuoto();
            co_return;
        }
        const qint64 prima = m_memoria.seqMassima();
        const qsizetype quante = righe.size();
        co_await depositaEConferma(std::move(righe));
        if (!vivo || m_spenta)
            co_return;
        // A relay that keeps sending what is already held would loop for ever.
        if (m_memoria.seqMassima() <= prima)
            co_return;
        if (quante < kBustePerRichiamo)
            co_return;
    }
}

void IngestioneBuste::spegni()
{
    m_spenta = true;
    m_pronta = false;
    m_avviata = false;
    m_timerReady->stop();
    if (m_disiscrivi) {
        m_disiscrivi();
        m_disiscrivi = nullptr;
    }
    m_memoria.svuota();
}

} // namespace vl
