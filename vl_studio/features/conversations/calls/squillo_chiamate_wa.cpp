#include "vl_studio/features/conversations/calls/squillo_chiamate_wa.h"

#include "vl_studio/features/conversations/calls/chiamata_in_entrata.h"
#include "vl_studio/features/conversations/calls/chiamate_wa_repository.h"
#include "vl_studio/features/conversations/calls/errore_chiamata_wa.h"
#include "vl_studio/features/conversations/calls/pannello_chiamata_entrata.h"
#include "vl_studio/features/conversations/calls/tempi_chiamate.h"

#include "vl_studio/core/affiliations/righe_ospitanti.h"
#include "vl_studio/core/notifications/notification_service.h"
#include "vl_studio/core/push/chiamate_di_sistema.h"
#include "vl_studio/core/realtime/ws_event.h"
#include "vl_studio/core/services/segnale_tocco.h"

#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"
#include "platform/ui/after_frame.h"

#include <QDebug>
#include <QTimer>
#include <QWidget>

namespace vl::conversations {

namespace {

std::shared_ptr<ChiamataApertaWa> apertaPer(const QString& callId)
{
    const auto& aperte = chiamateInEntrataAperte();
    const auto it = aperte.find(callId);
    return it == aperte.end() ? nullptr : it->second;
}

} // namespace

SquilloChiamateWa::SquilloChiamateWa(velplat::ProviderContainer& container, QWidget* contesto)
    : QObject(contesto)
    , m_container(container)
    , m_contesto(contesto)
    , m_sistema(container.read(chiamateDiSistemaProvider))
{
    setObjectName(QStringLiteral("squillo_chiamate_wa"));
    connect(&chiamataWaDaAprire(), &SegnaleTocco::changed, this, &SquilloChiamateWa::dallaNotifica);
    // A notification tap that launched the application is already waiting.
    QPointer<SquilloChiamateWa> self(this);
    if (contesto)
        velplat::afterFrame(contesto, [self] {
            if (self)
                self->dallaNotifica();
        });
}

SquilloChiamateWa::~SquilloChiamateWa()
{
    disconnect(m_eventi);
    disconnect(m_mosse);
}

void SquilloChiamateWa::setAttivo(bool attivo)
{
    if (attivo == m_attivo)
        return;
    m_attivo = attivo;
    aggiorna();
}

void SquilloChiamateWa::aggiorna()
{
    disconnect(m_eventi);
    disconnect(m_mosse);
    m_eventi = {};
    m_mosse = {};
    if (!m_attivo)
        return;
    if (const QPointer<WsEventStream> eventi = m_container.read(eventiChiamataProvider))
        m_eventi = connect(eventi, &WsEventStream::evento, this, &SquilloChiamateWa::suEvento);
    if (m_sistema && m_sistema->mostraChiamate())
        m_mosse = connect(m_sistema.get(), &ChiamateDiSistema::mossa, this, &SquilloChiamateWa::suMossa);
}

void SquilloChiamateWa::togliNotifica(const QString& callId)
{
    velplat::start(NotificationService::instance().cancelChiamataWa(callId));
}

void SquilloChiamateWa::suEvento(const WsEvent& evento)
{
    if (evento.type == QLatin1String("wa_call:update")) {
        const QString stato = affiliazioneTesto(evento.data, "stato");
        const QString id = affiliazioneTesto(evento.data, "call_id");
        if (stato == QLatin1String("squilla"))
            return;
        togliNotifica(id);
        // A call with an open panel tells the system screen itself.
        if (apertaPer(id))
            return;
        m_gestiteDalSistema.remove(id);
        if (const std::optional<FineSistema> fine = fineDaStatoChiamata(stato); fine && m_sistema)
            velplat::start(m_sistema->fine(id, *fine));
        return;
    }
    if (evento.type != QLatin1String("wa_call:incoming"))
        return;
    const QString id = affiliazioneTesto(evento.data, "call_id");
    const QString cliente = affiliazioneTesto(evento.data, "wa_user_id");
    if (id.isEmpty() || cliente.isEmpty())
        return;
    if (!m_sistema || !m_sistema->mostraChiamate()) {
        apri(id, cliente);
        return;
    }
    // The system's own call screen may take the call first.
    QPointer<SquilloChiamateWa> self(this);
    QTimer::singleShot(m_container.read(tempiChiamateProvider).attesaSistema, this, [self, id, cliente] {
        if (self && !self->m_gestiteDalSistema.contains(id))
            self->apri(id, cliente);
    });
}

void SquilloChiamateWa::suMossa(const MossaSistema& mossa)
{
    const QString& id = mossa.callId;
    if (id.isEmpty())
        return;
    const std::shared_ptr<ChiamataApertaWa> aperta = apertaPer(id);
    switch (mossa.tipo) {
    case MossaSistema::Tipo::Mostrata:
        m_gestiteDalSistema.insert(id);
        togliNotifica(id);
        return;
    case MossaSistema::Tipo::Risposta:
        m_gestiteDalSistema.remove(id);
        if (!aperta) {
            apri(id, mossa.chiamante, true);
        } else {
            aperta->rispostaDalSistema = true;
            velplat::start(aperta->chiamata->rispondi());
        }
        return;
    case MossaSistema::Tipo::Rifiutata:
        m_gestiteDalSistema.remove(id);
        if (!aperta)
            velplat::start(rifiutaSenzaPannello(id));
        else
            velplat::start(aperta->chiamata->rifiuta());
        return;
    case MossaSistema::Tipo::Chiusa:
        m_gestiteDalSistema.remove(id);
        if (aperta)
            aperta->chiamata->riaggancia();
        return;
    case MossaSistema::Tipo::Silenziata:
        if (aperta && aperta->chiamata->muto() != mossa.muto)
            aperta->chiamata->cambiaMuto();
        return;
    }
}

QCoro::Task<> SquilloChiamateWa::rifiutaSenzaPannello(QString callId)
{
    const std::shared_ptr<ChiamateWaRepository> repository = m_container.read(chiamateWaRepositoryProvider);
    try {
        co_await repository->rifiuta(callId);
    } catch (const ErroreChiamataWa& errore) {
        qDebug().noquote() << QStringLiteral("[chiamata_wa] rifiuto %1 dal sistema non confermato: %2")
                                  .arg(callId, QString::fromUtf8(errore.what()));
    }
}

void SquilloChiamateWa::dallaNotifica()
{
    SegnaleTocco& segnale = chiamataWaDaAprire();
    if (!segnale.value() || !m_attivo || !m_contesto)
        return;
    const QString callId = *segnale.value();
    // Taken before the detail is read, so one tap opens at most one panel.
    segnale.setValue(std::nullopt);
    if (m_callIdAperta || callId.isEmpty())
        return;
    velplat::start(apriDaNotifica(callId));
}

QCoro::Task<> SquilloChiamateWa::apriDaNotifica(QString callId)
{
    QPointer<SquilloChiamateWa> self(this);
    const std::shared_ptr<ChiamateWaRepository> repository = m_container.read(chiamateWaRepositoryProvider);
    std::optional<DettaglioChiamata> dettaglio;
    try {
        dettaglio = co_await repository->dettaglio(callId);
    } catch (const ErroreChiamataWa& errore) {
        qDebug().noquote() << QStringLiteral("[chiamata_wa] chiamata %1 non letta: %2")
                                  .arg(callId, QString::fromUtf8(errore.what()));
    }
    if (!self || !dettaglio)
        co_return;
    // A tap on a call that no longer rings opens nothing.
    if (dettaglio->stato == QLatin1String("squilla") && dettaglio->direzione == QLatin1String("entrata"))
        apri(callId, dettaglio->waUserId);
}

void SquilloChiamateWa::apri(const QString& callId, const QString& waUserId, bool rispondiSubito)
{
    if (m_callIdAperta || !m_contesto || waUserId.isEmpty())
        return;
    m_callIdAperta = callId;
    togliNotifica(callId);
    velplat::start(mostra(callId, waUserId, rispondiSubito));
}

QCoro::Task<> SquilloChiamateWa::mostra(QString callId, QString waUserId, bool rispondiSubito)
{
    QPointer<SquilloChiamateWa> self(this);
    co_await apriChiamataInEntrata(m_contesto, m_container, callId, rispondiSubito, waUserId);
    if (self)
        self->m_callIdAperta.reset();
}

} // namespace vl::conversations

#include "moc_squillo_chiamate_wa.cpp"
