#include "vl_studio/features/consent/dati_fatture_completi.h"

#include "tests/vl_studio/features/consent/consenso_test_support.h"

namespace dati_fatture_completi_test {

using consenso_test_support::Json;

TEST(DatiFattureCompleti, OnlyABooleanTrueCountsAsComplete)
{
    struct Caso {
        Json modello;
        bool completi;
    };
    const std::vector<Caso> casi{
        {{{"complete", true}}, true},
        {{{"complete", false}}, false},
        {{{"complete", "true"}}, false},
        {{{"complete", 1}}, false},
        {{{"complete", nullptr}}, false},
        {Json::object(), false},
        {Json::array(), false},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(vl::consent::fattureComplete(caso.modello), caso.completi) << caso.modello.dump();
}

class DatiFattureDalServer : public consenso_test_support::Consenso {};

TEST_F(DatiFattureDalServer, TheProviderReadsTheInvoiceTemplate)
{
    risposte.metti("GET /finance/invoice-template", Json{{"complete", true}, {"ragione_sociale", "Ink"}});
    velplat::ProviderContainer& container = avvia(vl::AuthRole::admin);
    EXPECT_TRUE(veltest::waitOrThrow(container.readFuture(vl::consent::datiFattureCompletiProvider)));
    EXPECT_EQ(viste("GET", "/finance/invoice-template").size(), 1u);
}

} // namespace dati_fatture_completi_test
