// The lists shown at once with the providers the start-up installs: the real local store (on a
// temporary folder, its key in an in-memory secure store that outlives each "run" like the
// system's does) and the real conversation list against a fake back end.
#include "vl_studio/core/lists/deposito_liste_dal_dispositivo.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/envelopes_provider/media_providers.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/local_store/liste_salvate.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vl_studio/core/dash_data/dash_back_end.h"
#include "tests/vl_studio/core/local_store/deposito_test_support.h"

#include <QFuture>
#include <QPromise>

#include <gtest/gtest.h>
#include <qcoro/qcorofuture.h>

namespace deposito_liste_dal_dispositivo_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

const QString kChi = QStringLiteral("admin|ada@example.com");
const QString kStudio = QStringLiteral("studio-nord");
const QString kNome = QStringLiteral("conversazioni");

Json conversazioni(const char* nome)
{
    return Json::array({Json{{"wa_user_id", "39100"}, {"name", nome}}});
}

// The device's secure store as the providers see it: in memory, or one whose calls never answer
// until the test lets them go (a Secret Service that does not respond); counts the reads.
class ScrignoDiProva final : public velplat::SecureStore {
public:
    explicit ScrignoDiProva(velplat::SecureStore& dentro, bool bloccato = false)
        : m_dentro(dentro)
    {
        if (bloccato) {
            m_cancello = std::make_shared<QPromise<void>>();
            m_cancello->start();
        }
    }
    ~ScrignoDiProva() override { lascia(); }

    void lascia()
    {
        if (m_cancello && !m_cancello->future().isFinished())
            m_cancello->finish();
    }
    int letture() const { return m_letture; }
    int inAttesa() const { return m_inAttesa; }

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        ++m_letture;
        co_await attendi();
        co_return co_await m_dentro.read(std::move(key));
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        co_await attendi();
        co_await m_dentro.write(std::move(key), std::move(value));
    }
    QCoro::Task<> remove(QString key) override { return m_dentro.remove(std::move(key)); }
    QCoro::Task<bool> containsKey(QString key) override { return m_dentro.containsKey(std::move(key)); }
    QCoro::Task<std::map<QString, QString>> readAll() override { return m_dentro.readAll(); }
    QCoro::Task<> removeAll() override { return m_dentro.removeAll(); }

private:
    QCoro::Task<> attendi()
    {
        if (!m_cancello)
            co_return;
        QFuture<void> via = m_cancello->future();
        ++m_inAttesa;
        co_await via;
        --m_inAttesa;
        throw velplat::SecureStoreError("secure store read \"chiave\" failed: no answer");
    }

    velplat::SecureStore& m_dentro;
    std::shared_ptr<QPromise<void>> m_cancello;
    int m_letture = 0;
    int m_inAttesa = 0;
};

class ListeDalDispositivo : public ::testing::Test {
protected:
    void TearDown() override
    {
        m_ascolto = {};
        m_container.reset();
        // The calls held by a store that never answered end here, not in a later test.
        if (m_scrigno) {
            m_scrigno->lascia();
            EXPECT_TRUE(veltest::waitUntil([&] { return m_scrigno->inAttesa() == 0; }));
        }
    }

    // One run of the application: a new scope over the same folder and secure store.
    void avvia(bool scrignoBloccato = false, bool prova = false)
    {
        m_ascolto = {};
        m_container.reset();
        m_scrigno = std::make_shared<ScrignoDiProva>(*m_banco.scrigno, scrignoBloccato);
        auto servizi = std::make_shared<vl::AuthServizi>(vl::AuthServizi::predefiniti());
        servizi->prova.attiva = [prova] { return prova; };
        const vl::AuthState sessione = dash_back_end::sessioneStudio(kStudio);
        m_container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::apiClientProvider.overrideWithValue(m_back.client()),
            vl::authProvider.overrideWith([sessione] { return std::make_unique<dash_back_end::SessioneFissa>(sessione); }),
            vl::authServiziProvider.overrideWithValue(std::shared_ptr<const vl::AuthServizi>(servizi)),
            vl::mediaFileSystemProvider.overrideWithValue(m_banco.fs),
            vl::scrignoDispositivoProvider.overrideWithValue(std::shared_ptr<velplat::SecureStore>(m_scrigno)),
            vl::depositoListeDalDispositivo(),
        });
    }

    // A screen watching the conversation list: every list it shows, with the number of requests
    // the back end had received by then.
    void guarda()
    {
        m_mostrate.clear();
        m_ascolto = m_container->listen(
            vl::chatConversationsProvider,
            [this](const velplat::AsyncValue<Json>*, const velplat::AsyncValue<Json>& ora) {
                if (!ora.isLoading() && ora.hasValue())
                    m_mostrate.emplace_back(ora.value(), richieste());
            },
            true);
    }

    Json lista() { return veltest::waitOrThrow(m_container->readFuture(vl::chatConversationsProvider)); }

    // The copy the device keeps for the viewer, read through a store of its own.
    std::optional<Json> salvata()
    {
        if (!m_lettore)
            m_lettore = m_banco.aperto();
        vl::ListeSalvate liste(*m_lettore);
        return veltest::waitOrThrow(liste.leggi(kChi, kNome, kStudio));
    }

    int richieste() const { return m_back.richiesteA("/chat/conversations"); }

    dash_back_end::DashBackEnd m_back;
    veltest::BancoDeposito m_banco;
    std::unique_ptr<vl::DepositoLocale> m_lettore;
    std::shared_ptr<ScrignoDiProva> m_scrigno;
    std::unique_ptr<velplat::ProviderContainer> m_container;
    velplat::ProviderSubscription m_ascolto;
    std::vector<std::pair<Json, int>> m_mostrate;
};

TEST_F(ListeDalDispositivo, TheListOfTheLastRunIsShownFirstThenTheServersAnswerReplacesIt)
{
    m_back.rispondi("/chat/conversations", R"({"conversations":[{"wa_user_id":"39100","name":"Ieri"}]})");
    avvia();
    guarda();
    ASSERT_TRUE(veltest::waitUntil([&] { return m_mostrate.size() == 1; }));
    EXPECT_EQ(m_mostrate[0].first, conversazioni("Ieri"));
    ASSERT_TRUE(veltest::waitUntil([&] { return salvata() == conversazioni("Ieri"); }));

    m_back.rispondi("/chat/conversations", R"({"conversations":[{"wa_user_id":"39100","name":"Oggi"}]})");
    avvia();
    guarda();
    // First the copy kept on the device, shown before any request of this run; then the
    // provider reads the back end again and its answer replaces the copy on screen and on disk.
    ASSERT_TRUE(veltest::waitUntil([&] { return m_mostrate.size() == 2; }));
    EXPECT_EQ(m_mostrate[0], std::make_pair(conversazioni("Ieri"), 1));
    EXPECT_EQ(m_mostrate[1], std::make_pair(conversazioni("Oggi"), 2));
    ASSERT_TRUE(veltest::waitUntil([&] { return salvata() == conversazioni("Oggi"); }));
    // Offered once per run: the next reading goes to the back end.
    m_container->invalidate(vl::chatConversationsProvider);
    ASSERT_TRUE(veltest::waitUntil([&] { return m_mostrate.size() == 3; }));
    EXPECT_EQ(m_mostrate[2], std::make_pair(conversazioni("Oggi"), 3));
}

TEST_F(ListeDalDispositivo, AStoreThatNeverOpensGivesTheServersListAndKeepsNothing)
{
    m_back.rispondi("/chat/conversations", R"({"conversations":[{"wa_user_id":"39100","name":"Dal server"}]})");
    avvia(/*scrignoBloccato=*/true);
    EXPECT_EQ(lista(), conversazioni("Dal server"));
    EXPECT_EQ(richieste(), 1);
    EXPECT_GE(m_scrigno->letture(), 1) << "the store's opening was asked for";
    // The opening still hangs: it is shared, and the next reading does not wait for it again
    // longer than its bound either.
    m_container->invalidate(vl::chatConversationsProvider);
    EXPECT_EQ(lista(), conversazioni("Dal server"));
    EXPECT_EQ(richieste(), 2);
    EXPECT_EQ(salvata(), std::nullopt);
}

TEST_F(ListeDalDispositivo, TheDemoNeitherReadsNorWritesTheDeviceCopies)
{
    {
        const std::unique_ptr<vl::DepositoLocale> prima = m_banco.aperto();
        vl::ListeSalvate liste(*prima);
        veltest::waitOrThrow(liste.salva(kChi, kNome, conversazioni("Vera"), kStudio));
    }
    m_back.rispondi("/chat/conversations", R"({"conversations":[{"wa_user_id":"39100","name":"Finta"}]})");
    avvia(/*scrignoBloccato=*/false, /*prova=*/true);
    EXPECT_EQ(lista(), conversazioni("Finta"));
    // The store was never opened for the demo's lists: its key was never read.
    EXPECT_EQ(m_scrigno->letture(), 0);
    EXPECT_EQ(salvata(), conversazioni("Vera"));
}

} // namespace

} // namespace deposito_liste_dal_dispositivo_test
