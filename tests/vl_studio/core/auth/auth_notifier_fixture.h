#pragma once
// A session notifier in its own container, talking to a fake back end on 127.0.0.1, with
// in-memory preferences and secure store, and seams that record what they were asked.

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_api.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/auth/secure_token_storage.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"
#include "platform/securestore/secure_store.h"
#include "platform/state/provider_container.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace veltest {

class AuthNotifierTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    AuthNotifierTest()
        : m_server([this](const SeenRequest& request, int) { return rispondi(request); })
    {
    }

    void SetUp() override
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        vl::SecureTokenStorage::setStore(m_store.get());
        vl::permessoDopoBenvenuto = false;
    }

    void TearDown() override
    {
        m_container.reset();
        // Work started in the background (identity, legal status) still holds the client; let it
        // finish so its connections close before the server stops.
        waitUntil([this] { return m_client.use_count() == 1; }, std::chrono::seconds(3));
        m_client.reset();
        vl::SecureTokenStorage::setStore(nullptr);
        vl::DevicePreferences::setInstance(nullptr);
    }

    // Answers for a path under "/dash" ("/auth/me"), used in turn; the last one repeats.
    void quando(const std::string& path, std::vector<FakeAnswer> answers)
    {
        std::lock_guard lock(m_mutex);
        m_answers[path] = std::move(answers);
        m_used[path] = 0;
    }

    std::vector<SeenRequest> richieste(const std::string& path) const
    {
        std::vector<SeenRequest> found;
        for (const SeenRequest& request : m_server.seen()) {
            if (request.path == "/dash" + path)
                found.push_back(request);
        }
        return found;
    }

    // Builds the container; seams may be changed before the first call.
    vl::AuthNotifier& auth()
    {
        if (!m_container) {
            auto servizi = std::make_shared<vl::AuthServizi>(seams());
            m_container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
                vl::apiClientProvider.overrideWithValue(m_client),
                vl::authServiziProvider.overrideWithValue(std::shared_ptr<const vl::AuthServizi>(servizi))});
        }
        vl::AuthNotifier& notifier = m_container->readNotifier(vl::authProvider);
        return notifier;
    }

    vl::AuthState stato() { return m_container->read(vl::authProvider); }

    std::optional<QString> tokenSalvato() { return waitOrThrow(m_store->read(QStringLiteral("vel_auth_token"))); }

    // The recording seams, with the guided demo when `conProva`.
    vl::AuthServizi seams()
    {
        vl::AuthServizi s;
        auto log = m_log;
        auto demo = m_demoOn;
        const bool accepted = m_terminiAccettati;
        if (m_conProva) {
            s.prova.attiva = [demo] { return *demo; };
            s.prova.accendi = [demo, log, accepted](QString) -> QCoro::Task<bool> {
                *demo = true;
                log->append(QStringLiteral("prova"));
                return accettati(accepted);
            };
            auto giro = m_giroDalTuoStudio;
            s.prova.spegni = [demo, giro] {
                *demo = false;
                *giro = false;
            };
            s.prova.giroDalTuoStudio = [giro] { return *giro; };
            s.prova.segnaGiroDalTuoStudio = [giro] { *giro = true; };
        }
        s.wsConnect = [log] { log->append(QStringLiteral("ws+")); };
        s.wsDisconnect = [log] { log->append(QStringLiteral("ws-")); };
        s.pushBeforeLogout = [log] { return segna(log, QStringLiteral("push-")); };
        s.togliNotifiche = [log] { return segna(log, QStringLiteral("notifiche")); };
        s.dimenticaRigheNotifiche = [log] { log->append(QStringLiteral("righe")); };
        s.dimenticaPdfAperti = [log] { return segna(log, QStringLiteral("pdf")); };
        s.resetTenancyEditor = [log] { return segna(log, QStringLiteral("tela")); };
        s.invalidateDashDataProviders = [log](velplat::ProviderContainer&) { log->append(QStringLiteral("dati")); };
        s.invalidateAffiliationProviders = [log](velplat::ProviderContainer&) { log->append(QStringLiteral("affiliazioni")); };
        s.invalidateSediProviders = [log](velplat::ProviderContainer&) { log->append(QStringLiteral("sedi")); };
        s.invalidateBuste = [log](velplat::ProviderContainer&) { log->append(QStringLiteral("buste")); };
        s.dimenticaDeposito = [log](velplat::ProviderContainer&) { return segna(log, QStringLiteral("deposito")); };
        if (m_dimenticaDeposito)
            s.dimenticaDeposito = m_dimenticaDeposito;
        s.limiteDeposito = m_limiteDeposito;
        s.armaTelemetria = [log](vl::AuthServizi::Mittente) { log->append(QStringLiteral("telemetria+")); };
        s.disarmaTelemetria = [log] { log->append(QStringLiteral("telemetria-")); };
        return s;
    }

    static QCoro::Task<> segna(std::shared_ptr<QStringList> log, QString step)
    {
        log->append(step);
        co_return;
    }
    static QCoro::Task<bool> accettati(bool value) { co_return value; }

    // Opens an owner session through the door.
    void entraComeTitolare(const std::string& token = "tok-1")
    {
        quando("/auth/entra", {answer(200, Json{{"token", token}, {"studio_id", "studio-nord"}}.dump())});
        quando("/auth/me", {answer(200, R"({"email":"o@nord.it","account_type":"studio"})")});
        const vl::EsitoEntra esito = waitOrThrow(auth().entraDallaPorta(QStringLiteral("o@nord.it"), QStringLiteral("pw")));
        ASSERT_EQ(esito.tipo, vl::EsitoEntraTipo::dentro);
        ASSERT_TRUE(waitUntil([&] { return m_log->contains(QStringLiteral("ws+")); }));
        m_log->clear();
    }

    // Before the server: its thread reads them until it stops.
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<FakeAnswer>> m_answers;
    std::map<std::string, std::size_t> m_used;
    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<velplat::SecureStore> m_store = velplat::makeMemorySecureStore();
    std::shared_ptr<QStringList> m_log = std::make_shared<QStringList>();
    std::shared_ptr<bool> m_demoOn = std::make_shared<bool>(false);
    std::shared_ptr<bool> m_giroDalTuoStudio = std::make_shared<bool>(false);
    bool m_conProva = true;
    // Replaces the recording step that forgets the local store, with its time limit.
    std::function<QCoro::Task<>(velplat::ProviderContainer&)> m_dimenticaDeposito;
    std::chrono::milliseconds m_limiteDeposito{5000};
    bool m_terminiAccettati = false;
    FakeBackEnd m_server;
    std::shared_ptr<vl::ApiClient> m_client = [this] {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = m_server.origin();
        return std::make_shared<vl::ApiClient>(config);
    }();
    std::unique_ptr<velplat::ProviderContainer> m_container;

private:
    FakeAnswer rispondi(const SeenRequest& request)
    {
        std::lock_guard lock(m_mutex);
        const std::string path = request.path.rfind("/dash", 0) == 0 ? request.path.substr(5) : request.path;
        const auto found = m_answers.find(path);
        if (found == m_answers.end() || found->second.empty())
            return answer(200, "{}");
        std::size_t& used = m_used[path];
        const FakeAnswer chosen = found->second[std::min(used, found->second.size() - 1)];
        ++used;
        return chosen;
    }
};

} // namespace veltest
