#include "vl_studio/app/servizi_sessione.h"

#include "vl_studio/core/affiliations/affiliazioni_invalidazione.h"
#include "vl_studio/core/api/app_troppo_vecchia.h"
#include "vl_studio/core/envelopes_provider/buste_providers.h"
#include "vl_studio/core/envelopes_provider/media_providers.h"
#include "vl_studio/core/local_store/liste_salvate.h"
#include "vl_studio/core/local_store/residenza_schede.h"
#include "vl_studio/core/local_store/righe_buste_nel_deposito.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/diagnostics/telemetry/telemetria_remota.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/demo/disegni_della_prova.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/server_di_prova.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/async/exception_text.h"
#include "platform/async/run_on_worker.h"
#include "platform/state/provider_container.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace vl {

namespace {

// Each demo starts with the same sample drawings: what an earlier demo left goes first.
void svuotaDisegniPrimaDellaProva(const std::function<QString()>& radiceDisegni)
{
    std::optional<QString> radice;
    try {
        if (!radiceDisegni)
            throw std::runtime_error("no drawing storage");
        radice = radiceDisegni();
    } catch (...) {
        qInfo().noquote() << "[prova] cartella dei disegni non trovata:" << velplat::exceptionText(std::current_exception());
    }
    try {
        svuotaDisegniDellaProva(DevicePreferences::instance(), radice);
    } catch (...) {
        qWarning().noquote() << "[prova] disegni della prova non svuotati:" << velplat::exceptionText(std::current_exception());
    }
}

} // namespace

QCoro::Task<bool> accendiProva(std::shared_ptr<ServerDiProva> server, QString lingua,
                               std::function<QString()> radiceDisegni)
{
    // The data folder holds the assets folder; the answer paths are relative to it.
    const QString percorso = QDir::cleanPath(S::assetsFolder() + QStringLiteral("/../") + risposteProvaAsset(lingua));
    std::function<RisposteProva()> leggi = [percorso] {
        QFile file(percorso);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("demo answers not readable: " + percorso.toStdString());
        return RisposteProva::daJson(QString::fromUtf8(file.readAll()));
    };
    // Without new answers the demo still opens, on what the server already held.
    try {
        RisposteProva lette = co_await velplat::runOnWorker(std::move(leggi));
        server->setRisposte(std::make_shared<RisposteProva>(std::move(lette)));
        server->setMemoria(MemoriaProva::nuova());
    } catch (...) {
        qWarning().noquote() << "[prova] risposte non lette:" << velplat::exceptionText(std::current_exception());
    }
    const bool accettati = co_await ModalitaProva::terminiAccettati();
    svuotaDisegniPrimaDellaProva(std::move(radiceDisegni));
    ModalitaProva::accendi();
    co_return accettati;
}

namespace {

QCoro::Task<> dimenticaDepositoDellaSessione(velplat::ProviderContainer& container)
{
    const std::shared_ptr<DepositoLocale> deposito = co_await container.readFuture(depositoLocaleProvider);
    if (!deposito)
        co_return;
    co_await dimenticaBusteDelDeposito(deposito.get());
    co_await dimenticaListeSalvate(deposito.get());
}

} // namespace

AuthServizi serviziDellaSessione(std::function<velplat::ProviderContainer*()> contenitore,
                                 std::shared_ptr<ServerDiProva> prova)
{
    AuthServizi servizi = AuthServizi::predefiniti();
    if (prova) {
        servizi.prova.attiva = [] { return ModalitaProva::attiva(); };
        servizi.prova.accendi = [prova](QString lingua) { return accendiProva(prova, std::move(lingua)); };
        servizi.prova.spegni = [] { ModalitaProva::spegni(); };
        servizi.prova.giroDalTuoStudio = [] { return ModalitaProva::dalTuoStudio(); };
        servizi.prova.segnaGiroDalTuoStudio = [] { ModalitaProva::setDalTuoStudio(true); };
    }
    servizi.agganciApi.onAppTooOld = [contenitore](const QString& versioneMinima) {
        if (velplat::ProviderContainer* container = contenitore())
            container->readNotifier(appTroppoVecchiaProvider).imposta(versioneMinima);
    };
    // No health field kept on the device goes back to the server, whatever the request.
    servizi.agganciApi.outboundValve = [](const QString& rotta, const nlohmann::ordered_json& corpo) -> std::exception_ptr {
        try {
            controllaRisalita(corpo, rotta);
        } catch (const SchedaRisalita&) {
            return std::current_exception();
        }
        return nullptr;
    };
    servizi.agganciApi.onFailedCall = [](const QString& codice, const QString& rotta, std::optional<int> stato) {
        TelemetriaRemota::tracciaChiamataFallita(codice, rotta, stato);
    };
    // The realtime socket follows the session; the service itself stays quiet in the demo.
    servizi.wsConnect = [contenitore] {
        if (velplat::ProviderContainer* container = contenitore())
            container->read(wsServiceProvider)->connect();
    };
    servizi.wsDisconnect = [contenitore] {
        if (velplat::ProviderContainer* container = contenitore())
            container->read(wsServiceProvider)->disconnect();
    };
    // The shared data read so far may belong to another account, location or session.
    servizi.invalidateDashDataProviders = [](velplat::ProviderContainer& container) { invalidateDashDataProviders(container); };
    servizi.invalidateSediProviders = [](velplat::ProviderContainer& container) { invalidateSediProviders(container); };
    servizi.invalidateAffiliationProviders = [](velplat::ProviderContainer& container) {
        invalidateAffiliationProviders(container);
    };
    servizi.warmAffiliationProvidersIfNeeded = [](velplat::ProviderContainer& container) {
        warmAffiliationProvidersIfNeeded(container);
    };
    // Sealed envelopes follow the session: the intake starts after sign-in and stops at
    // sign-out, when the device also forgets the opened envelopes and the saved lists.
    servizi.avviaIngestioneBuste = [](velplat::ProviderContainer& container) { return avviaIngestioneBuste(container); };
    servizi.invalidateBuste = [](velplat::ProviderContainer& container) { invalidateBuste(container); };
    servizi.dimenticaDeposito = [](velplat::ProviderContainer& container) { return dimenticaDepositoDellaSessione(container); };
    servizi.armaTelemetria = [](AuthServizi::Mittente mittente) { TelemetriaRemota::arma(std::move(mittente)); };
    servizi.disarmaTelemetria = [] { TelemetriaRemota::disarma(); };
    return servizi;
}

} // namespace vl
