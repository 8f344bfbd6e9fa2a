#include "vl_studio/core/affiliations/osservatore_affiliazioni.h"
#include "vl_studio/core/affiliations/affiliazioni_unite.h"

#include "tests/support/test_support.h"
#include "tests/vl_studio/core/affiliations/affiliazioni_fixture.h"

#include "vl_studio/core/realtime/realtime_providers.h"

#include <gtest/gtest.h>

#include <set>

namespace osservatore_affiliazioni_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace affiliazioni_fixture;

constexpr auto kNessunCambio = std::chrono::milliseconds(700);

vl::WsEvent evento(const char* tipo, Json dati = Json::object())
{
    dati["type"] = tipo;
    return vl::WsEvent{QString::fromUtf8(tipo), dati};
}

// A container with counted affiliation members, a studio (or artist) session and guest access.
class Banco {
public:
    explicit Banco(vl::AuthRole ruolo, bool accesso = true)
    {
        auto overrides = baseOverrides(sessioneStudio(ruolo), QStringLiteral("http://127.0.0.1:9"));
        overrides.push_back(m_conti.futuro("incoming", vl::affiliationsIncomingProvider, Json::object()));
        overrides.push_back(m_conti.futuro("outgoing", vl::affiliationsOutgoingProvider));
        overrides.push_back(m_conti.futuro("mergedChat", vl::mergedChatConversationsProvider));
        overrides.push_back(m_conti.futuro("relay", vl::affiliationRelayConversationsProvider));
        overrides.push_back(m_conti.futuro("shellMonth", vl::shellBookingsByMonthProvider(QStringLiteral("2025-03"))));
        overrides.push_back(m_conti.futuro("mergedPending", vl::mergedAffiliationPendingProvider));
        overrides.push_back(m_conti.futuro("affBookings", vl::affiliationBookingsProvider));
        overrides.push_back(m_conti.intero("toClose", vl::calendarCompletionCountProvider));
        overrides.push_back(vl::hasAffiliationGuestAccessProvider.overrideWithValue(accesso));
        container = std::make_unique<velplat::ProviderContainer>(std::move(overrides));
        // Listened members are rebuilt at once when thrown away.
        for (const auto* provider :
             {&vl::affiliationsIncomingProvider, &vl::affiliationsOutgoingProvider, &vl::mergedChatConversationsProvider,
              &vl::affiliationRelayConversationsProvider, &vl::shellBookingsByMonthProvider(QStringLiteral("2025-03")),
              &vl::mergedAffiliationPendingProvider, &vl::affiliationBookingsProvider})
            m_ascolti.push_back(container->listen(*provider, [](const auto*, const auto&) {}));
        m_ascolti.push_back(container->listen(vl::calendarCompletionCountProvider, [](const int*, const int&) {}));
    }

    void osserva(const velplat::ProviderListenable<std::shared_ptr<vl::OsservatoreAffiliazioni>>& watcher)
    {
        m_ascolti.push_back(container->listen(watcher, [](const auto*, const auto&) {}));
    }

    void emetti(vl::WsEvent evento) { container->read(vl::wsServiceProvider)->events().emetti(std::move(evento)); }

    std::map<std::string, int> istantanea() const { return m_conti.tutti(); }

    // The names whose build count grew since `prima`, once any has.
    std::set<std::string> cresciuti(const std::map<std::string, int>& prima,
                                    std::chrono::milliseconds attesa = std::chrono::seconds(5)) const
    {
        std::set<std::string> nomi;
        veltest::waitUntil(
            [&] {
                for (const auto& [nome, conto] : m_conti.tutti()) {
                    if (conto > prima.at(nome))
                        nomi.insert(nome);
                }
                return !nomi.empty();
            },
            attesa);
        return nomi;
    }

    Conteggi m_conti;
    std::unique_ptr<velplat::ProviderContainer> container;
    std::vector<velplat::ProviderSubscription> m_ascolti;
};

struct CasoEvento {
    const char* tipo;
    Json dati;
    bool portale; // the unified watcher, else the requests watcher
    std::set<std::string> gettati;
};

class AffiliazioniOsservatoriEventi : public testing::TestWithParam<CasoEvento> {};

TEST_P(AffiliazioniOsservatoriEventi, EachEventThrowsAwayItsMembersOnly)
{
    const CasoEvento& caso = GetParam();
    Banco banco(vl::AuthRole::admin);
    const auto prima = banco.istantanea();
    banco.osserva(caso.portale ? vl::unifiedPortalRealtimeWatcherProvider : vl::affiliationNotificationsWatcherProvider);
    if (!caso.portale) {
        // Opening the watcher throws the requests away once.
        EXPECT_EQ(banco.cresciuti(prima), (std::set<std::string>{"incoming", "outgoing"}));
    }
    const auto dopoApertura = banco.istantanea();
    banco.emetti(evento(caso.tipo, caso.dati));
    EXPECT_EQ(banco.cresciuti(dopoApertura), caso.gettati);
}

INSTANTIATE_TEST_SUITE_P(
    Tipi, AffiliazioniOsservatoriEventi,
    testing::Values(
        CasoEvento{"affiliation:invite", Json::object(), false, {"incoming"}},
        CasoEvento{"affiliation:request", Json::object(), false, {"outgoing"}},
        CasoEvento{"ws:aperto", Json::object(), false, {"incoming", "outgoing"}},
        CasoEvento{"chat:update", Json{{"kind", "relay_assigned"}}, true, {"mergedChat", "relay", "toClose"}},
        CasoEvento{"chat:message", Json::object(), true, {"mergedChat", "relay", "toClose"}},
        CasoEvento{"booking:update", Json::object(), true, {"shellMonth", "mergedPending", "affBookings", "toClose"}},
        CasoEvento{"ws:aperto", Json::object(), true,
                   {"mergedChat", "relay", "shellMonth", "mergedPending", "affBookings", "toClose"}}),
    [](const testing::TestParamInfo<CasoEvento>& info) {
        std::string nome = std::string(info.param.portale ? "portale_" : "richieste_") + info.param.tipo;
        for (char& c : nome) {
            if (c == ':')
                c = '_';
        }
        return nome;
    });

TEST(AffiliazioniOsservatori, AnArtistSessionHasNoWatcherAndNoBadge)
{
    Banco banco(vl::AuthRole::artist);
    banco.osserva(vl::affiliationNotificationsWatcherProvider);
    banco.osserva(vl::unifiedPortalRealtimeWatcherProvider);
    EXPECT_FALSE(banco.container->read(vl::affiliationNotificationsWatcherProvider));
    EXPECT_FALSE(banco.container->read(vl::unifiedPortalRealtimeWatcherProvider));
    EXPECT_EQ(banco.container->read(vl::pendingAffiliationsCountProvider), 0);
    const auto prima = banco.istantanea();
    banco.emetti(evento("ws:aperto"));
    banco.emetti(evento("affiliation:invite"));
    EXPECT_TRUE(banco.cresciuti(prima, kNessunCambio).empty());
}

TEST(AffiliazioniOsservatori, TheUnifiedWatcherNeedsGuestAccess)
{
    Banco banco(vl::AuthRole::admin, false);
    banco.osserva(vl::unifiedPortalRealtimeWatcherProvider);
    EXPECT_FALSE(banco.container->read(vl::unifiedPortalRealtimeWatcherProvider));
    const auto prima = banco.istantanea();
    banco.emetti(evento("booking:update"));
    EXPECT_TRUE(banco.cresciuti(prima, kNessunCambio).empty());
}

TEST(AffiliazioniOsservatori, OnlyTheRequestsWatcherPollsEverySixtySeconds)
{
    Banco banco(vl::AuthRole::admin);
    banco.osserva(vl::affiliationNotificationsWatcherProvider);
    banco.osserva(vl::unifiedPortalRealtimeWatcherProvider);
    EXPECT_EQ(banco.container->read(vl::affiliationNotificationsWatcherProvider)->intervalloSondaggio(),
              std::chrono::milliseconds(60000));
    EXPECT_FALSE(banco.container->read(vl::unifiedPortalRealtimeWatcherProvider)->intervalloSondaggio());
}

TEST(AffiliazioniOsservatori, ThePollThrowsBothRequestListsAway)
{
    Banco banco(vl::AuthRole::admin);
    vl::OsservatoreAffiliazioni::Opzioni opzioni;
    opzioni.sondaggio = std::chrono::milliseconds(50);
    opzioni.gruppiDelSondaggio = vl::richiesteRicevute | vl::richiesteInviate;
    opzioni.finestra = std::chrono::milliseconds(10);
    opzioni.ciclo = nullptr;
    vl::WsEventStream eventi;
    vl::OsservatoreAffiliazioni osservatore(*banco.container, eventi, &vl::gruppiRichiesteDellEvento,
                                            &vl::gettaRichiesteAffiliazione, opzioni);
    const auto prima = banco.istantanea();
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.m_conti["outgoing"] >= prima.at("outgoing") + 2; }));
    EXPECT_GE(banco.m_conti["incoming"], prima.at("incoming") + 2);
    EXPECT_EQ(banco.m_conti["mergedChat"], prima.at("mergedChat"));
    osservatore.ferma();
}

TEST(AffiliazioniOsservatori, BadgeCountsFromData)
{
    const struct {
        const char* incoming;
        int atteso;
    } ricevute[] = {
        {R"({"pending_count":3})", 3},       {R"({"pending_count":150})", 99}, {R"({"pending_count":2.9})", 2},
        {R"({"pending":[1,2,3,4]})", 4},     {R"({"pending_count":"7"})", 0},  {R"({"pending_count":-4})", 0},
        {R"({})", 0},
    };
    for (const auto& caso : ricevute)
        EXPECT_EQ(vl::pendingAffiliationsCountFromData(Json::parse(caso.incoming)), caso.atteso) << caso.incoming;
    EXPECT_EQ(vl::pendingAffiliationsCountFromData(std::nullopt), 0);

    const Json uscenti = Json::parse(R"([
        {"status":"pending","initiated_by":"guest"},{"status":"pending","initiated_by":"host"},
        {"status":"accepted","initiated_by":"guest"},{"status":"pending","initiated_by":"guest"},"x"])");
    EXPECT_EQ(vl::pendingHostGuestRequestsCount(uscenti), 2);
    EXPECT_EQ(vl::pendingHostGuestRequestsCount(std::nullopt), 0);
    Json molti = Json::array();
    for (int i = 0; i < 120; ++i)
        molti.push_back(Json{{"status", "pending"}, {"initiated_by", "guest"}});
    EXPECT_EQ(vl::pendingHostGuestRequestsCount(molti), 99);
}

TEST(AffiliazioniOsservatori, TheBadgeAddsIncomingAndGuestRequestsUpToNinetyNine)
{
    const struct {
        const char* incoming;
        int atteso;
    } casi[] = {{R"({"pending_count":3})", 5}, {R"({"pending_count":98})", 99}};
    for (const auto& caso : casi) {
        auto overrides = baseOverrides(sessioneStudio(), QStringLiteral("http://127.0.0.1:9"));
        overrides.push_back(vl::affiliationsIncomingProvider.overrideWithValue(Json::parse(caso.incoming)));
        overrides.push_back(vl::affiliationsOutgoingProvider.overrideWithValue(Json::parse(
            R"([{"status":"pending","initiated_by":"guest"},{"status":"pending","initiated_by":"guest"}])")));
        velplat::ProviderContainer container(std::move(overrides));
        auto ascolto = container.listen(vl::pendingAffiliationsCountProvider, [](const int*, const int&) {});
        EXPECT_EQ(container.read(vl::pendingAffiliationsCountProvider), caso.atteso) << caso.incoming;
        EXPECT_TRUE(container.read(vl::affiliationNotificationsWatcherProvider)) << "the badge keeps the watcher";
    }
}

} // namespace

} // namespace osservatore_affiliazioni_test
