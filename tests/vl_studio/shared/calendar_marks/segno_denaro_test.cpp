#include "vl_studio/shared/calendar_marks/canali_riga.h"
#include "vl_studio/shared/calendar_marks/segno_denaro.h"

#include <gtest/gtest.h>

namespace segno_denaro_test {

namespace {

using nlohmann::ordered_json;
using vl::AccontoVista;
using vl::SegnoDenaro;

TEST(SegnoDenaroTest, OnlyCashedAndPromisedDepositsMarkTheRow)
{
    struct Case {
        const char* name;
        ordered_json row;
        SegnoDenaro expected;
    };
    const Case cases[] = {
        {"cashed", {{"deposit", {{"stato", "incassato"}, {"importo_cents", 5000}}}}, SegnoDenaro::pagato},
        {"cash promised", {{"deposit", {{"stato", "promesso_contanti"}}}}, SegnoDenaro::contantiPromessi},
        {"refunded", {{"deposit", {{"stato", "rimborsato"}}}}, SegnoDenaro::senzaAcconto},
        {"expired", {{"deposit", {{"stato", "scaduto"}}}}, SegnoDenaro::senzaAcconto},
        {"cancelled", {{"deposit", {{"stato", "annullato"}}}}, SegnoDenaro::senzaAcconto},
        {"unknown state", {{"deposit", {{"stato", "boh"}}}}, SegnoDenaro::senzaAcconto},
        {"no deposit", {{"kind", "appointment"}}, SegnoDenaro::senzaAcconto},
        {"deposit said not to exist", {{"deposit", {{"esiste", false}, {"stato", "incassato"}}}},
         SegnoDenaro::senzaAcconto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vl::segnoDenaroDi(AccontoVista::dallaRiga(c.row)), c.expected);
    }
}

TEST(SegnoDenaroTest, DepositOfARowSurvivesTheWireText)
{
    const ordered_json row = {
        {"kind", "CASH_PICKUP "},
        {"host_studio_id", " s1 "},
        {"deposit",
         {{"deposit_id", "d7"},
          {"appointment_id", "a3"},
          {"stato", "incassato"},
          {"importo_cents", 12050},
          {"valuta", "CHF"},
          {"metodo", "contanti"},
          {"data_ritiro", "2026-03-14"},
          {"documento_id", "doc9"}}},
    };
    const AccontoVista deposit = AccontoVista::dallaRiga(row);
    EXPECT_EQ(deposit.depositId, QStringLiteral("d7"));
    EXPECT_EQ(deposit.importoCents, 12050);
    EXPECT_EQ(deposit.valuta, QStringLiteral("CHF"));
    EXPECT_EQ(deposit.metodo, vl::MetodoAcconto::cash);
    EXPECT_EQ(deposit.ritiro, QDate(2026, 3, 14));
    EXPECT_FALSE(deposit.incassatoSenzaDocumento());

    // Sent again as text and read back, the row gives the same deposit and the same marks.
    const ordered_json again = ordered_json::parse(row.dump());
    EXPECT_EQ(AccontoVista::dallaRiga(again), deposit);
    EXPECT_EQ(vl::CanaliRiga::dallaRiga(again, QStringLiteral("s1")), vl::CanaliRiga::dallaRiga(row, QStringLiteral("s1")));
    EXPECT_EQ(vl::segnoDenaroDi(AccontoVista::dallaRiga(again)), SegnoDenaro::pagato);
}

TEST(SegnoDenaroTest, ACalendarRowCarriesItsDepositMark)
{
    const ordered_json row = {{"kind", "appointment"}, {"deposit", {{"stato", "promesso_contanti"}}}};
    const vl::CanaliRiga riga = vl::CanaliRiga::dallaRiga(row, QStringLiteral("s1"));
    EXPECT_EQ(riga.denaro(), SegnoDenaro::contantiPromessi);
    EXPECT_EQ(vl::CanaliRiga::dallaRiga({{"kind", "appointment"}}, QStringLiteral("s1")).denaro(),
              SegnoDenaro::senzaAcconto);
}

} // namespace

} // namespace segno_denaro_test
