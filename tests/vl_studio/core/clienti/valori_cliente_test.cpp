#include "vl_studio/core/clienti/valori_cliente.h"

#include <gtest/gtest.h>

namespace valori_cliente_test {

namespace {

using Json = nlohmann::ordered_json;

TEST(ValoriCliente, ReadablePhones)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("393331234567"), QStringLiteral("+39 333 123 4567")},
        {QStringLiteral("12025550123"), QStringLiteral("+1 202 555 0123")},
        {QStringLiteral("3531234567"), QStringLiteral("+353 123 4567")},
        {QStringLiteral("4420712345678"), QStringLiteral("+44 207 123 456 78")},
    };
    for (const auto& [digits, expected] : cases)
        EXPECT_EQ(vl::telefonoLeggibile(digits), expected) << digits.toStdString();
}

TEST(ValoriCliente, Contacts)
{
    struct Case {
        QString id;
        std::optional<QString> username;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("ig_17841"), QStringLiteral(" @ink.lover "), QStringLiteral("@ink.lover")},
        {QStringLiteral("ig_17841"), std::nullopt, QStringLiteral("Instagram 17841")},
        {QStringLiteral("ig_17841"), QStringLiteral("@"), QStringLiteral("Instagram 17841")},
        {QStringLiteral("ig_"), QStringLiteral("name"), QString()},
        {QStringLiteral("+12345"), std::nullopt, QString()},
        {QStringLiteral(" +393331234567 "), std::nullopt, QStringLiteral("+39 333 123 4567")},
        {QStringLiteral("3912345678901234"), std::nullopt, QString()},
        {QStringLiteral("39333abc567"), std::nullopt, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::contattoCliente(c.id, c.username), c.expected) << c.id.toStdString();
}

TEST(ValoriCliente, DisplayNames)
{
    struct Case {
        const char* what;
        QString contatto;
        std::optional<QString> username;
        QStringList nomi;
        QStringList ultimi;
        QString id;
        QString expected;
    };
    const Case cases[] = {
        {"first non-blank name", "+39 333", std::nullopt, {"  ", " Sara ", "Profilo"}, {"Titolo"}, "39333", "Sara"},
        {"contact as phone", "+39 333 123 4567", std::nullopt, {}, {"Titolo"}, "x", "+39 333 123 4567"},
        {"contact as text", " mario@example.com ", std::nullopt, {""}, {}, "x", "mario@example.com"},
        {"contact from id", "", QStringLiteral("@ink"), {}, {}, "ig_55", "@ink"},
        {"imported keeps its title", "+393331234567", std::nullopt, {}, {" ", "Sessione importata "},
         "tessaros-123", "Sessione importata"},
        {"last resort", "", std::nullopt, {}, {"", "Oggetto"}, "abc", "Oggetto"},
        {"nothing", "", std::nullopt, {}, {}, "abc", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::nomeCliente(c.contatto, c.username, c.nomi, c.ultimi, c.id), c.expected) << c.what;
}

TEST(ValoriCliente, StatesOwnersAndViews)
{
    EXPECT_EQ(vl::statoClienteDa(QStringLiteral("  Fantasma ")), vl::StatoCliente::fantasma);
    EXPECT_EQ(vl::statoClienteDa(QStringLiteral("prenotato_acconto_contanti")), vl::StatoCliente::prenotatoAccontoContanti);
    EXPECT_EQ(vl::statoClienteDa(QStringLiteral("vip")), std::nullopt);
    EXPECT_EQ(vl::statoClienteDa(std::nullopt), std::nullopt);

    EXPECT_EQ(vl::TitolareStato::dalJson(Json::parse(R"({"kind":"artist","label":"   "})")), std::nullopt);
    EXPECT_EQ(vl::TitolareStato::dalJson(Json("Luca")), std::nullopt);
    EXPECT_EQ(vl::TitolareStato::dalJson(Json::parse(R"({"kind":" agent ","label":" Luca ","ref":""})")),
              (vl::TitolareStato{" agent ", "Luca", std::nullopt}));

    const auto view = vl::VistaStatoCliente::dalCrm(Json::parse(
        R"({"client_state":"NUOVO","client_state_since":"2025-03-04T10:00:00Z","state_owner":{"label":"Luca","ref":"u1"}})"));
    EXPECT_EQ(view.stato, vl::StatoCliente::nuovo);
    ASSERT_TRUE(view.dal);
    EXPECT_EQ(*view.dal, QDateTime(QDate(2025, 3, 4), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(view.titolare, (vl::TitolareStato{"", "Luca", QStringLiteral("u1")}));
    EXPECT_EQ(view.toString(), QStringLiteral("VistaStatoCliente(nuovo, titolare: Luca)"));

    // "state_since" present (even unparsable) hides "client_state_since".
    const auto senzaData = vl::VistaStatoCliente::dalCrm(
        Json::parse(R"({"client_state":"annullato","state_since":"ieri","client_state_since":"2025-03-04T10:00:00Z"})"));
    EXPECT_EQ(senzaData.stato, vl::StatoCliente::annullato);
    EXPECT_EQ(senzaData.dal, std::nullopt);

    EXPECT_EQ(vl::VistaStatoCliente::dalCrm(Json::parse(R"({"client_state":"vip","state_owner":{"label":"Luca"}})")),
              vl::VistaStatoCliente{});
    EXPECT_EQ(vl::VistaStatoCliente::dalCrm(Json()), vl::VistaStatoCliente{});
}

TEST(ValoriCliente, ArrivalFromTheWebSite)
{
    EXPECT_EQ(vl::arrivatoDalSito(Json::parse(R"({"arrivato_dal_sito":" 2025-01-02T08:30:00+01:00 "})")),
              QDateTime(QDate(2025, 1, 2), QTime(7, 30), Qt::UTC));
    EXPECT_EQ(vl::arrivatoDalSito(Json::parse(R"({"arrivato_dal_sito":"  "})")), std::nullopt);
    EXPECT_EQ(vl::arrivatoDalSito(Json::parse(R"({"arrivato_dal_sito":"non una data"})")), std::nullopt);
    EXPECT_EQ(vl::arrivatoDalSito(Json()), std::nullopt);
    EXPECT_TRUE(vl::eAppuntamentoImportato(QStringLiteral("  tessaros-9")));
    EXPECT_FALSE(vl::eAppuntamentoImportato(QStringLiteral("39333")));
}

} // namespace

} // namespace valori_cliente_test
