#pragma once
// The update service behind the update banner and the version card: reads the manifest on the
// download site, offers a build newer than the running one unless the user skipped it or it
// is the one last installed, and hands an accepted release to this platform's updater
// (aggiornatore.h: on Linux it only tells, on Windows it verifies and swaps).
//
//   auto service = vl::UpdateService::crea();
//   vl::ServizioAggiornamenti::setInstance(service.get());
//   service->startPeriodicCheck();
//
// UI thread only. Every check failure gives no update; downloadAndApply never throws.

#include "vl_studio/core/updates/aggiornatore.h"
#include "vl_studio/core/updates/config_aggiornamenti.h"
#include "vl_studio/core/updates/servizio_aggiornamenti.h"

#include <QByteArray>
#include <QHash>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace vl {

class ClientHttp;

class UpdateService final : public ServizioAggiornamenti {
    Q_OBJECT
public:
    // The product's configuration, this platform's updater and a demo-guarded client.
    static std::unique_ptr<UpdateService> crea(QObject* parent = nullptr);

    // Without `client`, one is made by httpConGuardia with 10 s connect and receive limits.
    UpdateService(ConfigAggiornamenti config, std::unique_ptr<Aggiornatore> aggiornatore,
                  std::shared_ptr<ClientHttp> client = nullptr, QObject* parent = nullptr);
    ~UpdateService() override;

    // The newer build the manifest offers for this platform, or nothing (also on any failure).
    QCoro::Task<std::optional<AppUpdate>> checkForUpdate();
    // (Re)starts the timer that refreshes the update state every `every`.
    void startPeriodicCheck(std::chrono::milliseconds every = std::chrono::seconds(600));

    std::optional<AppUpdate> aggiornamento() const override;
    QString ultimoErrore() const override;
    std::optional<QString> lastFailure() const { return m_lastFailure; }
    QCoro::Task<std::optional<AppUpdate>> refreshUpdateState() override;
    void dismissBanner() override;
    void markVersionSkipped(const QString& version, int buildNumber) override;
    void markVersionApplied(const QString& version, int buildNumber) override;
    // The failure key that refuses `update` before any download, or nothing.
    std::optional<QString> preflightFailure(const AppUpdate& update) const;
    QCoro::Task<bool> downloadAndApply(AppUpdate update, Progresso onProgress) override;

private:
    void pubblica(std::optional<AppUpdate> update);
    bool versioneScartata(const AppUpdate& update) const;
    std::optional<QByteArray> firmaDi(const AppUpdate& update) const;

    ConfigAggiornamenti m_config;
    std::shared_ptr<Aggiornatore> m_aggiornatore;
    std::shared_ptr<ClientHttp> m_client;
    std::optional<AppUpdate> m_stato;
    std::optional<QString> m_lastFailure;
    // The signature each offered release came with, by release key and digest.
    QHash<QString, QByteArray> m_firme;
    QTimer m_timer;
};

} // namespace vl
