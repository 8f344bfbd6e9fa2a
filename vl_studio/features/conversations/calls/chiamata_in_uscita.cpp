#include "vl_studio/features/conversations/calls/chiamata_in_uscita.h"

#include "vl_studio/features/conversations/calls/chiamate_wa_repository.h"
#include "vl_studio/features/conversations/calls/chiusure_chiamata.h"
#include "vl_studio/features/conversations/calls/errore_chiamata_wa.h"
#include "vl_studio/features/conversations/calls/motore_audio_chiamata.h"

#include "vl_studio/core/affiliations/righe_ospitanti.h"
#include "vl_studio/core/realtime/ws_event.h"

#include "platform/async/zone_handler.h"

#include <QTimer>

namespace vl::conversations {

namespace {

StatoUscita statoPerRifiuto(MotivoNoChiamata motivo)
{
    switch (motivo) {
    case MotivoNoChiamata::nonCollegato:
        return StatoUscita::nonCollegato;
    case MotivoNoChiamata::metaRifiuta:
        return StatoUscita::metaRifiuta;
    case MotivoNoChiamata::altro:
        break;
    }
    return StatoUscita::errore;
}

} // namespace

bool attiva(StatoUscita stato)
{
    return stato == StatoUscita::preparo || stato == StatoUscita::squilla || stato == StatoUscita::inCorso;
}

ChiamataInUscita::ChiamataInUscita(QPointer<WsEventStream> eventi, std::shared_ptr<MotoreAudioChiamata> motore,
                                   std::shared_ptr<ChiamateWaRepository> repository, QString waUserId, Opzioni opzioni)
    : m_eventi(std::move(eventi))
    , m_motore(std::move(motore))
    , m_repository(std::move(repository))
    , m_waUserId(std::move(waUserId))
    , m_opzioni(std::move(opzioni))
    , m_squillo(new QTimer(this))
{
    m_squillo->setSingleShot(true);
    m_squillo->setInterval(m_opzioni.squillo);
    connect(m_squillo, &QTimer::timeout, this, [this] {
        if (m_stato == StatoUscita::squilla)
            riagganciaCon(StatoUscita::senzaRisposta);
    });
}

std::shared_ptr<ChiamataInUscita> ChiamataInUscita::crea(QPointer<WsEventStream> eventi,
                                                         std::shared_ptr<MotoreAudioChiamata> motore,
                                                         std::shared_ptr<ChiamateWaRepository> repository,
                                                         QString waUserId, Opzioni opzioni)
{
    return std::shared_ptr<ChiamataInUscita>(new ChiamataInUscita(std::move(eventi), std::move(motore),
                                                                  std::move(repository), std::move(waUserId),
                                                                  std::move(opzioni)));
}

ChiamataInUscita::~ChiamataInUscita()
{
    disconnect(m_ascolto);
}

std::chrono::milliseconds ChiamataInUscita::durata() const
{
    if (!m_inizio)
        return std::chrono::milliseconds(0);
    const QDateTime fino = m_termine ? *m_termine : m_opzioni.adesso();
    return std::chrono::milliseconds(std::max<qint64>(0, m_inizio->msecsTo(fino)));
}

void ChiamataInUscita::cambia(StatoUscita stato)
{
    m_stato = stato;
    if (!m_smontata)
        Q_EMIT cambiato();
}

QCoro::Task<> ChiamataInUscita::avvia()
{
    if (m_avviata || m_stato != StatoUscita::preparo || m_callId)
        co_return;
    m_avviata = true;
    const std::shared_ptr<ChiamataInUscita> self = shared_from_this();
    const std::shared_ptr<MotoreAudioChiamata> motore = m_motore;
    const std::shared_ptr<ChiamateWaRepository> repository = m_repository;
    if (m_eventi) {
        ChiamataInUscita* chiamata = this;
        m_ascolto = connect(m_eventi, &WsEventStream::evento, this,
                            [chiamata](const WsEvent& evento) { velplat::start(chiamata->suEvento(evento)); });
    }

    std::optional<QString> offerta;
    std::optional<MotivoNoAudio> senzaAudio;
    try {
        offerta = co_await motore->preparaOfferta();
    } catch (const ErroreAudioChiamata& errore) {
        senzaAudio = errore.motivo();
    }
    if (senzaAudio) {
        if (attivaOra())
            chiudiTutto(*senzaAudio == MotivoNoAudio::microfono ? StatoUscita::microfonoNo : StatoUscita::errore);
        co_return;
    }
    if (m_smontata || !attivaOra())
        co_return;

    std::optional<QString> callId;
    std::optional<MotivoNoChiamata> rifiuto;
    try {
        callId = co_await repository->avvia(m_waUserId, *offerta);
    } catch (const ErroreChiamataWa& errore) {
        rifiuto = errore.motivo();
    }
    if (rifiuto) {
        if (attivaOra())
            chiudiTutto(statoPerRifiuto(*rifiuto));
        co_return;
    }
    m_callId = callId;
    if (m_smontata || !attivaOra()) {
        // Hung up while the call was being placed: close what the back end just opened.
        mandaChiusura();
        co_return;
    }
    cambia(StatoUscita::squilla);
    m_squillo->start();
    const std::vector<WsEvent> trattenuti = std::exchange(m_eventiInAttesa, {});
    for (const WsEvent& evento : trattenuti)
        co_await suEvento(evento);
}

QCoro::Task<> ChiamataInUscita::suEvento(WsEvent evento)
{
    const bool risposta = evento.type == QLatin1String("wa_call:answer");
    if (!risposta && evento.type != QLatin1String("wa_call:update"))
        co_return;
    const QString id = affiliazioneTesto(evento.data, "call_id");
    if (id.isEmpty())
        co_return;
    if (!m_callId) {
        if (affiliazioneTesto(evento.data, "wa_user_id") == m_waUserId)
            m_eventiInAttesa.push_back(std::move(evento));
        co_return;
    }
    if (id != *m_callId || !attivaOra())
        co_return;
    if (risposta) {
        const QString sdp = affiliazioneTesto(evento.data, "sdp");
        if (sdp.isEmpty() || m_stato == StatoUscita::inCorso)
            co_return;
        const std::shared_ptr<ChiamataInUscita> self = shared_from_this();
        const std::shared_ptr<MotoreAudioChiamata> motore = m_motore;
        bool applicata = true;
        try {
            co_await motore->applicaRisposta(sdp);
        } catch (const ErroreAudioChiamata&) {
            applicata = false;
        }
        if (!applicata) {
            riagganciaCon(StatoUscita::errore);
            co_return;
        }
        // Ended while the answer was being applied: final states stay final.
        if (!attivaOra() || m_stato == StatoUscita::inCorso)
            co_return;
        m_squillo->stop();
        m_inizio = m_opzioni.adesso();
        cambia(StatoUscita::inCorso);
        co_return;
    }
    const QString stato = affiliazioneTesto(evento.data, "stato");
    if (stato == QLatin1String("finita"))
        riagganciaCon(StatoUscita::finita);
    else if (stato == QLatin1String("persa"))
        riagganciaCon(StatoUscita::senzaRisposta);
    else if (stato == QLatin1String("rifiutata"))
        riagganciaCon(StatoUscita::rifiutata);
    else if (stato == QLatin1String("fallita"))
        riagganciaCon(StatoUscita::errore);
}

void ChiamataInUscita::riaggancia()
{
    riagganciaCon(StatoUscita::finita);
}

void ChiamataInUscita::riagganciaCon(StatoUscita stato)
{
    if (attivaOra())
        chiudiTutto(stato);
}

void ChiamataInUscita::chiudiTutto(StatoUscita stato)
{
    if (m_inizio && !m_termine)
        m_termine = m_opzioni.adesso();
    m_squillo->stop();
    cambia(stato);
    mandaChiusura();
    if (!m_motoreChiuso) {
        m_motoreChiuso = true;
        velplat::start(chiudiMotore(m_motore));
    }
    disconnect(m_ascolto);
    m_ascolto = {};
}

void ChiamataInUscita::mandaChiusura()
{
    if (!m_callId || m_chiusuraInviata)
        return;
    m_chiusuraInviata = true;
    velplat::start(chiudiAlServer(m_repository, *m_callId));
}

void ChiamataInUscita::cambiaMuto()
{
    m_muto = !m_muto;
    if (m_motore)
        velplat::start(m_motore->muto(m_muto));
    if (!m_smontata)
        Q_EMIT cambiato();
}

void ChiamataInUscita::cambiaAltoparlante()
{
    m_altoparlante = !m_altoparlante;
    if (m_motore)
        velplat::start(m_motore->altoparlante(m_altoparlante));
    if (!m_smontata)
        Q_EMIT cambiato();
}

void ChiamataInUscita::dispose()
{
    m_smontata = true;
    if (attivaOra()) {
        chiudiTutto(StatoUscita::finita);
    } else {
        disconnect(m_ascolto);
        m_ascolto = {};
    }
}

} // namespace vl::conversations

#include "moc_chiamata_in_uscita.cpp"
