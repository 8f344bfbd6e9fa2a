#include "deposito_test_support.h"

#include "vl_studio/core/local_store/residenza_schede.h"

#include <gtest/gtest.h>

namespace residenza_schede_test {

using namespace vl;
using veltest::BancoDeposito;
using veltest::waitOrThrow;
using json = nlohmann::ordered_json;

TEST(ResidenzaSchede, CatalogueNamesTheFiveHealthFields)
{
    EXPECT_EQ(catalogoSchedeV1().size(), 94);
    EXPECT_EQ(nomiSanitari(),
              (QStringList{"allergy_notes", "health_flags", "pain_concern", "body_placement", "allergies_checked"}));
    int dispositivo = 0;
    for (const VoceContratto& v : vociContrattoV1())
        dispositivo += v.residenza == Residenza::dispositivo;
    EXPECT_EQ(dispositivo, 11 + 1 + 32); // listed fields, the profile and its 32 sub-fields
}

TEST(ResidenzaSchede, ValveStopsHealthFieldsAtAnyDepth)
{
    struct Caso {
        json corpo;
        QStringList campi;
    };
    const Caso casi[] = {
        {json{{"agent_state", {{"semantic_profile", {{"allergy_notes", "x"}}}}}},
         {"agent_state.semantic_profile.allergy_notes"}},
        {json{{"allergy_notes", "x"}}, {"allergy_notes"}},
        {json::array({{{"pain_concern", true}}}), {"[0].pain_concern"}},
        {json{{"nota", "health_flags"}}, {}},
        {json("health_flags"), {}},
        {json(3), {}},
    };
    for (const Caso& caso : casi) {
        try {
            controllaRisalita(caso.corpo, "/dash/clienti");
            EXPECT_TRUE(caso.campi.isEmpty()) << caso.corpo.dump();
        } catch (const SchedaRisalita& fermata) {
            EXPECT_EQ(fermata.campi(), caso.campi) << caso.corpo.dump();
            EXPECT_TRUE(fermata.toString().startsWith("SchedaRisalita: verso /dash/clienti stavano risalendo"));
        }
    }
}

TEST(ResidenzaSchede, MergedReadingTakesDeviceValues)
{
    BancoDeposito banco;
    auto deposito = banco.aperto();
    waitOrThrow(deposito->scrivi("c1", "studio",
                                 {{"stage", "x"}, {"agent_state", {{"semantic_profile", {{"health_flags", {1}}}}}}}));
    const json elenco = json::array({{{"client_ref", " c1 "},
                                      {"crm_data", {{"stage", "y"}, {"agent_state", {{"ai_enabled", true}}}}}},
                                     {{"client_ref", "c2"}},
                                     "non un oggetto"});
    const StatoLetturaScheda prima = LetturaScheda::daSempre();
    const json unito = waitOrThrow(LetturaScheda::componiElenco(deposito.get(), elenco, "studio"));
    const StatoLetturaScheda dopo = LetturaScheda::daSempre();
    EXPECT_EQ(unito[0]["crm_data"]["stage"], "x");
    EXPECT_EQ(unito[0]["crm_data"]["agent_state"]["ai_enabled"], true);
    EXPECT_EQ(unito[0]["crm_data"]["agent_state"]["semantic_profile"]["health_flags"], json::array({1}));
    EXPECT_EQ(unito[1], elenco[1]);
    EXPECT_EQ(dopo.dalDispositivo - prima.dalDispositivo, 1);
    EXPECT_EQ(dopo.soloServer - prima.soloServer, 2);
    EXPECT_EQ(dopo.campi - prima.campi, 2);

    const json senza = waitOrThrow(LetturaScheda::componiElenco(nullptr, elenco, "studio"));
    EXPECT_EQ(senza, elenco);
}

} // namespace residenza_schede_test
