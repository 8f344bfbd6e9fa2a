#include "vl_studio/app/app_entry.h"
#include "vl_studio/app/contenuti_guscio_studio.h"

#include "vl_studio/app/avvio.h"
#include "vl_studio/app/notifiche_app.h"
#include "vl_studio/app/servizi_affiliazioni.h"
#include "vl_studio/app/servizi_sessione.h"
#include "vl_studio/app/sezioni_applicazione.h"
#include "vl_studio/app/vault_della_radice.h"
#include "vl_studio/app/vl_studio_app.h"

#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/core/updates/update_service.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/app_troppo_vecchia.h"
#include "vl_studio/core/api/versione_app.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/auth/impronta_studio.h"
#include "vl_studio/core/diagnostics/diagnostics_capture.h"
#include "vl_studio/core/diagnostics/diagnostics_log.h"
#include "vl_studio/core/diagnostics/diagnostics_report.h"
#include "vl_studio/core/diagnostics/telemetry/telemetria_remota.h"
#include "vl_studio/core/i18n/language_choice.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/lists/deposito_liste_dal_dispositivo.h"
#include "vl_studio/core/demo/server_di_prova.h"
#include "vl_studio/core/router_guard/route_guard.h"
#include "vl_studio/core/services/segnale_tocco.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/core/theme/vel_theme_binding.h"
#include "vl_studio/core/utils/file_privati.h"
#include "vl_studio/features/design/vl_studio_canvas_adapter_provider.h"
#include "vl_studio/features/auth/ascolto_link_app.h"
#include "vl_studio/features/auth/blocco_impronta_studio.h"
#include "vl_studio/features/auth/login_rotte.h"
#include "vl_studio/features/consent/prima_di_lavorare.h"
#include "vl_studio/features/conversations/studio_chat/registratore_vocale.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_page.h"
#include "vl_studio/features/conversations/calls/motore_web_rtc.h"
#include "vl_studio/features/conversations/calls/pannello_permesso_chiamata.h"
#include "vl_studio/features/legal/legal_rotte.h"
#include "vl_studio/features/overview/page/overview_page_rotte.h"
#include "vl_studio/features/overview/page/overview_pagina_servizi.h"
#include "vl_studio/core/errors/segnalazione_supporto.h"
#include "vl_studio/shared/updates/mostra_aggiorna_app.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vl_studio/shared/errors/pannello_errore.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/files/app_folders.h"
#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "platform/ui/startup_mark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

using namespace vl::auth;
using namespace vl::consent;
using namespace vl::design;
using namespace vl::legal;
using namespace vl::overview;

namespace vl {

namespace {

// The interface font ships with the program; the system may not have it.
void loadInterFont(const QString& assetsPath)
{
    const QDir fonts(assetsPath + QStringLiteral("/fonts"));
    const QStringList files = fonts.entryList({QStringLiteral("Inter-*.otf")}, QDir::Files);
    for (const QString& file : files) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
            qWarning().noquote() << "[font] not loaded:" << file;
    }
}

// What lives as long as the interface: the device's preferences, the provider scope and the
// root. Torn down in reverse at shutdown, so the last preference writes reach the disk.
struct Applicazione {
    // Counts the engine's shutdowns: a start-up still awaiting its steps when the engine goes
    // away must not build an interface on it afterwards.
    int chiusure = 0;
    std::unique_ptr<velplat::Preferences> preferenze;
    std::unique_ptr<velplat::ProviderContainer> container;
    QPointer<VlStudioApp> radice;
    QPointer<VelThemeBinding> tema;
    // The guided demo's server, first in the client's chain.
    std::shared_ptr<ServerDiProva> prova;
    // Behind the update banner and the too-old window.
    std::unique_ptr<UpdateService> aggiornamenti;
    // Local notifications, push registration, the morning digest and the realtime alerts.
    std::unique_ptr<NotificheApp> notifiche;
    // The root's listeners on the session and on the back end's two questions.
    std::vector<velplat::ProviderSubscription> ascolti;
    // The backup vault's duties after sign-in: restore proposal and daily backup.
    std::unique_ptr<VaultAllAvvio> vault;
};

Applicazione& applicazione()
{
    static Applicazione app;
    return app;
}

// Support tickets go through the application's client; its answer is not needed.
QCoro::Task<> postaConIlClient(QString percorso, nlohmann::ordered_json corpo)
{
    velplat::ProviderContainer* container = applicazione().container.get();
    if (!container)
        throw std::runtime_error("the application is closing");
    const std::shared_ptr<ApiClient> client = container->read(apiClientProvider);
    co_await client->post(std::move(percorso), std::move(corpo));
}

void apriPreferenze()
{
    const velplat::AppFolders folders;
    QDir().mkpath(folders.dataDir());
    applicazione().preferenze = velplat::Preferences::open(folders.dataDir() + QStringLiteral("/preferences.json"));
    DevicePreferences::setInstance(applicazione().preferenze.get());
}

void chiudi()
{
    Applicazione& app = applicazione();
    ++app.chiusure;
    app.ascolti.clear();
    smettiDiAscoltareLinkApp();
    setSegnalazioneSupporto(nullptr);
    delete app.radice;
    app.vault.reset();
    dimenticaPdfApertiAllUscita();
    app.container.reset();
    app.notifiche.reset();
    app.prova.reset();
    ServizioAggiornamenti::setInstance(nullptr);
    app.aggiornamenti.reset();
    DevicePreferences::setInstance(nullptr);
    app.preferenze.reset();
}

// Shown when a start-up step failed before the interface could start: the failure is in the
// diagnostics ring, the window says so instead of staying empty.
void mostraAvvioFallito(QWidget* root)
{
    auto* label = new QLabel(S::current().t(QStringLiteral("common.error")), root);
    label->setObjectName(QStringLiteral("vl_avvio_fallito"));
    label->setAlignment(Qt::AlignCenter);
    root->layout()->addWidget(label);
}

void avviaInterfaccia(quadro::Engine* engine)
{
    Applicazione& app = applicazione();
    velplat::ProviderContainer* container = app.container.get();
    QWidget* root = engine->rootWidget();
    DipendenzeRadice dipendenze;
    dipendenze.container = container;
    dipendenze.inizioSessione = [container] { return container->readNotifier(authProvider).init(); };
    dipendenze.accessoFatto = [container] { return container->read(authProvider).isAuthenticated; };
    dipendenze.clientConSessione = [container] { return container->read(apiClientProvider)->isAuthenticated(); };
    dipendenze.emailDellaSessione = [container] { return container->read(authProvider).email.value_or(QString()); };
    dipendenze.rotte.guardia = redirectDellaGuardia([container] {
        const AuthState session = container->read(authProvider);
        return FattiDellaGuardia::daSessione(session, container->read(hasAffiliationGuestAccessProvider),
                                             container->read(unifiedAffiliationPortalProvider));
    });
    // The biometric lock wrapper, with the quick-login key alignment, around all routed content.
    dipendenze.avvolgiContenuto = [container](QWidget* contenuto) -> QWidget* {
        return new BloccoImprontaStudio(*container, contenuto);
    };
    dipendenze.mostraAggiornaApp = [](QWidget* contesto, QString versioneMinima) {
        return mostraAggiornaApp(contesto, std::move(versioneMinima));
    };
    if (UpdateService* aggiornamenti = app.aggiornamenti.get()) {
        dipendenze.avviaControlliAggiornamento = [aggiornamenti] { aggiornamenti->startPeriodicCheck(); };
        dipendenze.aggiornaStatoAggiornamento = [aggiornamenti] { velplat::start(aggiornamenti->refreshUpdateState()); };
    }
    dipendenze.dimenticaAppTroppoVecchia = [container] {
        container->readNotifier(appTroppoVecchiaProvider).imposta(std::nullopt);
    };
    dipendenze.segnaleTocco = &segnaleToccoNotifiche();
    dipendenze.tocchi.misura = [](std::chrono::milliseconds elapsed) {
        TelemetriaRemota::vlStudioTempo(TappaVlStudio::tempoNotifica, elapsed);
    };
    // A tapped call notification is raised by the shell's call ringer.
    dipendenze.tocchi.chiamataWaDaAprire = [](const QString& idChiamata) { chiamataWaDaAprire().setValue(idChiamata); };
    // The call-back action: the call sheet over the root, placing the call as soon as allowed.
    dipendenze.tocchi.apriFoglioChiamata = [container](const QString& waUserId) {
        QWidget* radice = applicazione().radice;
        if (!radice)
            return false;
        velplat::start(conversations::apriFoglioChiamataWa(radice, *container, waUserId, true));
        return true;
    };
    app.notifiche->collegaRadice(dipendenze, *container);
    app.vault = std::make_unique<VaultAllAvvio>(vaultDalContenitore(*container));
    app.vault->collega(dipendenze.ripristino);
    app.radice = new VlStudioApp(std::move(dipendenze), root);
    root->layout()->addWidget(app.radice);
    velplat::markStartup("interface built");

    QPointer<VlStudioApp> radice = app.radice;
    app.ascolti.push_back(container->listen(authProvider, [radice](const AuthState* prima, const AuthState& ora) {
        if (radice)
            radice->sessioneCambiata(prima && prima->isAuthenticated, ora.isAuthenticated);
    }));
    app.ascolti.push_back(container->listen(rifiutiEmailDaConfermareProvider, [radice](const int*, int) {
        if (radice)
            radice->emailDaConfermare();
    }));
    app.ascolti.push_back(container->listen(
        appTroppoVecchiaProvider, [radice](const std::optional<QString>*, const std::optional<QString>& versione) {
            if (radice)
                radice->appTroppoVecchia(versione);
        }));
    // The guard looks again when the collaboration facts change.
    for (const velplat::ProviderListenable<bool>* fatto :
         {static_cast<const velplat::ProviderListenable<bool>*>(&unifiedAffiliationPortalProvider),
          static_cast<const velplat::ProviderListenable<bool>*>(&hasAffiliationGuestAccessProvider)}) {
        app.ascolti.push_back(container->listen(*fatto, [radice](const bool*, bool) {
            if (radice && radice->router())
                radice->router()->refresh();
        }));
    }
    engine->scheduleFrame();
}

QCoro::Task<> avvia(quadro::Engine* engine)
{
    Applicazione& app = applicazione();
    PassiAvvio passi;
    passi.installaCattura = [] {
        installDiagnosticsCapture();
        setUncaughtErrorTelemetry([](const DiagnosticEntry& entry) { TelemetriaRemota::tracciaErroreNonCatturato(entry); });
    };
    passi.ricordaAmbienteDiagnostico = []() -> QCoro::Task<> {
        TelemetriaRemota::ricordaAmbienteTelemetria(QCoreApplication::applicationVersion(), diagnosticsPlatformLabel());
        co_return;
    };
    passi.caricaDiagnostica = []() -> QCoro::Task<> { co_await DiagnosticsLog::instance().attachStore(); };
    passi.versione = []() -> QCoro::Task<> { co_await VersioneApp::pronta(); };
    passi.linguaDiAvvio = []() -> QCoro::Task<QString> { co_return co_await linguaDiAvvio(); };
    passi.caricaTesti = [](QString lingua) -> QCoro::Task<> { co_await S::load(lingua); };
    passi.improntaStudio = []() -> QCoro::Task<> { co_await improntaStudio().carica(); };
    const int chiusure = app.chiusure;
    const auto chiuso = [chiusure] { return applicazione().chiusure != chiusure; };
    passi.avviaInterfaccia = [engine, chiuso] {
        if (!chiuso())
            avviaInterfaccia(engine);
    };
    app.notifiche->collegaAvvio(passi);

    // The window's look, text scale and motion follow the system from the first frame.
    app.tema = new VelThemeBinding(*app.container, engine->rootWidget());
    velplat::start(app.tema->leggiImpostazioniDiSistema());

    try {
        co_await bootstrap(std::move(passi));
    } catch (...) {
        recordZoneError(std::current_exception());
        if (chiuso())
            co_return;
        mostraAvvioFallito(engine->rootWidget());
        engine->scheduleFrame();
    }
}

} // namespace

void runApp(quadro::Engine* engine, const std::vector<std::string>& arguments)
{
    Q_UNUSED(arguments);
    velplat::markStartup("application entry");
    // Whatever no code catches, now or later in any screen, lands in the diagnostics ring.
    velplat::setZoneHandler([](std::exception_ptr error) { recordZoneError(error); });
    const QString assets = engine->assetsPath();
    loadInterFont(assets);
    apriPreferenze();
    S::setAssetsFolder(assets);
    setVelIconFolder(assets + QStringLiteral("/icons"));
    installaDialoghiKit();
    setSegnalazioneSupporto(std::make_shared<SegnalazioneSupporto>(&postaConIlClient));
    Applicazione& app = applicazione();
    app.aggiornamenti = UpdateService::crea();
    ServizioAggiornamenti::setInstance(app.aggiornamenti.get());
    app.prova = std::make_shared<ServerDiProva>();
    app.notifiche = std::make_unique<NotificheApp>();
    const NotificheApp::Contenitore contenitore = [] { return applicazione().container.get(); };
    AuthServizi servizi = serviziDellaSessione(contenitore, app.prova);
    app.notifiche->collegaSessione(servizi, contenitore);
    app.container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
        authServiziProvider.overrideWithValue(std::make_shared<const AuthServizi>(std::move(servizi))),
        serverDiProvaProvider.overrideWithValue(app.prova),
        canvasApiOverride(), azioniSezioniApplicazioneOverride(), affiliazioniServiziOverride(),
        chatMessagesPrefetchOverride(), depositoListeDalDispositivo(), contenutiGuscioOverride(),
        // Voice notes of the studio chat record through the audio recorder plugin.
        conversations::registratoreSulCanale(engine->messenger()),
        // Call audio goes through the engine's WebRTC channel.
        conversations::motoreAudioChiamataProvider.overrideWithValue(
            conversations::fabbricaMotoreWebRtc(engine->messenger())),
        // The overview shows the before-work checklist only while something is missing.
        overviewPaginaServiziProvider.overrideWith([](velplat::Ref& ref) {
            OverviewPaginaServizi servizi;
            servizi.primaDiLavorare = [c = &ref.container()] { return new PrimaDiLavorare(*c, true); };
            return servizi;
        })});
    registraPagineAccesso(*app.container);
    app.notifiche->registraPaginaIscrizione(contenitore);
    registraPaginaPanoramica(*app.container);
    registraPaginaLegale(*app.container);
    conversations::registraPaginaChatStudio(*app.container);
    // Recordings a previous run left behind (a crash during a voice note) go at start.
    conversations::dimenticaVocaliChatStudio();
    // Without a session everything is answered by the demo, before any request can leave.
    app.container->read(apiClientProvider)->insertFirst(app.prova);

    QWidget* root = engine->rootWidget();
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    engine->setShutdownHook(&chiudi);
    // Google sign-in returns reach the sign-in screen through the program's URL scheme.
    ascoltaLinkApp(engine->messenger());
    velplat::start(avvia(engine));
}

} // namespace vl
