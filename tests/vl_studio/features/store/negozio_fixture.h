#pragma once
// The shop's back end as a fake server on 127.0.0.1 answering by method and path, an
// ApiClient pointed at it, in-memory preferences and secure store, and a container in which
// the shop session is created on first use.

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/secure_token_storage.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/features/store/sessione_negozio.h"
#include "vl_studio/features/store/rifiuto_negozio.h"

#include "platform/prefs/preferences.h"
#include "platform/securestore/secure_store.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_subscription.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

namespace veltest {

// The real slot (the secure store through SecureTokenStorage), noting each write and removal.
class ScrignoAnnotato final : public vl::store::ScrignoNegozio {
public:
    explicit ScrignoAnnotato(std::shared_ptr<QStringList> diario)
        : m_diario(std::move(diario))
    {
    }
    QCoro::Task<std::optional<QString>> leggi() override { return m_vero.leggi(); }
    QCoro::Task<> scrivi(QString gettone) override
    {
        m_diario->append(QStringLiteral("scrivi"));
        return m_vero.scrivi(std::move(gettone));
    }
    QCoro::Task<> togli() override
    {
        m_diario->append(QStringLiteral("togli"));
        return m_vero.togli();
    }

private:
    std::shared_ptr<QStringList> m_diario;
    vl::store::ScrignoNegozioSicuro m_vero;
};

class NegozioTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    NegozioTest()
        : m_server([this](const SeenRequest& request, int) { return rispondi(request); })
    {
    }

    void SetUp() override
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        vl::SecureTokenStorage::setStore(m_store.get());
    }

    void TearDown() override
    {
        rilascia();
        m_ascolto.reset();
        m_container.reset();
        vl::ModalitaProva::spegni();
        vl::SecureTokenStorage::setStore(nullptr);
        vl::DevicePreferences::setInstance(nullptr);
    }

    // Answers for "METHOD /path" ("GET /dash/negozio/io"), used in turn; the last one repeats.
    // A path without answers gets 200 {"ok":true}.
    void quando(const std::string& richiesta, std::vector<FakeAnswer> risposte)
    {
        std::lock_guard lock(m_mutex);
        m_risposte[richiesta] = std::move(risposte);
        m_usate[richiesta] = 0;
    }

    // Holds the answers to "METHOD /path" until rilascia(); risposteDate counts those sent.
    void trattieni(const std::string& richiesta)
    {
        std::lock_guard lock(m_mutex);
        m_trattenute = richiesta;
    }
    void rilascia()
    {
        {
            std::lock_guard lock(m_mutex);
            m_trattenute.clear();
        }
        m_sveglia.notify_all();
    }
    int risposteDate() const
    {
        std::lock_guard lock(m_mutex);
        return m_date;
    }

    std::vector<SeenRequest> richieste() const { return m_server.seen(); }

    // The session of the container, created (and its opening started) on first use. The diary
    // notes the slot's writes and removals and each new state ("dentro", "fuori").
    vl::store::SessioneNegozio& sessione()
    {
        if (!m_container) {
            m_container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
                vl::apiClientProvider.overrideWithValue(m_client),
                vl::store::scrignoNegozioProvider.overrideWithValue(std::make_shared<ScrignoAnnotato>(m_diario))});
            m_ascolto = std::make_unique<velplat::ProviderSubscription>(m_container->listen(
                vl::store::sessioneNegozioProvider, [diario = m_diario](const vl::store::StatoNegozio*, const vl::store::StatoNegozio& s) {
                    diario->append(s.entrato() ? QStringLiteral("dentro") : QStringLiteral("fuori"));
                }));
        }
        return m_container->readNotifier(vl::store::sessioneNegozioProvider);
    }

    // A new container, an empty secure store and the fake back end, for the next case of a table.
    void daCapo()
    {
        m_ascolto.reset();
        m_container.reset();
        m_client = clientDelServer();
        m_store = velplat::makeMemorySecureStore();
        vl::SecureTokenStorage::setStore(m_store.get());
        m_diario->clear();
    }

    // The back end cannot be reached: the shop clients made from now on connect to a closed port.
    void irraggiungibile()
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = QStringLiteral("http://127.0.0.1:1");
        m_client = std::make_shared<vl::ApiClient>(config);
    }
    vl::store::StatoNegozio stato()
    {
        sessione();
        return m_container->read(vl::store::sessioneNegozioProvider);
    }
    // Creates the session and waits for its opening to end.
    vl::store::StatoNegozio aperta()
    {
        sessione();
        EXPECT_TRUE(waitUntil([this] { return stato().pronto; }));
        return stato();
    }

    std::optional<QString> gettoneSalvato()
    {
        return waitOrThrow(m_store->read(QStringLiteral("vel_negozio_gettone")));
    }
    void salvaGettone(const QString& gettone)
    {
        waitOrThrow(m_store->write(QStringLiteral("vel_negozio_gettone"), gettone));
    }

    // Signs in through the main login's hand-over, then forgets the requests so far.
    void entrato(const std::string& gettone = "g-1", const std::string& nome = "Inchiostri Rossi")
    {
        aperta();
        waitOrThrow(sessione().entraConRisposta(Json{{"gettone", gettone}, {"negozio", {{"nome", nome}}}}));
        ASSERT_TRUE(stato().entrato());
    }

    // The refusal `task` ends with; fails the test when it ends otherwise.
    template<typename T>
    std::optional<vl::store::RifiutoNegozio> rifiutoDi(QCoro::Task<T> task)
    {
        try {
            waitOrThrow(std::move(task));
        } catch (const vl::store::RifiutoNegozio& rifiuto) {
            return rifiuto;
        } catch (const std::exception& other) {
            ADD_FAILURE() << "not a refusal: " << other.what();
            return std::nullopt;
        }
        ADD_FAILURE() << "no refusal";
        return std::nullopt;
    }

    // Before the server: its threads read them until it stops.
    mutable std::mutex m_mutex;
    std::condition_variable m_sveglia;
    std::map<std::string, std::vector<FakeAnswer>> m_risposte;
    std::map<std::string, std::size_t> m_usate;
    std::string m_trattenute;
    int m_date = 0;
    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<velplat::SecureStore> m_store = velplat::makeMemorySecureStore();
    FakeBackEnd m_server;
    // The base address is what the shop clients take from ApiClient.
    QString m_base = m_server.origin();
    std::shared_ptr<vl::ApiClient> m_client = clientDelServer();
    std::unique_ptr<velplat::ProviderContainer> m_container;
    std::unique_ptr<velplat::ProviderSubscription> m_ascolto;
    std::shared_ptr<QStringList> m_diario = std::make_shared<QStringList>();

private:
    std::shared_ptr<vl::ApiClient> clientDelServer() const
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = m_base;
        return std::make_shared<vl::ApiClient>(config);
    }

    FakeAnswer rispondi(const SeenRequest& request)
    {
        const std::string chiave = request.method + " " + request.path;
        std::unique_lock lock(m_mutex);
        m_sveglia.wait(lock, [&] { return m_trattenute != chiave; });
        ++m_date;
        const auto trovate = m_risposte.find(chiave);
        if (trovate == m_risposte.end() || trovate->second.empty())
            return answer(200, R"({"ok":true})");
        std::size_t& usate = m_usate[chiave];
        const FakeAnswer scelta = trovate->second[std::min(usate, trovate->second.size() - 1)];
        ++usate;
        return scelta;
    }
};

} // namespace veltest
