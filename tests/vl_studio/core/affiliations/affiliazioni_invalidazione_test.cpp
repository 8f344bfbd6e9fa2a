#include "vl_studio/core/affiliations/affiliazioni_invalidazione.h"
#include "vl_studio/core/affiliations/affiliazioni_unite.h"

#include "tests/vl_studio/core/affiliations/affiliazioni_fixture.h"

#include "vl_studio/core/dash_data/dash_data_providers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace affiliazioni_invalidazione_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace affiliazioni_fixture;

struct Membro {
    std::string nome;
    const velplat::FutureProvider<Json>* provider;
};

std::vector<Membro> membri()
{
    const QString h1 = QStringLiteral("h1");
    return {
        {"incoming", &vl::affiliationsIncomingProvider},
        {"outgoing", &vl::affiliationsOutgoingProvider},
        {"relay", &vl::affiliationRelayConversationsProvider},
        {"affBookings", &vl::affiliationBookingsProvider},
        {"earningsAll", &vl::affiliationEarningsAllHostsProvider(QStringLiteral("month"))},
        {"me(h1)", &vl::affiliationHostMeProvider(h1)},
        {"me(h2)", &vl::affiliationHostMeProvider(QStringLiteral("h2"))},
        {"showcase(h1)", &vl::affiliationHostShowcaseProvider(h1)},
        {"map", &vl::rarevedMapDirectoryProvider},
        {"pending(h1)", &vl::affiliationPendingForHostProvider(h1)},
        {"pending(h2)", &vl::affiliationPendingForHostProvider(QStringLiteral("h2"))},
        {"bookings(h1)", &vl::affiliationBookingsForHostProvider(h1)},
        {"earnings(h2)", &vl::affiliationEarningsForHostProvider({QStringLiteral("h2"), QStringLiteral("year")})},
        {"inventory(h1)", &vl::affiliationInventoryForHostProvider(h1)},
        {"categories(h1)", &vl::affiliationInventoryCategoriesForHostProvider(h1)},
        {"calendar(h1|03)", &vl::affiliationCalendarForHostProvider(QStringLiteral("h1|2025-03"))},
        {"calendar(h1|02)", &vl::affiliationCalendarForHostProvider(QStringLiteral("h1|2025-02"))},
        {"relay(h1)", &vl::affiliationRelayConversationsForHostProvider(h1)},
        {"mergedChat", &vl::mergedChatConversationsProvider},
        {"mergedBookings", &vl::mergedBookingsProvider},
        {"shellMonth", &vl::shellBookingsByMonthProvider(QStringLiteral("2025-03"))},
        {"mergedPending", &vl::mergedAffiliationPendingProvider},
        {"mergedSessions", &vl::mergedAffiliationConsentSessionsProvider},
        {"mergedForms", &vl::mergedAffiliationConsentFormsProvider},
        {"bookings", &vl::bookingsProvider},
        {"bookingsByMonth", &vl::bookingsByMonthProvider(QStringLiteral("2025-03"))},
        {"chat", &vl::chatConversationsProvider},
        {"artistChat", &vl::artistChatConversationsProvider},
    };
}

const std::set<std::string> kTutteLeAffiliazioni = {
    "incoming", "outgoing", "relay", "affBookings", "earningsAll", "me(h1)", "me(h2)", "showcase(h1)", "map",
    "pending(h1)", "pending(h2)", "bookings(h1)", "earnings(h2)", "inventory(h1)", "categories(h1)",
    "calendar(h1|03)", "calendar(h1|02)", "relay(h1)", "mergedChat", "mergedBookings", "shellMonth",
    "mergedPending", "mergedSessions", "mergedForms"};

std::set<std::string> piu(std::set<std::string> base, std::initializer_list<std::string> altri)
{
    base.insert(altri);
    return base;
}

struct Caso {
    const char* nome;
    vl::AuthRole ruolo;
    std::function<void(velplat::ProviderContainer&)> chiama;
    std::set<std::string> gettati;
};

class AffiliazioniInvalidazioneTest : public testing::TestWithParam<Caso> {};

TEST_P(AffiliazioniInvalidazioneTest, ThrowsAwayExactlyItsMembers)
{
    const Caso& caso = GetParam();
    Conteggi conti;
    auto overrides = baseOverrides(sessioneStudio(caso.ruolo), QStringLiteral("http://127.0.0.1:9"));
    for (const Membro& membro : membri())
        overrides.push_back(conti.futuro(membro.nome, *membro.provider));
    overrides.push_back(conti.intero("toClose", vl::calendarCompletionCountProvider));
    velplat::ProviderContainer container(std::move(overrides));
    const auto leggiTutti = [&] {
        for (const Membro& membro : membri())
            container.read(*membro.provider);
        container.read(vl::calendarCompletionCountProvider);
    };
    leggiTutti();
    caso.chiama(container);
    leggiTutti();
    std::set<std::string> gettati;
    for (const auto& [nome, conto] : conti.tutti()) {
        EXPECT_LE(conto, 2) << nome;
        if (conto == 2)
            gettati.insert(nome);
    }
    EXPECT_EQ(gettati, caso.gettati);
}

INSTANTIATE_TEST_SUITE_P(
    Funzioni, AffiliazioniInvalidazioneTest,
    testing::Values(
        Caso{"all", vl::AuthRole::admin, &vl::invalidateAffiliationProviders, kTutteLeAffiliazioni},
        Caso{"host",
             vl::AuthRole::admin,
             [](velplat::ProviderContainer& c) {
                 vl::invalidateAffiliationHostProviders(c, QStringLiteral("h1"), QDate(2025, 3, 15));
             },
             {"me(h1)", "showcase(h1)", "pending(h1)", "bookings(h1)", "earnings(h2)", "inventory(h1)",
              "categories(h1)", "calendar(h1|03)"}},
        Caso{"portal", vl::AuthRole::admin, &vl::invalidateAffiliationPortalData,
             piu(kTutteLeAffiliazioni, {"bookings", "bookingsByMonth"})},
        Caso{"relayChat", vl::AuthRole::admin, &vl::invalidateRelayChatListProviders,
             {"chat", "artistChat", "relay", "mergedChat"}},
        Caso{"warmStudio", vl::AuthRole::admin, &vl::warmAffiliationProvidersIfNeeded, kTutteLeAffiliazioni},
        Caso{"warmArtist", vl::AuthRole::artist, &vl::warmAffiliationProvidersIfNeeded, {}},
        Caso{"appointments", vl::AuthRole::admin, &vl::ricaricaElencoAppuntamenti,
             {"bookings", "bookingsByMonth", "affBookings", "mergedBookings", "mergedPending", "toClose"}}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

} // namespace

} // namespace affiliazioni_invalidazione_test
