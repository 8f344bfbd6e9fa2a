#include "overview_test_support.h"

#include "vl_studio/core/local_store/liste_salvate.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vl_studio/core/local_store/deposito_test_support.h"

#include <gtest/gtest.h>

namespace overview_instant_copy_test {

namespace {

using namespace overviewtest;

constexpr qint64 kOra = 1'700'000'000'000;
constexpr qint64 kGiornoMs = 86'400'000;
const QString kChi = QStringLiteral("admin|a@b.it");
const QString kStudio = QStringLiteral("s1");

QCoro::Task<std::shared_ptr<vl::DepositoLocale>> subito(std::shared_ptr<vl::DepositoLocale> store)
{
    co_return store;
}

class OverviewInstantCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_store = std::shared_ptr<vl::DepositoLocale>(m_deposito.aperto());
        vl::DepositoListe liste;
        liste.attendi = [store = m_store] { return subito(store); };
        liste.ora = [] { return kOra; };
        m_banco = std::make_unique<Banco>(1h, 1h, liste);
    }

    void salvaIeri(const char* nome, const Json& lista)
    {
        vl::ListeSalvate salvate(*m_store, [] { return kOra - kGiornoMs; });
        veltest::waitOrThrow(salvate.salva(kChi, QString::fromUtf8(nome), lista, kStudio));
    }
    std::optional<Json> salvata(const char* nome)
    {
        vl::ListeSalvate salvate(*m_store, [] { return kOra; });
        return veltest::waitOrThrow(salvate.leggi(kChi, QString::fromUtf8(nome), kStudio));
    }

    // Every value the provider shows, loading states left out.
    template<class P>
    std::shared_ptr<std::vector<Json>> mostrate(const P& provider, velplat::ProviderSubscription& sub)
    {
        auto viste = std::make_shared<std::vector<Json>>();
        sub = m_banco->container->listen(
            provider,
            [viste](const auto*, const velplat::AsyncValue<Json>& value) {
                if (!value.isLoading() && value.hasValue())
                    viste->push_back(value.value());
            },
            true);
        return viste;
    }

    veltest::BancoDeposito m_deposito;
    std::shared_ptr<vl::DepositoLocale> m_store;
    std::unique_ptr<Banco> m_banco;
};

TEST_F(OverviewInstantCopy, TheFiguresOpenFromTheDeviceThenFromTheServer)
{
    salvaIeri("panoramica_week", Json::array({{{"bookings_count", 1}}}));
    m_banco->backEnd->risposte.insert(QStringLiteral("/stats"), Json{{"stats", {{"bookings_count", 9}}}});

    velplat::ProviderSubscription sub;
    const auto viste = mostrate(vl::overview::overviewStatsProvider(QStringLiteral("week")), sub);
    ASSERT_TRUE(veltest::waitUntil([&] { return viste->size() == 2; }));
    EXPECT_EQ(*viste, (std::vector<Json>{{{"bookings_count", 1}}, {{"bookings_count", 9}}}));
    EXPECT_EQ(m_banco->backEnd->quante(QStringLiteral("/stats?")), 1);
    EXPECT_TRUE(veltest::waitUntil([&] { return salvata("panoramica_week") == Json::array({{{"bookings_count", 9}}}); }))
        << "the server's figures are kept for the next start";
}

TEST_F(OverviewInstantCopy, TheEventsOpenFromTheDeviceEvenWhenEmpty)
{
    salvaIeri("panoramica_eventi", Json::array());
    m_banco->backEnd->risposte.insert(QStringLiteral("/events"), Json{{"events", {{{"id", "e1"}}}}});

    velplat::ProviderSubscription sub;
    const auto viste = mostrate(vl::overview::overviewRecentEventsProvider, sub);
    ASSERT_TRUE(veltest::waitUntil([&] { return viste->size() == 2; }));
    EXPECT_EQ(*viste, (std::vector<Json>{Json::array(), Json::array({{{"id", "e1"}}})}));
}

TEST_F(OverviewInstantCopy, AFailedReadKeepsNoCopy)
{
    velplat::ProviderSubscription sub;
    bool fallita = false;
    sub = m_banco->container->listen(
        vl::overview::overviewStatsProvider(QStringLiteral("month")),
        [&](const auto*, const velplat::AsyncValue<Json>& value) { fallita = fallita || value.hasError(); }, true);
    ASSERT_TRUE(veltest::waitUntil([&] { return fallita; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(salvata("panoramica_month").has_value());
}

} // namespace

} // namespace overview_instant_copy_test
