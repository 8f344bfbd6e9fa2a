#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/affiliations/affiliazioni_fixture.h"

#include "vl_studio/core/api/api_errors.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"

#include <gtest/gtest.h>

#include <mutex>

namespace affiliazioni_ospitanti_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace affiliazioni_fixture;

class AffiliazioniOspitantiTest : public testing::Test {
protected:
    void avvia(vl::AuthState stato, vl::AffiliazioniServizi servizi = {}, bool senzaAccesso = false)
    {
        auto overrides = baseOverrides(stato, server.origin());
        if (senzaAccesso)
            overrides.push_back(vl::hasAffiliationGuestAccessProvider.overrideWithValue(false));
        overrides.push_back(vl::affiliazioniServiziProvider.overrideWithValue(
            std::make_shared<const vl::AffiliazioniServizi>(std::move(servizi))));
        container = std::make_unique<velplat::ProviderContainer>(std::move(overrides));
    }

    Json leggi(const velplat::FutureProvider<Json>& provider)
    {
        return veltest::waitOrThrow(container->readFuture(provider));
    }

    void risponde(const std::string& path, int status, std::string body)
    {
        std::lock_guard lock(m_mutex);
        m_risposte[path] = {status, std::move(body)};
    }

    std::map<std::string, std::pair<int, std::string>> m_risposte;
    std::mutex m_mutex;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& request, int) {
        std::lock_guard lock(m_mutex);
        const auto it = m_risposte.find(request.path);
        if (it == m_risposte.end())
            return veltest::answer(404, R"({"error":"not_found"})");
        return veltest::answer(it->second.first, it->second.second);
    }};
    std::unique_ptr<velplat::ProviderContainer> container;
};

TEST_F(AffiliazioniOspitantiTest, ACalendarKeyAsksTheHostCalendarWithOrWithoutMonth)
{
    risponde("/dash/affiliations/host/h1/calendar", 200, R"({"bookings":[{"id":1}]})");
    avvia(sessioneStudio());
    EXPECT_EQ(leggi(vl::affiliationCalendarForHostProvider(vl::affiliationHostCalendarKey("h1", "2025-03"))).size(), 1u);
    EXPECT_EQ(leggi(vl::affiliationCalendarForHostProvider(QStringLiteral("h1"))).size(), 1u);
    const auto viste = server.seen();
    ASSERT_EQ(viste.size(), 2u);
    EXPECT_EQ(viste[0].path, "/dash/affiliations/host/h1/calendar");
    EXPECT_EQ(viste[0].query, "month=2025-03");
    EXPECT_EQ(viste[1].query, "");
}

TEST_F(AffiliazioniOspitantiTest, GuardedMembersRefuseWithoutAReadySessionOrToken)
{
    for (const vl::AuthState& stato : {vl::AuthState::signedOut(), [] {
             vl::AuthState caricando = sessioneStudio();
             caricando.isLoading = true;
             return caricando;
         }()}) {
        avvia(stato);
        try {
            leggi(vl::affiliationHostMeProvider(QStringLiteral("h1")));
            ADD_FAILURE() << "expected a refusal";
        } catch (const vl::AffiliationApiException& errore) {
            EXPECT_EQ(errore.code(), QStringLiteral("not_authenticated"));
            EXPECT_FALSE(errore.statusCode());
        }
    }
    avvia(sessioneStudio());
    container->read(vl::apiClientProvider)->setSession({}, {}, {});
    try {
        leggi(vl::rarevedMapDirectoryProvider);
        ADD_FAILURE() << "expected a refusal";
    } catch (const vl::AffiliationApiException& errore) {
        EXPECT_TRUE(errore.isUnauthorized());
        EXPECT_EQ(errore.statusCode(), 401);
    }
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(AffiliazioniOspitantiTest, ABlockingHostIsRememberedAndTheShowcaseStillFails)
{
    risponde("/dash/affiliations/host/h1/showcase", 403, R"({"error":"host_studio_bloccato"})");
    risponde("/dash/affiliations/host/h2/showcase", 404, R"({"error":"affiliation_not_found"})");
    QStringList bloccati;
    vl::AffiliazioniServizi servizi;
    servizi.imparaBlocco = [&bloccati](const QString& host) { bloccati << host; };
    avvia(sessioneStudio(), servizi);
    for (const char* host : {"h1", "h2"}) {
        try {
            leggi(vl::affiliationHostShowcaseProvider(QString::fromUtf8(host)));
            ADD_FAILURE() << host;
        } catch (const vl::AffiliationApiException& errore) {
            EXPECT_EQ(errore.statusCode(), QString::fromUtf8(host) == "h1" ? 403 : 404);
        }
    }
    EXPECT_EQ(bloccati, QStringList{QStringLiteral("h1")});
}

TEST_F(AffiliazioniOspitantiTest, EarningsOfAHostWithoutHostsAreZero)
{
    risponde("/dash/affiliations/earnings", 200, R"({"hosts":[]})");
    vl::AffiliazioniServizi servizi;
    servizi.parametriPeriodo = [](const QString& periodo) { return vl::ApiQuery{{QStringLiteral("period"), periodo}}; };
    avvia(sessioneStudio(), servizi, true);
    const Json guadagni = leggi(vl::affiliationEarningsForHostProvider({QStringLiteral("h1"), QStringLiteral("month")}));
    EXPECT_EQ(guadagni, Json::parse(R"({"total_gross":0,"total_artist":0,"total_studio":0,"entries":[]})"));
    EXPECT_EQ(server.seen().at(0).query, "host_studio_id=h1&period=month");

    // Without guest access the all-hosts earnings are zero and nothing is asked.
    const Json tutti = leggi(vl::affiliationEarningsAllHostsProvider(QStringLiteral("month")));
    EXPECT_EQ(tutti, Json::parse(R"({"hosts":[],"total_artist":0,"total_gross":0,"total_studio":0})"));
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST_F(AffiliazioniOspitantiTest, ListsUnwrapTheirKeyAndFailOnAnotherKind)
{
    const struct {
        const char* body;
        std::optional<std::size_t> righe; // none: the member fails
    } casi[] = {
        {R"({"clients":[{"id":1},{"id":2}]})", 2},
        {R"({"other":[1]})", 0},
        {R"({"clients":{"id":1}})", std::nullopt},
        {R"([{"id":1}])", std::nullopt},
    };
    for (const auto& caso : casi) {
        risponde("/dash/affiliations/host/h1/pending", 200, caso.body);
        avvia(sessioneStudio());
        try {
            const Json righe = leggi(vl::affiliationPendingForHostProvider(QStringLiteral("h1")));
            ASSERT_TRUE(caso.righe) << caso.body;
            EXPECT_EQ(righe.size(), *caso.righe) << caso.body;
        } catch (const vl::ApiTypeError&) {
            EXPECT_FALSE(caso.righe) << caso.body;
        }
    }
}

TEST_F(AffiliazioniOspitantiTest, RelayedConversationsAreLearntHandedToTheIntakeAndFilteredPerHost)
{
    const std::string ref = "cli_abcd_abcdefghijklmnopqrstuvwxyzab";
    risponde("/dash/affiliations/relay-conversations", 200,
             R"({"conversations":[{"wa_user_id":"391","client_ref":")" + ref
                 + R"(","host_studio_id":"h1","relay_conv_ref":"r1","t":1},{"wa_user_id":"392","host_studio_id":"h2","t":2},{"wa_user_id":"393","host_studio_id":"h1","t":3}]})");
    Json intake;
    QString studioComposto;
    vl::AffiliazioniServizi servizi;
    servizi.aggiornaOspitanti = [&intake](const Json& righe) { intake = righe; };
    servizi.componiElenco = [&studioComposto](Json righe, QString studio) -> QCoro::Task<Json> {
        studioComposto = studio;
        return velplat::detail::readyTask<Json>(std::move(righe));
    };
    servizi.ordinaPerRecenza = [](Json& righe) {
        std::sort(righe.begin(), righe.end(), [](const Json& a, const Json& b) { return a["t"] > b["t"]; });
    };
    avvia(sessioneStudio(), servizi);
    const Json tutte = leggi(vl::affiliationRelayConversationsProvider);
    EXPECT_EQ(tutte.size(), 3u);
    EXPECT_EQ(intake.size(), 3u);
    EXPECT_EQ(studioComposto, "studio-nord");
    EXPECT_EQ(vl::IndirizzoCliente::segmento(QStringLiteral("391"), QStringLiteral("h1")), QString::fromStdString(ref));

    const Json h1 = leggi(vl::affiliationRelayConversationsForHostProvider(QStringLiteral("h1")));
    ASSERT_EQ(h1.size(), 2u);
    EXPECT_EQ(h1[0]["wa_user_id"], "393") << "newest first";
    EXPECT_EQ(h1[1]["wa_user_id"], "391");
    EXPECT_EQ(server.seen().size(), 1u) << "the per-host list reuses the relayed list";
}

} // namespace

} // namespace affiliazioni_ospitanti_test
