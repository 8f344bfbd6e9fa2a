#include "vl_studio/core/bookings/stima_party.h"

#include <gtest/gtest.h>

namespace stima_party_test {

namespace {

using Json = nlohmann::ordered_json;

TEST(StimaParty, TheFirstCandidateWithPeopleWins)
{
    const auto stima = vl::StimaParty::dalCrm(Json::parse(R"({
        "agent_state": {"estimate_party_per_person": [], "estimate_quote_total_eur": 999},
        "estimate": {"estimate_party_per_person": [{"role_hint": " sposa ", "subtotal_quote_eur": 150}, "x",
                                                   {"subtotal_quote_eur": "200,50"}],
                     "estimate_quote_total_eur": "350.50", "estimate_time_total_minutes": 179.6},
        "estimate_party_per_person": [{"subtotal_quote_eur": 1}]
    })"));
    ASSERT_EQ(stima.membri.size(), 2);
    EXPECT_EQ(stima.membri[0].ruolo, QStringLiteral("sposa"));
    EXPECT_EQ(stima.membri[0].preventivoCents, 15000);
    EXPECT_EQ(stima.membri[1].preventivoCents, 20050);
    EXPECT_EQ(stima.preventivoTotaleCents, 35050);
    EXPECT_EQ(stima.minutiTotali, 180);
    EXPECT_EQ(vl::StimaParty::dalCrm(Json::parse(R"({"agent_state":{"estimate_party_per_person":["a",1]}})")),
              vl::StimaParty::vuota());
    EXPECT_EQ(vl::StimaParty::dalCrm(Json()), vl::StimaParty::vuota());
}

TEST(StimaParty, TotalsThatCanBeConfirmedAndDisagreements)
{
    struct Case {
        const char* what;
        const char* crm;
        std::optional<qint64> affermabile;
        bool discorda;
    };
    const Case cases[] = {
        {"within a cent", R"({"estimate_party_per_person":[{"subtotal_quote_eur":150},{"subtotal_quote_eur":200}],
                               "estimate_quote_total_eur":350.005})", 35001, false},
        {"ten euros off", R"({"estimate_party_per_person":[{"subtotal_quote_eur":150},{"subtotal_quote_eur":200}],
                               "estimate_quote_total_eur":360})", 36000, true},
        {"someone unquoted", R"({"estimate_party_per_person":[{"subtotal_quote_eur":150},{"role_hint":"amica"}],
                               "estimate_quote_total_eur":999})", std::nullopt, false},
        {"no stated total", R"({"estimate_party_per_person":[{"subtotal_quote_eur":150},{"subtotal_quote_eur":"99.99"}]})",
         24999, false},
        {"words are no quote", R"({"estimate_party_per_person":[{"subtotal_quote_eur":"circa 100"}]})", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto stima = vl::StimaParty::dalCrm(Json::parse(c.crm));
        ASSERT_FALSE(stima.membri.isEmpty()) << c.what;
        const auto affermabile = stima.totaleAffermabileCents();
        // The stated 350.005 may round either way to a cent; only a cent apart from the sum.
        if (c.affermabile && *c.affermabile == 35001)
            EXPECT_TRUE(affermabile == 35000 || affermabile == 35001) << c.what;
        else
            EXPECT_EQ(affermabile, c.affermabile) << c.what;
        EXPECT_EQ(stima.totaleDiscorda(), c.discorda) << c.what;
    }
}

TEST(StimaParty, LineItems)
{
    const auto membro = vl::MembroStimato::dalJson(Json::parse(R"({"line_items": [
        "  ", {"name": " Rosa sul polso "}, 42, {"label": "", "name": "nascosto"}, {"description": "Ritocco"},
        " Lettering ", null, {"label": null, "name": "dopo null"}]})"));
    EXPECT_EQ(membro.voci, (QStringList{"Rosa sul polso", "Ritocco", "Lettering", "dopo null"}));
    EXPECT_TRUE(vl::MembroStimato::dalJson(Json::parse(R"({"line_items":"Rosa"})")).voci.isEmpty());
    EXPECT_EQ(vl::MembroStimato::dalJson(Json::parse(R"({"line_items":["  ", {"name":"Rosa"}, 3]})")).voci,
              QStringList{"Rosa"});
}

} // namespace

} // namespace stima_party_test
