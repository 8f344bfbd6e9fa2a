// The affiliation providers with the services the application gives them: the finance period
// of the earnings, the recency order of relayed conversations, and the host studios' envelopes
// followed for the relayed rows.
#include "vl_studio/app/servizi_affiliazioni.h"

#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"
#include "vl_studio/core/envelopes/buste_ospitanti.h"
#include "vl_studio/core/envelopes/sessione_buste.h"
#include "vl_studio/core/envelopes_provider/buste_providers.h"
#include "vl_studio/core/dash_data/finance_period_range.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vl_studio/core/affiliations/affiliazioni_fixture.h"
#include "tests/support/banco_relay.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace servizi_affiliazioni_test {

namespace {

using Json = nlohmann::ordered_json;

bool finisceCon(const std::string& testo, const std::string& coda)
{
    return testo.size() >= coda.size() && testo.compare(testo.size() - coda.size(), coda.size(), coda) == 0;
}

class ServiziAffiliazioniTest : public testing::Test {
protected:
    void SetUp() override { vl::DevicePreferences::setInstance(m_prefs.get()); }
    void TearDown() override
    {
        m_container.reset();
        if (m_ospitanti)
            m_ospitanti->chiudi();
        m_ospitanti.reset();
        m_sessione.reset();
        vl::DevicePreferences::setInstance(nullptr);
    }

    void avvia()
    {
        auto overrides = affiliazioni_fixture::baseOverrides(affiliazioni_fixture::sessioneStudio(), m_server.origin());
        overrides.push_back(vl::affiliazioniServiziOverride());
        m_sessione = std::make_shared<vl::SessioneBuste>(affiliazioni_fixture::clientVerso(m_server.origin()), m_scrigno);
        m_ospitanti = std::make_shared<vl::BusteOspitanti>(
            [](QString) -> QCoro::Task<bool> { co_return true; }, vl::BusteOspitanti::Iscrizione{},
            vl::BusteOspitanti::Ripesca{}, m_sessione, QStringLiteral("studio-nord"), vl::BusteOspitanti::Segnale{});
        overrides.push_back(vl::busteOspitantiProvider.overrideWithValue(m_ospitanti));
        m_container = std::make_unique<velplat::ProviderContainer>(std::move(overrides));
    }

    template<class P>
    Json leggi(const P& provider)
    {
        return veltest::waitOrThrow(m_container->readFuture(provider));
    }

    std::vector<veltest::SeenRequest> richieste(const std::string& coda) const
    {
        std::vector<veltest::SeenRequest> trovate;
        for (const veltest::SeenRequest& r : m_server.seen())
            if (finisceCon(r.path, coda))
                trovate.push_back(r);
        return trovate;
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    veltest::FakeBackEnd m_server{[](const veltest::SeenRequest& r, int) {
        if (finisceCon(r.path, "/affiliations/earnings"))
            return veltest::answer(200, R"({"hosts":[{"host_studio_id":"h1","total_gross":120}]})");
        if (finisceCon(r.path, "/affiliations/relay-conversations"))
            return veltest::answer(200, R"({"conversations":[
                {"wa_user_id":"a","host_studio_id":"h1","relay_conv_ref":"c1","last_ts":"2024-03-05 10:00"},
                {"wa_user_id":"z","host_studio_id":"h1","relay_conv_ref":"c3"},
                {"wa_user_id":"b","host_studio_id":"h1","relay_conv_ref":"c2","last_ts":"2024-03-06T09:00:00Z"},
                {"wa_user_id":"c","host_studio_id":"h2","last_ts":"2024-03-07 10:00"}]})");
        if (finisceCon(r.path, "/relay/keys/wraps"))
            return veltest::answer(200, R"({"wraps":[],"epoca_corrente":4})");
        if (finisceCon(r.path, "/relay/envelopes") && r.method == "GET")
            return veltest::answer(200, R"({"buste":[]})");
        return veltest::answer(404, R"({"error":"rotta"})");
    }};
    veltest::ScrignoDiProva m_scrigno;
    std::shared_ptr<vl::SessioneBuste> m_sessione;
    std::shared_ptr<vl::BusteOspitanti> m_ospitanti;
    std::unique_ptr<velplat::ProviderContainer> m_container;
};

TEST_F(ServiziAffiliazioniTest, EarningsOfAHostAskWithTheFinancePeriodsDates)
{
    avvia();
    const Json guadagni = leggi(vl::affiliationEarningsForHostProvider({QStringLiteral("h1"), QStringLiteral("month")}));
    EXPECT_EQ(guadagni.value("total_gross", 0), 120);
    const auto viste = richieste("/affiliations/earnings");
    ASSERT_EQ(viste.size(), 1u);
    const vl::FinancePeriodRange mese = vl::financePeriodRange(QStringLiteral("month"));
    const QUrlQuery query(QString::fromStdString(viste.front().query));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("host_studio_id")), QStringLiteral("h1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("period")), QStringLiteral("month"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("from_date")), *mese.fromDate);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("to_date")), *mese.toDate);
    EXPECT_TRUE(mese.fromDate->endsWith(QStringLiteral("-01")));
}

TEST_F(ServiziAffiliazioniTest, RelayedConversationsOfAHostComeNewestFirstAndItsEnvelopesAreFollowed)
{
    avvia();
    const Json righe = leggi(vl::affiliationRelayConversationsForHostProvider(QStringLiteral("h1")));
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0]["wa_user_id"], "b");
    EXPECT_EQ(righe[1]["wa_user_id"], "a");
    EXPECT_EQ(righe[2]["wa_user_id"], "z") << "a row without time goes last";

    // Only hosts whose rows carry a relayed conversation reference are followed.
    EXPECT_EQ(m_ospitanti->seguiti(), QSet<QString>{QStringLiteral("h1")});
    veltest::waitOrThrow(m_ospitanti->giro(QStringLiteral("h1")));
    const auto ritiri = richieste("/relay/envelopes");
    ASSERT_FALSE(ritiri.empty());
    EXPECT_EQ(QUrlQuery(QString::fromStdString(ritiri.front().query)).queryItemValue(QStringLiteral("studio_ospitante")),
              QStringLiteral("h1"));
}

} // namespace

} // namespace servizi_affiliazioni_test
