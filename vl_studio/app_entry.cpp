#include "vl_studio/app_entry.h"

#include "vl_studio/avvio.h"
#include "vl_studio/vl_studio_app.h"

#include "vl_studio/core/api/versione_app.h"
#include "vl_studio/core/diagnostics/diagnostics_capture.h"
#include "vl_studio/core/diagnostics/diagnostics_log.h"
#include "vl_studio/core/diagnostics/diagnostics_report.h"
#include "vl_studio/core/diagnostics/telemetria/telemetria_remota.h"
#include "vl_studio/core/i18n/language_choice.h"
#include "vl_studio/core/i18n/s.h"
#include "vl_studio/core/services/segnale_tocco.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/theme/vel_icon.h"
#include "vl_studio/core/theme/vel_theme_binding.h"
#include "vl_studio/core/utils/file_privati.h"
#include "vl_studio/shared/dialoghi/vel_dialoghi.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/files/app_folders.h"
#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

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
    std::unique_ptr<velplat::Preferences> preferenze;
    std::unique_ptr<velplat::ProviderContainer> container;
    QPointer<VlStudioApp> radice;
    QPointer<VelThemeBinding> tema;
};

Applicazione& applicazione()
{
    static Applicazione app;
    return app;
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
    delete app.radice;
    dimenticaPdfApertiAllUscita();
    app.container.reset();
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
    QWidget* root = engine->rootWidget();
    DipendenzeRadice dipendenze;
    dipendenze.container = app.container.get();
    dipendenze.segnaleTocco = &segnaleToccoNotifiche();
    dipendenze.tocchi.misura = [](std::chrono::milliseconds elapsed) {
        TelemetriaRemota::vlStudioTempo(TappaVlStudio::tempoNotifica, elapsed);
    };
    app.radice = new VlStudioApp(std::move(dipendenze), root);
    root->layout()->addWidget(app.radice);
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
    passi.avviaInterfaccia = [engine] { avviaInterfaccia(engine); };

    // The window's look, text scale and motion follow the system from the first frame.
    app.tema = new VelThemeBinding(*app.container, engine->rootWidget());
    velplat::start(app.tema->leggiImpostazioniDiSistema());

    try {
        co_await bootstrap(std::move(passi));
    } catch (...) {
        recordZoneError(std::current_exception());
        mostraAvvioFallito(engine->rootWidget());
        engine->scheduleFrame();
    }
}

} // namespace

void runApp(quadro::Engine* engine, const std::vector<std::string>& arguments)
{
    Q_UNUSED(arguments);
    // Whatever no code catches, now or later in any screen, lands in the diagnostics ring.
    velplat::setZoneHandler([](std::exception_ptr error) { recordZoneError(error); });
    const QString assets = engine->assetsPath();
    loadInterFont(assets);
    apriPreferenze();
    S::setAssetsFolder(assets);
    setVelIconFolder(assets + QStringLiteral("/icons"));
    installaDialoghiKit();
    applicazione().container = std::make_unique<velplat::ProviderContainer>();

    QWidget* root = engine->rootWidget();
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    engine->setShutdownHook(&chiudi);
    velplat::start(avvia(engine));
}

} // namespace vl
