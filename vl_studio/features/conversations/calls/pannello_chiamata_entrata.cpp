#include "vl_studio/features/conversations/calls/pannello_chiamata_entrata.h"

#include "vl_studio/features/conversations/calls/chiamata_wa.h"
#include "vl_studio/features/conversations/calls/chiamate_wa_repository.h"
#include "vl_studio/features/conversations/calls/controlli_chiamata.h"
#include "vl_studio/features/conversations/calls/motore_audio_chiamata.h"
#include "vl_studio/features/conversations/calls/tasto_chiamata.h"
#include "vl_studio/features/conversations/calls/tempi_chiamate.h"

#include "vl_studio/core/push/chiamate_di_sistema.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"

#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"
#include "platform/ui/modal_layer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace vl::conversations {

namespace {

bool statoDiErrore(StatoEntrata stato)
{
    return stato == StatoEntrata::microfonoNo || stato == StatoEntrata::errore;
}

std::optional<FineSistema> fineDaStatoEntrata(StatoEntrata stato)
{
    switch (stato) {
    case StatoEntrata::rispostaAltrove:
        return FineSistema::rispostaAltrove;
    case StatoEntrata::persa:
        return FineSistema::persa;
    case StatoEntrata::microfonoNo:
    case StatoEntrata::errore:
        return FineSistema::errore;
    case StatoEntrata::finita:
    case StatoEntrata::rifiutata:
        return FineSistema::finita;
    case StatoEntrata::squilla:
    case StatoEntrata::rispondo:
    case StatoEntrata::inCorso:
        break;
    }
    return std::nullopt;
}

void coloraTesto(QLabel* etichetta, QRgb colore)
{
    QPalette tavolozza = etichetta->palette();
    tavolozza.setColor(QPalette::WindowText, QColor::fromRgba(colore));
    etichetta->setPalette(tavolozza);
}

} // namespace

QString PannelloChiamataEntrataTesti::testo(const S& testi, StatoEntrata stato, std::chrono::milliseconds durata)
{
    switch (stato) {
    case StatoEntrata::squilla:
        return testi.t(QStringLiteral("conversations.chiamata_ti_chiama"));
    case StatoEntrata::rispondo:
        return testi.t(QStringLiteral("conversations.chiamata_collego"));
    case StatoEntrata::inCorso:
        return ChiamataWa::durataLeggibile(static_cast<int>(durata.count() / 1000));
    case StatoEntrata::finita:
        return testi.t(QStringLiteral("conversations.chiamata_chiusa"));
    case StatoEntrata::rifiutata:
        return testi.t(QStringLiteral("conversations.chiamata_entrata_rifiutata"));
    case StatoEntrata::rispostaAltrove:
        return testi.t(QStringLiteral("conversations.chiamata_risposta_altrove"));
    case StatoEntrata::persa:
        return testi.t(QStringLiteral("conversations.chiamata_entrata_persa"));
    case StatoEntrata::microfonoNo:
        return testi.t(QStringLiteral("conversations.chiamata_err_microfono"));
    case StatoEntrata::errore:
        break;
    }
    return testi.t(QStringLiteral("conversations.chiamata_err_altro"));
}

PannelloChiamataEntrata::PannelloChiamataEntrata(velplat::ProviderContainer& container, QString callId,
                                                 QString waUserId, bool rispondiSubito, QWidget* parent)
    : QWidget(parent)
    , m_callId(std::move(callId))
    , m_waUserId(std::move(waUserId))
    , m_battito(new QTimer(this))
{
    setObjectName(QStringLiteral("chiamata_entrata"));
    const TempiChiamate tempi = container.read(tempiChiamateProvider);
    m_chiusura = tempi.chiusuraPannello;
    m_battito->setInterval(tempi.battito);
    connect(m_battito, &QTimer::timeout, this, &PannelloChiamataEntrata::aggiorna);

    const S testi = S::current();
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 4, 0, 4);
    colonna->setSpacing(12);
    m_chi = new QLabel(m_waUserId, this);
    m_chi->setObjectName(QStringLiteral("chiamata_entrata_chi"));
    m_chi->setTextFormat(Qt::PlainText);
    m_chi->setAlignment(Qt::AlignCenter);
    m_chi->setWordWrap(true);
    m_chi->setFont(VelTheme::of(this)->font(20, QFont::DemiBold));
    m_stato = new QLabel(this);
    m_stato->setObjectName(QStringLiteral("chiamata_entrata_stato"));
    m_stato->setTextFormat(Qt::PlainText);
    m_stato->setAlignment(Qt::AlignCenter);
    m_stato->setWordWrap(true);
    m_stato->setFont(VelTheme::of(this)->font(14));
    colonna->addWidget(m_chi);
    colonna->addWidget(m_stato);

    m_squillo = new QWidget(this);
    auto* fila = new QHBoxLayout(m_squillo);
    fila->setContentsMargins(0, 8, 0, 0);
    m_rifiuta = new TastoChiamata(QStringLiteral("chiamata_entrata_rifiuta"), VelIcone::callEnd, kVelRosso,
                                  testi.t(QStringLiteral("conversations.chiamata_rifiuta")), m_squillo);
    m_rispondi = new TastoChiamata(QStringLiteral("chiamata_entrata_rispondi"), VelIcone::call, kVelVerde,
                                   testi.t(QStringLiteral("conversations.chiamata_rispondi")), m_squillo);
    fila->addStretch(1);
    fila->addWidget(m_rifiuta);
    fila->addStretch(1);
    fila->addWidget(m_rispondi);
    fila->addStretch(1);
    colonna->addWidget(m_squillo);
    m_controlli = new ControlliChiamata(QStringLiteral("chiamata_entrata"), this);
    colonna->addWidget(m_controlli);

    // The call, its record among the open calls, and the answer from the system screen.
    m_sistema = container.read(chiamateDiSistemaProvider);
    ChiamataInEntrata::Opzioni opzioni;
    opzioni.squillo = tempi.squillo;
    const FabbricaMotoreAudio fabbrica = container.read(motoreAudioChiamataProvider);
    m_chiamata = ChiamataInEntrata::crea(m_callId, container.read(eventiChiamataProvider),
                                         fabbrica ? fabbrica() : nullptr,
                                         container.read(chiamateWaRepositoryProvider), opzioni);
    connect(m_chiamata.get(), &ChiamataInEntrata::cambiato, this, &PannelloChiamataEntrata::suCambio);
    m_aperta = std::make_shared<ChiamataApertaWa>(ChiamataApertaWa{m_chiamata, rispondiSubito});
    chiamateInEntrataAperte()[m_callId] = m_aperta;

    ChiamataInEntrata* chiamata = m_chiamata.get();
    connect(m_rifiuta, &QAbstractButton::clicked, this, [chiamata] { velplat::start(chiamata->rifiuta()); });
    connect(m_rispondi, &QAbstractButton::clicked, this, [chiamata] { velplat::start(chiamata->rispondi()); });
    connect(m_controlli, &ControlliChiamata::mutoRichiesto, this, [chiamata] { chiamata->cambiaMuto(); });
    connect(m_controlli, &ControlliChiamata::riagganciaRichiesto, this, [chiamata] { chiamata->riaggancia(); });
    connect(m_controlli, &ControlliChiamata::altoparlanteRichiesto, this, [chiamata] { chiamata->cambiaAltoparlante(); });

    if (rispondiSubito)
        velplat::start(m_chiamata->rispondi());
    suCambio();
}

PannelloChiamataEntrata::~PannelloChiamataEntrata()
{
    m_battito->stop();
    disconnect(m_chiamata.get(), nullptr, this, nullptr);
    auto& aperte = chiamateInEntrataAperte();
    const auto it = aperte.find(m_callId);
    if (it != aperte.end() && it->second == m_aperta)
        aperte.erase(it);
    const bool eraAttiva = attiva(m_chiamata->stato());
    m_chiamata->dispose();
    if (eraAttiva && !m_sistemaAvvisato && m_sistema)
        velplat::start(m_sistema->fine(m_callId, FineSistema::finita));
}

bool PannelloChiamataEntrata::tickerAttivo() const
{
    return m_battito->isActive();
}

void PannelloChiamataEntrata::suCambio()
{
    const StatoEntrata stato = m_chiamata->stato();
    avvisaSistema(stato);
    if (stato == StatoEntrata::squilla || stato == StatoEntrata::inCorso) {
        if (!m_battito->isActive())
            m_battito->start();
    } else {
        m_battito->stop();
    }
    if ((stato == StatoEntrata::rispostaAltrove || stato == StatoEntrata::persa) && !m_chiusuraProgrammata) {
        m_chiusuraProgrammata = true;
        QPointer<PannelloChiamataEntrata> self(this);
        QTimer::singleShot(m_chiusura, this, [self] {
            if (!self)
                return;
            if (velplat::ModalLayer* strato = velplat::ModalLayer::of(self))
                strato->attemptClose();
        });
    }
    aggiorna();
}

void PannelloChiamataEntrata::avvisaSistema(StatoEntrata stato)
{
    if (m_sistemaAvvisato || !m_sistema)
        return;
    if (const std::optional<FineSistema> fine = fineDaStatoEntrata(stato)) {
        m_sistemaAvvisato = true;
        velplat::start(m_sistema->fine(m_callId, *fine));
        return;
    }
    // Answered here: the system's own screen must stop ringing.
    if (stato == StatoEntrata::rispondo && !m_aperta->rispostaDalSistema) {
        m_sistemaAvvisato = true;
        velplat::start(m_sistema->fine(m_callId, FineSistema::rispostaAltrove));
    }
}

void PannelloChiamataEntrata::aggiorna()
{
    const StatoEntrata stato = m_chiamata->stato();
    m_stato->setText(PannelloChiamataEntrataTesti::testo(S::current(), stato, m_chiamata->durata()));
    coloraTesto(m_stato, statoDiErrore(stato) ? kVelRosso : velTextMuted(this));
    m_squillo->setVisible(stato == StatoEntrata::squilla);
    const bool inCorso = stato == StatoEntrata::rispondo || stato == StatoEntrata::inCorso;
    m_controlli->setVisible(inCorso);
    m_controlli->imposta(m_chiamata->muto(), m_chiamata->altoparlante(), stato == StatoEntrata::inCorso);
}

QCoro::Task<> apriChiamataInEntrata(QWidget* contesto, velplat::ProviderContainer& container, QString callId,
                                    bool rispondiSubito, QString waUserId)
{
    auto* pannello = new PannelloChiamataEntrata(container, std::move(callId), std::move(waUserId), rispondiSubito);
    VelContentOpzioni opzioni;
    opzioni.icon = VelIcone::call;
    return showVelContentDialog(contesto, S::current().t(QStringLiteral("conversations.chiamata_in_arrivo")), pannello,
                                opzioni);
}

} // namespace vl::conversations

#include "moc_pannello_chiamata_entrata.cpp"
