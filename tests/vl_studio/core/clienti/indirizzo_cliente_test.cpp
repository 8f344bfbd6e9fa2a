#include "vl_studio/core/clienti/indirizzo_cliente.h"

#include <gtest/gtest.h>

namespace indirizzo_cliente_test {

namespace {

using Json = nlohmann::ordered_json;
using vl::IndirizzoCliente;

// The learnt pairs and counters live for the whole process: each test uses ids of its own and
// checks counter differences.
qint64 contatore(const char* name)
{
    return IndirizzoCliente::stato()[name].get<qint64>();
}

const QString kRef = QStringLiteral("cli_abcd_abcdefghijklmnopqrstuvwxyzab");
const QString kRefHost = QStringLiteral("cli_host_zyxwvutsrqponmlkjihgfedcbazy");

TEST(IndirizzoCliente, ShapesOfReferencesAndEventIds)
{
    const std::pair<QString, bool> riferimenti[] = {
        {kRef, true},
        {QStringLiteral("cli_abcd_abcdefghijklmnopqrstuvwxyza"), false},
        {QStringLiteral("cli_abCd_abcdefghijklmnopqrstuvwxyzab"), false},
        {kRef + QStringLiteral("\n"), false},
        {QStringLiteral("393331234567"), false},
    };
    for (const auto& [text, expected] : riferimenti)
        EXPECT_EQ(IndirizzoCliente::eRiferimento(text), expected) << text.toStdString();
    const std::pair<QString, bool> eventi[] = {
        {QStringLiteral("evt_0123456789abcdef"), true},
        {QStringLiteral("evt_0123456789ABCDEF"), false},
        {QStringLiteral("gcal_") + QString(256, QLatin1Char('a')), true},
        {QStringLiteral("gcal_") + QString(257, QLatin1Char('a')), false},
        {QStringLiteral("gcal_a-b_C9"), true},
        {QStringLiteral("gcal_"), false},
        {QStringLiteral("gcal_a/b"), false},
    };
    for (const auto& [text, expected] : eventi)
        EXPECT_EQ(IndirizzoCliente::eEvento(text), expected) << text.toStdString();
}

TEST(IndirizzoCliente, SegmentsCountOpaqueAddressesAndFallbacks)
{
    IndirizzoCliente::impara(Json{{"wa_user_id", "390000000101"}, {"client_ref", kRef.toStdString()}});
    IndirizzoCliente::impara(Json{{"wa_user_id", "390000000102"}, {"client_ref", kRefHost.toStdString()}},
                             QStringLiteral("H1"));
    struct Case {
        QString id;
        std::optional<QString> host;
        QString segment;
        int opachi;
        int ripieghi;
    };
    const Case cases[] = {
        {QStringLiteral("  ") + kRef + QStringLiteral(" "), std::nullopt, kRef, 1, 0},
        {QStringLiteral("390000000101"), std::nullopt, kRef, 1, 0},
        {QStringLiteral(" 390000000101 "), QStringLiteral(" "), kRef, 1, 0},
        {QStringLiteral("390000000102"), QStringLiteral("H1"), kRefHost, 1, 0},
        // Learnt under host H1 only: the own studio's key differs.
        {QStringLiteral("390000000102"), std::nullopt, QStringLiteral("390000000102"), 0, 1},
        {QStringLiteral("390000000101"), QStringLiteral("H1"), QStringLiteral("390000000101"), 0, 1},
        {QStringLiteral("evt_0123456789abcdef"), std::nullopt, QStringLiteral("evt_0123456789abcdef"), 0, 0},
        {QStringLiteral("   "), std::nullopt, QString(), 0, 0},
    };
    for (const Case& c : cases) {
        const qint64 opachi = contatore("indirizzi_opachi");
        const qint64 ripieghi = contatore("ripieghi_sul_numero");
        EXPECT_EQ(IndirizzoCliente::segmento(c.id, c.host), c.segment) << c.id.toStdString();
        EXPECT_EQ(contatore("indirizzi_opachi") - opachi, c.opachi) << c.id.toStdString();
        EXPECT_EQ(contatore("ripieghi_sul_numero") - ripieghi, c.ripieghi) << c.id.toStdString();
    }
    EXPECT_EQ(IndirizzoCliente::stato()["convivenza_muore_il"], "2026-11-15");
}

TEST(IndirizzoCliente, OnlyWellFormedRowsTeach)
{
    const Json rows = Json::parse(R"([
        {"wa_user_id": "390000000201", "client_ref": "CLI_ABCD_ABCDEFGHIJKLMNOPQRSTUVWXYZAB"},
        {"wa_user_id": "", "client_ref": "cli_abcd_abcdefghijklmnopqrstuvwxyzab"},
        {"wa_user_id": "390000000202"},
        "not a row",
        {"wa_user_id": " 390000000203 ", "client_ref": " cli_abcd_abcdefghijklmnopqrstuvwxyzab ", "host_studio_id": " H2 "},
        {"wa_user_id": "390000000204", "client_ref": "cli_abcd_abcdefghijklmnopqrstuvwxyzab"}
    ])");
    const qint64 before = contatore("riferimenti_appresi");
    IndirizzoCliente::imparaDaElenco(rows, QStringLiteral("H3"));
    EXPECT_EQ(contatore("riferimenti_appresi") - before, 2);
    EXPECT_EQ(IndirizzoCliente::riferimentoDi(QStringLiteral("390000000201")), std::nullopt);
    EXPECT_EQ(IndirizzoCliente::riferimentoDi(QStringLiteral("390000000202"), QStringLiteral("H3")), std::nullopt);
    // The row's own host wins over the list's.
    EXPECT_EQ(IndirizzoCliente::riferimentoDi(QStringLiteral("390000000203"), QStringLiteral("H2")), kRef);
    EXPECT_EQ(IndirizzoCliente::riferimentoDi(QStringLiteral("390000000203"), QStringLiteral("H3")), std::nullopt);
    EXPECT_EQ(IndirizzoCliente::riferimentoDi(QStringLiteral("390000000204"), QStringLiteral("H3")), kRef);

    // A later row overwrites the earlier pair.
    IndirizzoCliente::impara(Json{{"wa_user_id", "390000000204"}, {"client_ref", kRefHost.toStdString()}},
                             QStringLiteral("H3"));
    EXPECT_EQ(IndirizzoCliente::riferimentoDi(QStringLiteral("390000000204"), QStringLiteral("H3")), kRefHost);
}

} // namespace

} // namespace indirizzo_cliente_test
