#include "vl_studio/features/conversations/calls/chiamata_in_entrata.h"

#include "vl_studio/features/conversations/calls/chiamate_wa_repository.h"
#include "vl_studio/features/conversations/calls/chiusure_chiamata.h"
#include "vl_studio/features/conversations/calls/errore_chiamata_wa.h"
#include "vl_studio/features/conversations/calls/motore_audio_chiamata.h"

#include "vl_studio/core/affiliations/righe_ospitanti.h"
#include "vl_studio/core/realtime/ws_event.h"

#include "platform/async/zone_handler.h"

#include <QDebug>
#include <QTimer>

namespace vl::conversations {

bool attiva(StatoEntrata stato)
{
    return stato == StatoEntrata::squilla || stato == StatoEntrata::rispondo || stato == StatoEntrata::inCorso;
}

std::map<QString, std::shared_ptr<ChiamataApertaWa>>& chiamateInEntrataAperte()
{
    static std::map<QString, std::shared_ptr<ChiamataApertaWa>> aperte;
    return aperte;
}

ChiamataInEntrata::ChiamataInEntrata(QString callId, QPointer<WsEventStream> eventi,
                                     std::shared_ptr<MotoreAudioChiamata> motore,
                                     std::shared_ptr<ChiamateWaRepository> repository, Opzioni opzioni)
    : m_callId(std::move(callId))
    , m_eventi(std::move(eventi))
    , m_motore(std::move(motore))
    , m_repository(std::move(repository))
    , m_opzioni(std::move(opzioni))
    , m_squillo(new QTimer(this))
{
    m_squillo->setSingleShot(true);
    m_squillo->setInterval(m_opzioni.squillo);
    connect(m_squillo, &QTimer::timeout, this, [this] {
        if (m_stato == StatoEntrata::squilla)
            fine(StatoEntrata::persa);
    });
}

std::shared_ptr<ChiamataInEntrata> ChiamataInEntrata::crea(QString callId, QPointer<WsEventStream> eventi,
                                                           std::shared_ptr<MotoreAudioChiamata> motore,
                                                           std::shared_ptr<ChiamateWaRepository> repository,
                                                           Opzioni opzioni)
{
    std::shared_ptr<ChiamataInEntrata> chiamata(new ChiamataInEntrata(
        std::move(callId), std::move(eventi), std::move(motore), std::move(repository), std::move(opzioni)));
    if (chiamata->m_eventi) {
        ChiamataInEntrata* self = chiamata.get();
        chiamata->m_ascolto = connect(chiamata->m_eventi, &WsEventStream::evento, self,
                                      [self](const WsEvent& evento) { self->suEvento(evento); });
    }
    chiamata->m_squillo->start();
    return chiamata;
}

ChiamataInEntrata::~ChiamataInEntrata()
{
    disconnect(m_ascolto);
}

std::chrono::milliseconds ChiamataInEntrata::durata() const
{
    if (!m_inizio)
        return std::chrono::milliseconds(0);
    const QDateTime fino = m_termine ? *m_termine : m_opzioni.adesso();
    return std::chrono::milliseconds(std::max<qint64>(0, m_inizio->msecsTo(fino)));
}

void ChiamataInEntrata::cambia(StatoEntrata stato)
{
    m_stato = stato;
    if (!m_smontata)
        Q_EMIT cambiato();
}

QCoro::Task<> ChiamataInEntrata::rispondi()
{
    if (m_stato != StatoEntrata::squilla)
        co_return;
    // Every wait below may outlive the panel: the call stays alive until this step ends.
    const std::shared_ptr<ChiamataInEntrata> self = shared_from_this();
    const std::shared_ptr<MotoreAudioChiamata> motore = m_motore;
    const std::shared_ptr<ChiamateWaRepository> repository = m_repository;
    m_squillo->stop();
    cambia(StatoEntrata::rispondo);

    std::optional<DettaglioChiamata> dettaglio;
    try {
        dettaglio = co_await repository->dettaglio(m_callId);
    } catch (const ErroreChiamataWa&) {
    }
    if (!dettaglio) {
        fine(StatoEntrata::errore);
        co_return;
    }
    if (!attivaOra())
        co_return;
    if (dettaglio->stato != QLatin1String("squilla") || !dettaglio->sdpOfferta) {
        fine(dettaglio->stato == QLatin1String("in_corso") ? StatoEntrata::rispostaAltrove : StatoEntrata::persa);
        co_return;
    }

    std::optional<QString> risposta;
    std::optional<MotivoNoAudio> senzaAudio;
    try {
        risposta = co_await motore->rispondiAOfferta(*dettaglio->sdpOfferta);
    } catch (const ErroreAudioChiamata& errore) {
        senzaAudio = errore.motivo();
    }
    if (senzaAudio) {
        fine(*senzaAudio == MotivoNoAudio::microfono ? StatoEntrata::microfonoNo : StatoEntrata::errore);
        co_return;
    }
    if (!attivaOra())
        co_return;

    bool accettata = true;
    try {
        co_await repository->rispondi(m_callId, *risposta);
    } catch (const ErroreChiamataWa&) {
        accettata = false;
    }
    if (!accettata) {
        fine(StatoEntrata::errore);
        co_return;
    }
    m_rispostaInviata = true;
    if (attivaOra()) {
        m_inizio = m_opzioni.adesso();
        cambia(StatoEntrata::inCorso);
    } else {
        // Ended while the answer was on its way: the back end now holds an answered call.
        mandaChiusura();
    }
}

QCoro::Task<> ChiamataInEntrata::rifiuta()
{
    if (m_stato != StatoEntrata::squilla)
        co_return;
    const std::shared_ptr<ChiamataInEntrata> self = shared_from_this();
    const std::shared_ptr<ChiamateWaRepository> repository = m_repository;
    m_squillo->stop();
    cambia(StatoEntrata::rifiutata);
    try {
        co_await repository->rifiuta(m_callId);
    } catch (const ErroreChiamataWa& errore) {
        qDebug().noquote() << QStringLiteral("[chiamata_wa] rifiuto %1 non confermato: %2")
                                  .arg(m_callId, QString::fromUtf8(errore.what()));
    }
    smonta();
}

void ChiamataInEntrata::riaggancia()
{
    fine(StatoEntrata::finita);
}

void ChiamataInEntrata::cambiaMuto()
{
    m_muto = !m_muto;
    if (m_motore)
        velplat::start(m_motore->muto(m_muto));
    if (!m_smontata)
        Q_EMIT cambiato();
}

void ChiamataInEntrata::cambiaAltoparlante()
{
    m_altoparlante = !m_altoparlante;
    if (m_motore)
        velplat::start(m_motore->altoparlante(m_altoparlante));
    if (!m_smontata)
        Q_EMIT cambiato();
}

void ChiamataInEntrata::fine(StatoEntrata stato)
{
    if (!attivaOra())
        return;
    if (m_inizio && !m_termine)
        m_termine = m_opzioni.adesso();
    m_squillo->stop();
    cambia(stato);
    mandaChiusura();
    smonta();
}

void ChiamataInEntrata::mandaChiusura()
{
    // A call never answered here is never closed by this side.
    if (!m_rispostaInviata || m_chiusuraInviata)
        return;
    m_chiusuraInviata = true;
    velplat::start(chiudiAlServer(m_repository, m_callId));
}

void ChiamataInEntrata::smonta()
{
    disconnect(m_ascolto);
    m_ascolto = {};
    if (m_motoreChiuso)
        return;
    m_motoreChiuso = true;
    velplat::start(chiudiMotore(m_motore));
}

void ChiamataInEntrata::suEvento(const WsEvent& evento)
{
    if (evento.type != QLatin1String("wa_call:update") || !attivaOra())
        return;
    if (affiliazioneTesto(evento.data, "call_id") != m_callId)
        return;
    const QString stato = affiliazioneTesto(evento.data, "stato");
    const bool squilla = m_stato == StatoEntrata::squilla;
    if (stato == QLatin1String("in_corso")) {
        if (squilla)
            fine(StatoEntrata::rispostaAltrove);
    } else if (stato == QLatin1String("finita")) {
        fine(StatoEntrata::finita);
    } else if (stato == QLatin1String("persa")) {
        fine(StatoEntrata::persa);
    } else if (stato == QLatin1String("rifiutata")) {
        fine(squilla ? StatoEntrata::rispostaAltrove : StatoEntrata::finita);
    } else if (stato == QLatin1String("fallita")) {
        fine(StatoEntrata::errore);
    }
}

void ChiamataInEntrata::dispose()
{
    m_smontata = true;
    m_squillo->stop();
    if (m_stato == StatoEntrata::rispondo || m_stato == StatoEntrata::inCorso)
        fine(StatoEntrata::finita);
    else
        smonta();
}

} // namespace vl::conversations

#include "moc_chiamata_in_entrata.cpp"
