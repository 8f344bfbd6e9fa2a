#include "vl_studio/core/updates/update_service.h"

#include "vl_studio/core/updates/update_manifest.h"
#include "vl_studio/core/api/versione_app.h"
#include "vl_studio/core/demo/http_con_guardia.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/prefs/preferences.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QUrlQuery>

namespace vl {

namespace {

using namespace std::chrono_literals;

const QString kChiaveSaltata = QStringLiteral("update_skipped_version");
const QString kChiaveApplicata = QStringLiteral("update_applied_version");

std::shared_ptr<ClientHttp> clientAggiornamenti()
{
    OpzioniHttp opzioni;
    opzioni.timeouts.connect = 10s;
    opzioni.timeouts.receive = 10s;
    return httpConGuardia(std::move(opzioni));
}

QString chiaveFirma(const AppUpdate& update)
{
    return chiaveRilascio(update.version, update.buildNumber) + QLatin1Char('|') + update.sha256.value_or(QString());
}

bool stessaVersione(const AppUpdate& a, const AppUpdate& b)
{
    return a.version == b.version && a.buildNumber == b.buildNumber;
}

} // namespace

std::unique_ptr<UpdateService> UpdateService::crea(QObject* parent)
{
    ConfigAggiornamenti config = configAggiornamentiPredefinita();
    std::unique_ptr<Aggiornatore> aggiornatore = aggiornatorePerQuestaPiattaforma(config);
    return std::make_unique<UpdateService>(std::move(config), std::move(aggiornatore), nullptr, parent);
}

UpdateService::UpdateService(ConfigAggiornamenti config, std::unique_ptr<Aggiornatore> aggiornatore,
                             std::shared_ptr<ClientHttp> client, QObject* parent)
    : ServizioAggiornamenti(parent)
    , m_config(std::move(config))
    , m_aggiornatore(std::move(aggiornatore))
    , m_client(client ? std::move(client) : clientAggiornamenti())
{
    connect(&m_timer, &QTimer::timeout, this, [this] { velplat::start(refreshUpdateState()); });
}

UpdateService::~UpdateService()
{
    if (ServizioAggiornamenti::instance() == this)
        ServizioAggiornamenti::setInstance(nullptr);
}

QCoro::Task<std::optional<AppUpdate>> UpdateService::checkForUpdate()
{
    QPointer<UpdateService> self(this);
    const ConfigAggiornamenti config = m_config;
    const std::shared_ptr<ClientHttp> client = m_client;
    try {
        co_await VersioneApp::pronta();
        const QString running = VersioneApp::versione().value_or(QStringLiteral("0.0.0"));
        bool numero = false;
        int runningBuild = VersioneApp::build().value_or(QString()).toInt(&numero);
        if (!numero)
            runningBuild = 0;

        QUrl url = config.manifest;
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("t"), QString::number(QDateTime::currentMSecsSinceEpoch()));
        url.setQuery(query);
        velplat::HttpRequest request = client->request("GET", url);
        velplat::setHeader(request.headers, "Cache-Control", "no-cache");
        velplat::setHeader(request.headers, "Pragma", "no-cache");
        const velplat::HttpResponse response = co_await client->send(std::move(request));
        if (response.status != 200 || response.body.isEmpty())
            co_return std::nullopt;

        const std::optional<OffertaAggiornamento> offerta
            = leggiManifest(response.body, config.piattaforma, config.origineSito);
        if (!offerta || !self)
            co_return std::nullopt;
        const AppUpdate& update = offerta->update;
        if (!isNewer(update.version, running, update.buildNumber, runningBuild) || self->versioneScartata(update))
            co_return std::nullopt;
        if (offerta->firma)
            self->m_firme.insert(chiaveFirma(update), *offerta->firma);
        AppUpdate offerto = update;
        co_return offerto;
    } catch (...) {
        qWarning().noquote() << "UpdateService.checkForUpdate error: " + velplat::exceptionText(std::current_exception());
    }
    co_return std::nullopt;
}

void UpdateService::startPeriodicCheck(std::chrono::milliseconds every)
{
    m_timer.start(every);
}

std::optional<AppUpdate> UpdateService::aggiornamento() const
{
    return m_stato;
}

QString UpdateService::ultimoErrore() const
{
    return m_lastFailure.value_or(QString());
}

QCoro::Task<std::optional<AppUpdate>> UpdateService::refreshUpdateState()
{
    QPointer<UpdateService> self(this);
    std::optional<AppUpdate> result = co_await checkForUpdate();
    if (!self)
        co_return result;
    // The same release again leaves the banner as it is.
    if (!(self->m_stato && result && stessaVersione(*self->m_stato, *result)))
        self->pubblica(result);
    co_return result;
}

void UpdateService::dismissBanner()
{
    pubblica(std::nullopt);
}

void UpdateService::markVersionSkipped(const QString& version, int buildNumber)
{
    DevicePreferences::instance().setString(kChiaveSaltata, chiaveRilascio(version, buildNumber));
}

void UpdateService::markVersionApplied(const QString& version, int buildNumber)
{
    velplat::Preferences& prefs = DevicePreferences::instance();
    prefs.setString(kChiaveApplicata, chiaveRilascio(version, buildNumber));
    prefs.remove(kChiaveSaltata);
}

std::optional<QString> UpdateService::preflightFailure(const AppUpdate& update) const
{
    return vl::preflightFailure(update, firmaDi(update), m_config);
}

QCoro::Task<bool> UpdateService::downloadAndApply(AppUpdate update, Progresso onProgress)
{
    QPointer<UpdateService> self(this);
    m_lastFailure.reset();
    const std::shared_ptr<Aggiornatore> aggiornatore = m_aggiornatore;
    const std::shared_ptr<ClientHttp> client = m_client;
    const std::optional<QByteArray> firma = firmaDi(update);
    const EsitoAggiornamento esito = co_await aggiornatore->applica(client, update, firma, std::move(onProgress));
    if (self)
        self->m_lastFailure = esito.errore;
    co_return esito.avviato;
}

void UpdateService::pubblica(std::optional<AppUpdate> update)
{
    if (m_stato == update)
        return;
    m_stato = std::move(update);
    Q_EMIT aggiornamentoCambiato();
}

bool UpdateService::versioneScartata(const AppUpdate& update) const
{
    const QString key = chiaveRilascio(update.version, update.buildNumber);
    const velplat::Preferences& prefs = DevicePreferences::instance();
    return prefs.getString(kChiaveSaltata) == key || prefs.getString(kChiaveApplicata) == key;
}

std::optional<QByteArray> UpdateService::firmaDi(const AppUpdate& update) const
{
    const auto it = m_firme.constFind(chiaveFirma(update));
    if (it == m_firme.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace vl

#include "moc_update_service.cpp"
