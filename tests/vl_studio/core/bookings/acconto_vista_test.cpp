#include "vl_studio/core/bookings/acconto_vista.h"

#include <QSet>

#include <gtest/gtest.h>

namespace acconto_vista_test {

namespace {

using Json = nlohmann::ordered_json;

TEST(AccontoVista, ReadsEveryFieldOfADeposit)
{
    const auto acconto = vl::AccontoVista::dalJson(Json::parse(R"({
        "deposit_id": " d1 ", "appointment_id": 42, "stato": " INCASSATO ", "importo_cents": 1500.6,
        "valuta": "", "metodo": "Contanti", "data_ritiro": "2025-03-04T18:45:00",
        "documento_id": "doc9", "riga_ritiro_id": "r1", "incassato_da": {"kind": " pos "}})"));
    EXPECT_EQ(acconto.depositId, QStringLiteral("d1"));
    EXPECT_EQ(acconto.appointmentId, QStringLiteral("42"));
    EXPECT_EQ(acconto.stato, vl::StatoAcconto::incassato);
    EXPECT_EQ(acconto.importoCents, 1501);
    EXPECT_EQ(acconto.valuta, QStringLiteral("EUR"));
    EXPECT_EQ(acconto.metodo, vl::MetodoAcconto::cash);
    EXPECT_EQ(acconto.ritiro, QDate(2025, 3, 4));
    EXPECT_EQ(acconto.documentoId, QStringLiteral("doc9"));
    EXPECT_EQ(acconto.rigaRitiroId, QStringLiteral("r1"));
    EXPECT_EQ(acconto.incassatoDa, QStringLiteral("pos"));
    EXPECT_FALSE(acconto.incassatoSenzaDocumento());
    EXPECT_EQ(acconto.toString(), QStringLiteral("AccontoVista(incassato, 1501 EUR, metodo: cash, ritiro: 2025-03-04, doc: doc9)"));
}

TEST(AccontoVista, FieldRules)
{
    struct Case {
        const char* json;
        std::optional<qint64> importo;
        std::optional<vl::MetodoAcconto> metodo;
        vl::StatoAcconto stato;
        std::optional<QDate> ritiro;
        std::optional<QString> incassatoDa;
    };
    const Case cases[] = {
        {R"({"importo_cents":" 2500 ","metodo":"bonifico","stato":"pagato","data_ritiro":"domani","incassato_da":"pos"})",
         2500, std::nullopt, vl::StatoAcconto::sconosciuto, std::nullopt, std::nullopt},
        {R"({"importo_cents":"25,50","metodo":" PayPal ","stato":"scaduto","data_ritiro":"2025-12-31"})",
         std::nullopt, vl::MetodoAcconto::paypal, vl::StatoAcconto::scaduto, QDate(2025, 12, 31), std::nullopt},
        {R"({"importo_cents":-1500.5,"metodo":"other","stato":"promesso_contanti"})", -1501, vl::MetodoAcconto::other,
         vl::StatoAcconto::promessoContanti, std::nullopt, std::nullopt},
        {R"({"importo_cents":700,"stato":"rimborsato","incassato_da":{"kind":"  "}})", 700, std::nullopt,
         vl::StatoAcconto::rimborsato, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto acconto = vl::AccontoVista::dalJson(Json::parse(c.json));
        EXPECT_EQ(acconto.importoCents, c.importo) << c.json;
        EXPECT_EQ(acconto.metodo, c.metodo) << c.json;
        EXPECT_EQ(acconto.stato, c.stato) << c.json;
        EXPECT_EQ(acconto.ritiro, c.ritiro) << c.json;
        EXPECT_EQ(acconto.incassatoDa, c.incassatoDa) << c.json;
    }
}

TEST(AccontoVista, UnknownDeposits)
{
    EXPECT_EQ(vl::AccontoVista::dalJson(Json::parse(R"({"esiste":false,"stato":"incassato","importo_cents":100})")),
              vl::AccontoVista::sconosciuto());
    EXPECT_EQ(vl::AccontoVista::dallaRiga(Json::parse(R"({"id":"b1"})")), vl::AccontoVista::sconosciuto());
    EXPECT_EQ(vl::AccontoVista::dallaRiga(Json::parse(R"({"deposit":"incassato"})")), vl::AccontoVista::sconosciuto());
    EXPECT_FALSE(vl::AccontoVista::sconosciuto().incassatoSenzaDocumento());
    EXPECT_EQ(vl::AccontoVista::sconosciuto().valuta, QStringLiteral("EUR"));
    const auto dallaRiga = vl::AccontoVista::dallaRiga(Json::parse(R"({"deposit":{"stato":"incassato","documento_id":" "}})"));
    EXPECT_EQ(dallaRiga.stato, vl::StatoAcconto::incassato);
    EXPECT_TRUE(dallaRiga.incassatoSenzaDocumento());
}

TEST(AccontoVista, EqualValuesHashAlikeAndLabelsHaveTheirKeys)
{
    const Json json = Json::parse(R"({"deposit_id":"d1","stato":"incassato","importo_cents":100})");
    QSet<vl::AccontoVista> set{vl::AccontoVista::dalJson(json), vl::AccontoVista::dalJson(json)};
    EXPECT_EQ(set.size(), 1);
    Json altro = json;
    altro["importo_cents"] = 101;
    EXPECT_NE(vl::AccontoVista::dalJson(json), vl::AccontoVista::dalJson(altro));
    EXPECT_EQ(vl::chiaveEtichettaMetodo(vl::MetodoAcconto::cash), QStringLiteral("deposito.metodo_cash"));
    EXPECT_EQ(vl::chiaveEtichettaMetodo(vl::MetodoAcconto::bank), QStringLiteral("deposito.metodo_bank"));
}

} // namespace

} // namespace acconto_vista_test
