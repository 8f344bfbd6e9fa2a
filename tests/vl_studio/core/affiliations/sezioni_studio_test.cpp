#include "vl_studio/core/affiliations/sezioni_studio.h"

#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"
#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/core/affiliations/affiliazioni_unite.h"

#include "tests/vl_studio/core/affiliations/affiliazioni_fixture.h"

#include "vl_studio/core/api/origine_scrittura.h"
#include "vl_studio/core/dash_data/consenso_stato.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/realtime/eco_proprio.h"
#include "vl_studio/core/realtime/realtime_providers.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace sezioni_studio_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace affiliazioni_fixture;
using namespace std::chrono_literals;

class CicloFermo final : public vl::CicloDiVita {
public:
    vl::StatoApp stato() const override { return vl::StatoApp::resumed; }
};

struct MembroContato {
    std::string nome;
    const velplat::FutureProvider<Json>* provider;
};

std::vector<MembroContato> membriContati()
{
    return {
        {"bookings", &vl::bookingsProvider},
        {"month03", &vl::bookingsByMonthProvider(QStringLiteral("2025-03"))},
        {"month02", &vl::bookingsByMonthProvider(QStringLiteral("2025-02"))},
        {"shellMonth", &vl::shellBookingsByMonthProvider(QStringLiteral("2025-03"))},
        {"hostCalendar", &vl::affiliationCalendarForHostProvider(QStringLiteral("h1|2025-03"))},
        {"affBookings", &vl::affiliationBookingsProvider},
        {"mergedBookings", &vl::mergedBookingsProvider},
        {"mergedPending", &vl::mergedAffiliationPendingProvider},
        {"items", &vl::inventoryItemsProvider},
        {"kits", &vl::inventoryKitsProvider},
        {"transactions", &vl::inventoryTransactionsProvider},
        {"shopping", &vl::inventoryShoppingListProvider},
        {"categories", &vl::inventoryCategoriesProvider},
        {"sessions", &vl::consentSessionsProvider},
        {"forms", &vl::consentFormsProvider},
        {"statusA", &vl::consentStatusProvider(QStringLiteral("wa-a"))},
        {"statusB", &vl::consentStatusProvider(QStringLiteral("wa-b"))},
        {"statusGuest", &vl::consentStatusOspiteProvider({QStringLiteral("h1"), QStringLiteral("wa-c")})},
        {"summaryMonth", &vl::financeSummaryProvider(QStringLiteral("month"))},
        {"summaryYear", &vl::financeSummaryProvider(QStringLiteral("year"))},
        {"revenue", &vl::financeRevenueProvider},
        {"costs", &vl::financeCostsProvider},
        {"deposits", &vl::financeDepositsProvider},
        {"roi", &vl::financeRoiProvider},
        // Never touched by a section.
        {"cassetto", &vl::financeCassettoProvider},
        {"invoices", &vl::financeInvoicesListProvider},
        {"chat", &vl::chatConversationsProvider},
        {"artists", &vl::artistsProvider},
        {"mergedSessions", &vl::mergedAffiliationConsentSessionsProvider},
    };
}

const std::set<std::string> kMagazzino = {"items", "kits", "transactions", "shopping", "categories"};
const std::set<std::string> kConsenso = {"sessions", "forms", "statusA", "statusB", "statusGuest"};
const std::set<std::string> kFinanza = {"summaryMonth", "summaryYear", "revenue", "costs", "deposits", "roi"};
const std::set<std::string> kAppuntamentiOspite = {"bookings",    "month03",        "month02",      "shellMonth",
                                                  "hostCalendar", "affBookings", "mergedBookings", "mergedPending"};
const std::set<std::string> kAppuntamentiSoli = {"bookings", "month03", "month02", "shellMonth", "mergedPending"};

std::set<std::string> unione(std::initializer_list<std::set<std::string>> insiemi)
{
    std::set<std::string> tutti;
    for (const auto& insieme : insiemi)
        tutti.insert(insieme.begin(), insieme.end());
    return tutti;
}

struct Evento {
    const char* tipo;
    Json data;
};

struct CasoSezione {
    const char* nome;
    bool ospite; // guest access to host studios
    std::vector<Evento> eventi;
    std::set<std::string> gettati;
};

Json cambiata(const char* sezione)
{
    return Json{{"sezione", sezione}};
}

class SezioniStudioTest : public testing::TestWithParam<CasoSezione> {};

TEST_P(SezioniStudioTest, AnEventThrowsAwayExactlyItsSectionsMembers)
{
    const CasoSezione& caso = GetParam();
    Conteggi conti;
    auto overrides = baseOverrides(sessioneStudio(), QStringLiteral("http://127.0.0.1:9"));
    for (const MembroContato& membro : membriContati())
        overrides.push_back(conti.futuro(membro.nome, *membro.provider));
    overrides.push_back(vl::hasAffiliationGuestAccessProvider.overrideWithValue(caso.ospite));
    overrides.push_back(vl::azioniSezioniProvider.overrideWithValue(vl::azioniSezioniStudio()));
    velplat::ProviderContainer container(std::move(overrides));
    const auto leggiTutti = [&] {
        for (const MembroContato& membro : membriContati())
            container.read(*membro.provider);
    };
    const auto gettati = [&] {
        leggiTutti();
        std::set<std::string> nomi;
        for (const auto& [nome, conto] : conti.tutti()) {
            EXPECT_LE(conto, 2) << nome;
            if (conto == 2)
                nomi.insert(nome);
        }
        return nomi;
    };
    leggiTutti();

    CicloFermo ciclo;
    vl::WsEventStream eventi;
    vl::RinfrescoSezioni::Opzioni opzioni;
    opzioni.sondaggio = 1h;
    opzioni.finestra = 10ms;
    opzioni.ciclo = &ciclo;
    vl::RinfrescoSezioni rinfresco(container, container.read(vl::azioniSezioniProvider), eventi, opzioni);
    for (const Evento& evento : caso.eventi)
        eventi.emetti(vl::WsEvent{QString::fromUtf8(evento.tipo), evento.data});

    ASSERT_TRUE(veltest::waitUntil([&] { return !gettati().empty(); }));
    EXPECT_EQ(gettati(), caso.gettati);
}

INSTANTIATE_TEST_SUITE_P(
    Sezioni, SezioniStudioTest,
    testing::Values(
        CasoSezione{"inventory", false, {{"sezione:cambiata", cambiata("magazzino")}}, kMagazzino},
        CasoSezione{"consent", false, {{"sezione:cambiata", cambiata("consenso")}}, kConsenso},
        CasoSezione{"finance", false, {{"sezione:cambiata", cambiata("finanza")}}, kFinanza},
        CasoSezione{"appointmentsAsGuest", true, {{"sezione:cambiata", cambiata("appuntamenti")}}, kAppuntamentiOspite},
        CasoSezione{"appointmentsOwnOnly", false, {{"sezione:cambiata", cambiata("appuntamenti")}}, kAppuntamentiSoli},
        // Sections without an action yet and the overview reload nothing of this data.
        CasoSezione{"studioThenInventory",
                    false,
                    {{"sezione:cambiata", cambiata("studio")},
                     {"sezione:cambiata", cambiata("panoramica")},
                     {"sezione:cambiata", cambiata("magazzino")}},
                    kMagazzino},
        CasoSezione{"catchUpOfEverything",
                    true,
                    {{"ws:in_pari", Json{{"tutto", true}}}},
                    unione({kMagazzino, kConsenso, kFinanza, kAppuntamentiOspite})},
        CasoSezione{"catchUpOfTwo",
                    false,
                    {{"ws:in_pari", Json{{"tutto", false}, {"sezioni", {"consenso", "finanza"}}}}},
                    unione({kConsenso, kFinanza})}),
    [](const testing::TestParamInfo<CasoSezione>& info) { return std::string(info.param.nome); });

TEST(SezioniStudio, ReloadingAppointmentsMakesTheOwnEchoSkipped)
{
    auto overrides = baseOverrides(sessioneStudio(), QStringLiteral("http://127.0.0.1:9"));
    overrides.push_back(vl::hasAffiliationGuestAccessProvider.overrideWithValue(false));
    velplat::ProviderContainer container(std::move(overrides));
    const Json eco = {{"sezione", "appuntamenti"}, {"origine", vl::origineDiQuestoAvvio().toStdString()}};
    const vl::IstanteLocale prima = vl::adessoLocale();
    vl::segnaRinfrescoProprio(prima - std::chrono::hours(1));
    ASSERT_FALSE(vl::ecoDaSaltare(eco, prima));
    vl::rinfrescaAppuntamenti(container);
    EXPECT_TRUE(vl::ecoDaSaltare(eco, vl::adessoLocale()));
}

} // namespace

} // namespace sezioni_studio_test
