#include "vl_studio/features/overview/page/overview_dashboard_list.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/features/overview/blocks/overview_da_fare.h"
#include "vl_studio/features/overview/blocks/overview_dashboard_blocks.h"
#include "vl_studio/features/overview/page/overview_error_view.h"
#include "vl_studio/features/overview/page/overview_pagina_servizi.h"
#include "vl_studio/features/overview/page/overview_tira_aggiorna.h"
#include "vl_studio/features/overview/providers/overview_kpi_values.h"
#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/features/overview/screen/completa_lo_studio.h"
#include "vl_studio/features/overview/screen/striscia_conferma_email.h"
#include "vl_studio/features/overview/screen/overview_layout_menu.h"
#include "vl_studio/features/overview/screen/panoramica_campanella.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/guide/guida_di_sezione.h"
#include "vl_studio/shared/guide/luce_e_fumetto.h"
#include "vl_studio/shared/kit/vel_riga_manca.h"
#include "vl_studio/shared/page/vel_page_header.h"
#include "vl_studio/shared/demo/scheda_giro_guidato.h"
#include "vl_studio/shared/empty_states/vel_sagome.h"
#include "vl_studio/shared/empty_states/vel_stato_vuoto.h"

#include "platform/state/widget_watch.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::overview {

namespace {

QString testoLista(const char* chiave)
{
    return S::current().t(QString::fromLatin1(chiave));
}

AvvisiConti avvisiDaConti(const OverviewDaFareConti& conti)
{
    AvvisiConti avvisi;
    avvisi.daChiudere = conti.appuntamentiDaChiudere;
    avvisi.nonLetti = conti.daLeggere;
    avvisi.nonLettiInAttesa = conti.daLeggereInCalcolo;
    avvisi.sottoScorta = conti.scorteBasse;
    avvisi.accordoScuola = conti.licenzaDaAccettare;
    avvisi.emailFerme = conti.emailFerme;
    return avvisi;
}

bool stessoSlotLista(const OverviewSlotAlto& a, const OverviewSlotAlto& b)
{
    return a.tipo == b.tipo && a.errore == b.errore;
}

} // namespace

OverviewDashboardList::OverviewDashboardList(velplat::ProviderContainer& container, std::function<void()> aggiorna,
                                             std::function<void()> riprova, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_aggiorna(std::move(aggiorna))
    , m_riprova(std::move(riprova))
{
    setObjectName(QStringLiteral("panoramica_lista"));
    auto* pagina = new QWidget;
    auto* radice = new QVBoxLayout(pagina);
    radice->setContentsMargins(0, 0, 0, 0);
    radice->setSpacing(0);

    m_fissa = new QWidget;
    auto* fissaLayout = new QVBoxLayout(m_fissa);
    fissaLayout->setContentsMargins(16, 16, 16, 0);
    radice->addWidget(m_fissa);

    m_contenuto = new QWidget;
    m_contenuto->setObjectName(QStringLiteral("panoramica_contenuto"));
    m_colonna = new QVBoxLayout(m_contenuto);
    m_colonna->setSpacing(0);
    m_colonna->addSpacing(32);
    const auto entraNelGiro = [c = &m_container] { return c->readNotifier(authProvider).entraNelGiroDalTuoStudio(); };
    m_colonna->addWidget(new SchedaGiroGuidato(m_container, entraNelGiro));
    m_colonna->addWidget(new StrisciaConfermaEmail(m_container));
    m_colonna->addWidget(new CompletaLoStudio(m_container));
    const OverviewPaginaServizi servizi = m_container.read(overviewPaginaServiziProvider);
    if (servizi.primaDiLavorare) {
        if (QWidget* scheda = servizi.primaDiLavorare())
            m_colonna->addWidget(scheda);
    }

    m_avvisoAi = new QWidget;
    auto* aiLayout = new QVBoxLayout(m_avvisoAi);
    aiLayout->setContentsMargins(0, 0, 0, 0);
    aiLayout->setSpacing(0);
    auto* riga = new VelRigaManca(testoLista("overview.ai_disabled"), testoLista("overview.ai_accendi"));
    riga->setObjectName(QStringLiteral("panoramica_assistente_spento"));
    connect(riga, &VelRigaManca::actionTriggered, this, [this] { overviewVaiA(this, QStringLiteral("/agent/status")); });
    aiLayout->addWidget(riga);
    aiLayout->addSpacing(12);
    m_avvisoAi->hide();
    m_colonna->addWidget(m_avvisoAi);

    m_zona = new QWidget;
    m_zonaLayout = new QVBoxLayout(m_zona);
    m_zonaLayout->setContentsMargins(0, 0, 0, 0);
    m_zonaLayout->setSpacing(0);
    m_colonna->addWidget(m_zona);
    m_colonna->addSpacing(24);
    m_colonna->addStretch(1);

    m_scorri = new QScrollArea;
    m_scorri->setObjectName(QStringLiteral("panoramica_scorrimento"));
    m_scorri->setWidgetResizable(true);
    m_scorri->setFrameShape(QFrame::NoFrame);
    m_scorri->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scorri->setWidget(m_contenuto);
    m_contenuto->setAutoFillBackground(false);
    m_scorri->viewport()->setAutoFillBackground(false);
    m_tira = new OverviewTiraAggiorna(m_scorri, [this] {
        if (m_aggiorna)
            m_aggiorna();
    });
    radice->addWidget(m_tira, 1);

    m_guida = new GuidaDiSezione(QStringLiteral("panoramica"), passiGuidaSezione(QStringLiteral("panoramica")), pagina);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_guida);

    velplat::watchFromWidget(this, m_container, completaStudioDaRiaprireProvider, [this](const bool& riapri) {
        if (m_testata && riapri == m_riapri)
            return;
        m_riapri = riapri;
        costruisciTestata();
    });
    velplat::watchFromWidget(this, m_container, overviewDaFareContiProvider, [this](const OverviewDaFareConti& conti) {
        m_conti = conti;
        if (m_campanella)
            m_campanella->setConti(avvisiDaConti(conti));
        if (m_pronta && m_zonaAttuale == Zona::vuota)
            aggiornaZona();
    });
    m_pronta = true;
    aggiornaTutto();
}

OverviewDashboardList::~OverviewDashboardList() = default;

void OverviewDashboardList::aggiornamentoFinito()
{
    m_tira->finito();
}

void OverviewDashboardList::costruisciTestata()
{
    VelPageHeaderDati dati;
    dati.title = testoLista("overview.title");
    dati.helpText = testoLista("overview.intro");
    // The new-booking button only where a booking sheet is installed: never a dead button.
    if (m_container.read(overviewPaginaServiziProvider).apriNuovoAppuntamento) {
        dati.primaryLabel = testoLista("calendar.new_booking");
        dati.primaryIcon = QStringLiteral("add");
        dati.primaryKey = QStringLiteral("panoramica_nuovo");
        dati.primaryAction = [this] { nuovoAppuntamento(); };
    }
    dati.menuActions.push_back({QStringLiteral("settings"), testoLista("overview.edit_layout"),
                                [this] { showOverviewLayoutMenu(this, m_container, S::current()); },
                                QStringLiteral("overview_personalizza")});
    if (m_riapri) {
        dati.menuActions.push_back(
            {QStringLiteral("checklist"), testoLista("iscrizione.completa_riapri"),
             [this] { m_container.readNotifier(completaStudioNascostaProvider).imposta(false); },
             QStringLiteral("panoramica_rivedi_cosa_manca")});
    }
    dati.onRefresh = [this] {
        if (m_aggiorna)
            m_aggiorna();
    };
    auto* campanella = new PanoramicaCampanella(m_container);
    campanella->setConti(avvisiDaConti(m_conti));
    // Later: the menu entry that changed the flag runs inside the old header.
    if (m_testata) {
        m_testata->hide();
        m_testata->deleteLater();
    }
    m_campanella = campanella;
    m_testata = new VelPageHeader(std::move(dati), nullptr, campanella);
    m_testata->setObjectName(QStringLiteral("panoramica_testata"));
    sistemaTestata();
}

void OverviewDashboardList::sistemaTestata()
{
    if (!m_testata)
        return;
    // Wide: the header scrolls with the list; narrow: it stays above it.
    const bool largo = m_dati.largo;
    if (largo) {
        if (m_testata->parentWidget() != m_contenuto)
            m_colonna->insertWidget(0, m_testata);
        m_colonna->setContentsMargins(32, 24, 32, 32);
    } else {
        if (m_testata->parentWidget() != m_fissa)
            m_fissa->layout()->addWidget(m_testata);
        m_colonna->setContentsMargins(16, 0, 16, 16);
    }
    m_fissa->setVisible(!largo);
}

void OverviewDashboardList::setDati(OverviewListaDati dati)
{
    m_dati = std::move(dati);
    aggiornaTutto();
}

void OverviewDashboardList::aggiornaTutto()
{
    if (!m_pronta || m_inAggiornamento)
        return;
    sistemaTestata();
    const OverviewKpiValues kpi =
        OverviewKpiValues::fromStats(m_dati.statistiche.value_or(nlohmann::ordered_json::object()));
    m_avvisoAi->setVisible(!kpi.aiEnabled);
    aggiornaZona();
}

void OverviewDashboardList::seguiTuttoIlTempo(bool segui)
{
    if (!segui) {
        delete m_seguiTutto.data();
        m_tutto = velplat::AsyncValue<nlohmann::ordered_json>::loading();
        return;
    }
    if (m_seguiTutto)
        return;
    m_seguiTutto = velplat::watchFromWidget(this, m_container, overviewStatsProvider(QStringLiteral("all")),
                                            [this](const velplat::AsyncValue<nlohmann::ordered_json>& tutto) {
                                                m_tutto = tutto;
                                                aggiornaZona();
                                            });
}

void OverviewDashboardList::svuotaZona()
{
    while (QLayoutItem* voce = m_zonaLayout->takeAt(0)) {
        if (QWidget* w = voce->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete voce;
    }
    m_blocchi = nullptr;
}

QList<QWidget*> OverviewDashboardList::vociZona() const
{
    QList<QWidget*> voci;
    for (int i = 0; i < m_zonaLayout->count(); ++i) {
        if (QWidget* w = m_zonaLayout->itemAt(i)->widget())
            voci.append(w);
    }
    return voci;
}

void OverviewDashboardList::aggiornaZona()
{
    if (!m_pronta || m_inAggiornamento)
        return;
    m_inAggiornamento = true;
    const nlohmann::ordered_json figure = m_dati.statistiche.value_or(nlohmann::ordered_json::object());
    const OverviewKpiValues kpi = OverviewKpiValues::fromStats(figure);

    Zona zona = Zona::blocchi;
    if (m_dati.slot.tipo != OverviewSlotAlto::Tipo::nessuno) {
        zona = Zona::slot;
        seguiTuttoIlTempo(false);
    } else if (panoramicaSenzaNiente(kpi)) {
        // The all-time figures decide; while they load or fail the studio does not count as new.
        seguiTuttoIlTempo(true);
        const bool tuttoVuoto = !m_tutto.isLoading() && !m_tutto.hasError() && m_tutto.hasValue()
            && panoramicaSenzaNiente(OverviewKpiValues::fromStats(*m_tutto.valueOrNull()));
        if (tuttoVuoto)
            zona = Zona::vuota;
    } else {
        seguiTuttoIlTempo(false);
    }
    const bool daFare = zona == Zona::slot || (zona == Zona::vuota && sommaDaFare(m_conti) > 0);

    if (zona == Zona::blocchi) {
        OverviewDashboardDati dati;
        dati.statistiche = figure;
        dati.kpi = kpi;
        dati.righe = m_dati.righe;
        dati.eventi = m_dati.eventi;
        dati.giorni = m_dati.giorni;
        dati.largo = m_dati.largo;
        dati.serie = m_dati.serie;
        if (m_zonaAttuale == Zona::blocchi && m_blocchi) {
            m_blocchi->setDati(std::move(dati));
        } else {
            svuotaZona();
            m_blocchi = new OverviewDashboardBlocks(m_container, std::move(dati));
            m_zonaLayout->addWidget(m_blocchi);
        }
    } else if (zona != m_zonaAttuale || daFare != m_daFareCostruito
               || (zona == Zona::slot && !stessoSlotLista(m_dati.slot, m_slotCostruito))) {
        svuotaZona();
        if (zona == Zona::slot && m_dati.slot.tipo == OverviewSlotAlto::Tipo::errore) {
            m_zonaLayout->addWidget(new OverviewErrorView(m_dati.slot.errore, m_riprova));
        } else if (zona == Zona::slot) {
            auto* attesa = new QWidget;
            attesa->setObjectName(QStringLiteral("panoramica_attesa"));
            auto* attesaLayout = new QVBoxLayout(attesa);
            attesaLayout->setContentsMargins(24, 24, 24, 24);
            attesaLayout->addWidget(new VelSagome(4));
            m_zonaLayout->addWidget(attesa);
        } else {
            VelStatoVuotoDati vuoto;
            vuoto.icona = QStringLiteral("insights_outlined");
            vuoto.titolo = testoLista("overview.primo_titolo");
            vuoto.testo = testoLista("overview.primo_testo");
            vuoto.etichettaAzione = testoLista("overview.primo_tasto");
            vuoto.onAzione = [this] { overviewVaiA(this, QStringLiteral("/channels")); };
            vuoto.passi = {testoLista("overview.primo_passo_1"), testoLista("overview.primo_passo_2"),
                           testoLista("overview.primo_passo_3")};
            vuoto.compatto = true;
            auto* stato = new VelStatoVuoto(std::move(vuoto));
            stato->setObjectName(QStringLiteral("panoramica_vuota"));
            m_zonaLayout->addWidget(stato);
        }
        if (daFare) {
            m_zonaLayout->addSpacing(32);
            m_zonaLayout->addWidget(new OverviewDaFare(m_container));
        }
    }
    m_zonaAttuale = zona;
    m_slotCostruito = m_dati.slot;
    m_daFareCostruito = daFare;
    m_inAggiornamento = false;
}

void OverviewDashboardList::nuovoAppuntamento()
{
    const OverviewPaginaServizi servizi = m_container.read(overviewPaginaServiziProvider);
    if (!servizi.apriNuovoAppuntamento) {
        qWarning() << "[panoramica] new-booking sheet not available";
        return;
    }
    QPointer<OverviewDashboardList> io(this);
    servizi.apriNuovoAppuntamento(this, [io] {
        if (!io)
            return;
        if (io->m_aggiorna)
            io->m_aggiorna();
        mostraAvviso(io, testoLista("calendar.booking_created"));
    });
}

} // namespace vl::overview

#include "moc_overview_dashboard_list.cpp"
