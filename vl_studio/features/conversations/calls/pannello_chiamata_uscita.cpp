#include "vl_studio/features/conversations/calls/pannello_chiamata_uscita.h"

#include "vl_studio/features/conversations/calls/chiamata_wa.h"
#include "vl_studio/features/conversations/calls/chiamate_wa_repository.h"
#include "vl_studio/features/conversations/calls/controlli_chiamata.h"
#include "vl_studio/features/conversations/calls/motore_audio_chiamata.h"
#include "vl_studio/features/conversations/calls/tempi_chiamate.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"

#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace vl::conversations {

namespace {

bool statoDiErrore(StatoUscita stato)
{
    return stato == StatoUscita::microfonoNo || stato == StatoUscita::nonCollegato
        || stato == StatoUscita::metaRifiuta || stato == StatoUscita::errore;
}

} // namespace

QString PannelloChiamataUscitaTesti::testo(const S& testi, StatoUscita stato, std::chrono::milliseconds durata)
{
    switch (stato) {
    case StatoUscita::preparo:
        return testi.t(QStringLiteral("conversations.chiamata_preparo"));
    case StatoUscita::squilla:
        return testi.t(QStringLiteral("conversations.chiamata_squilla"));
    case StatoUscita::inCorso:
        return ChiamataWa::durataLeggibile(static_cast<int>(durata.count() / 1000));
    case StatoUscita::finita:
        return testi.t(QStringLiteral("conversations.chiamata_chiusa"));
    case StatoUscita::senzaRisposta:
        return testi.t(QStringLiteral("conversations.chiamata_uscita_senza_risposta"));
    case StatoUscita::rifiutata:
        return testi.t(QStringLiteral("conversations.chiamata_uscita_rifiutata"));
    case StatoUscita::microfonoNo:
        return testi.t(QStringLiteral("conversations.chiamata_err_microfono"));
    case StatoUscita::nonCollegato:
        return testi.t(QStringLiteral("conversations.chiamata_err_non_collegato"));
    case StatoUscita::metaRifiuta:
        return testi.t(QStringLiteral("conversations.chiamata_err_meta"));
    case StatoUscita::errore:
        break;
    }
    return testi.t(QStringLiteral("conversations.chiamata_err_altro"));
}

PannelloChiamataUscita::PannelloChiamataUscita(velplat::ProviderContainer& container, QString waUserId,
                                               QWidget* parent)
    : QWidget(parent)
    , m_battito(new QTimer(this))
{
    setObjectName(QStringLiteral("chiamata_uscita"));
    const TempiChiamate tempi = container.read(tempiChiamateProvider);
    m_battito->setInterval(tempi.battito);
    connect(m_battito, &QTimer::timeout, this, &PannelloChiamataUscita::aggiorna);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 4, 0, 4);
    colonna->setSpacing(16);
    m_stato = new QLabel(this);
    m_stato->setObjectName(QStringLiteral("chiamata_uscita_stato"));
    m_stato->setTextFormat(Qt::PlainText);
    m_stato->setAlignment(Qt::AlignCenter);
    m_stato->setWordWrap(true);
    m_stato->setFont(VelTheme::of(this)->font(16, QFont::DemiBold));
    colonna->addWidget(m_stato);
    m_controlli = new ControlliChiamata(QStringLiteral("chiamata_uscita"), this);
    colonna->addWidget(m_controlli);

    ChiamataInUscita::Opzioni opzioni;
    opzioni.squillo = tempi.squillo;
    const FabbricaMotoreAudio fabbrica = container.read(motoreAudioChiamataProvider);
    m_chiamata = ChiamataInUscita::crea(container.read(eventiChiamataProvider), fabbrica ? fabbrica() : nullptr,
                                        container.read(chiamateWaRepositoryProvider), std::move(waUserId), opzioni);
    connect(m_chiamata.get(), &ChiamataInUscita::cambiato, this, &PannelloChiamataUscita::suCambio);
    ChiamataInUscita* chiamata = m_chiamata.get();
    connect(m_controlli, &ControlliChiamata::mutoRichiesto, this, [chiamata] { chiamata->cambiaMuto(); });
    connect(m_controlli, &ControlliChiamata::riagganciaRichiesto, this, [chiamata] { chiamata->riaggancia(); });
    connect(m_controlli, &ControlliChiamata::altoparlanteRichiesto, this, [chiamata] { chiamata->cambiaAltoparlante(); });
    aggiorna();
    velplat::start(m_chiamata->avvia());
}

PannelloChiamataUscita::~PannelloChiamataUscita()
{
    m_battito->stop();
    disconnect(m_chiamata.get(), nullptr, this, nullptr);
    m_chiamata->dispose();
}

bool PannelloChiamataUscita::tickerAttivo() const
{
    return m_battito->isActive();
}

void PannelloChiamataUscita::suCambio()
{
    if (m_chiamata->stato() == StatoUscita::inCorso) {
        if (!m_battito->isActive())
            m_battito->start();
    } else {
        m_battito->stop();
    }
    aggiorna();
}

void PannelloChiamataUscita::aggiorna()
{
    const StatoUscita stato = m_chiamata->stato();
    m_stato->setText(PannelloChiamataUscitaTesti::testo(S::current(), stato, m_chiamata->durata()));
    QPalette tavolozza = m_stato->palette();
    tavolozza.setColor(QPalette::WindowText,
                       QColor::fromRgba(statoDiErrore(stato) ? kVelRosso : velTextPrimary(this)));
    m_stato->setPalette(tavolozza);
    m_controlli->setVisible(attiva(stato));
    m_controlli->imposta(m_chiamata->muto(), m_chiamata->altoparlante(), stato == StatoUscita::inCorso);
}

} // namespace vl::conversations

#include "moc_pannello_chiamata_uscita.cpp"
