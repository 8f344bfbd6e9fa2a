#include "vl_studio/core/devices/riga_roster.h"

#include <gtest/gtest.h>

namespace riga_roster_test {

using namespace vl;
using Json = nlohmann::ordered_json;

namespace {

const QString kId = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kImpronta = QStringLiteral("0A1B 2C3D 4E5F 6071 8293 A4B5 C6D7 E8F9");

} // namespace

TEST(CaricoQr, BuildsThePayloadOnlyFromValidFields)
{
    struct Caso {
        QString codice;
        QString deviceId;
        QString impronta;
        qint64 scade;
        QString atteso;
    };
    const QString pieno = QStringLiteral("VLSDEV1|") + kId + QStringLiteral("|123456|0A1B2C3D4E5F60718293A4B5C6D7E8F9|42");
    const Caso casi[] = {
        {QStringLiteral(" 123456 "), QStringLiteral(" ") + kId.toUpper(), kImpronta.toLower(), 42, pieno},
        {QStringLiteral("12345"), kId, kImpronta, 42, QString()},
        {QStringLiteral("123456"), kId.left(31), kImpronta, 42, QString()},
        {QStringLiteral("123456"), kId, kImpronta.left(kImpronta.size() - 1), 42, QString()},
        {QStringLiteral("123456"), kId, kImpronta, 0, QString()},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(caricoQr(caso.codice, caso.deviceId, caso.impronta, kMagicQrDispositivo, caso.scade), caso.atteso);
}

TEST(RigaRoster, ReadsFieldsAndSkipsRowsWithoutIdOrKnownState)
{
    const Json elenco = Json::array({
        Json{{"device_id", " d1 "},
             {"stato", "Revoked"},
             {"kind", " DESKTOP"},
             {"impronta", " AAAA BBBB "},
             {"scaduta", "true"},
             {"principale", false},
             {"collegato_con", "cloud"},
             {"ultimo_accesso", "2024-03-01T10:00:00+02:00"}},
        Json{{"stato", "active"}},
        Json{{"device_id", "d3"}, {"stato", "unknown"}},
        Json{{"device_id", "d4"}, {"stato", "pending"}, {"scaduta", true}, {"kind", "toaster"}},
        "not a row",
    });
    const QList<RigaRoster> righe = RigaRoster::elencoDaJson(elenco);
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].deviceId, QStringLiteral("d1"));
    EXPECT_EQ(righe[0].stato, StatoDispositivo::revoked);
    EXPECT_EQ(righe[0].genere, GenereDispositivo::desktop);
    EXPECT_EQ(righe[0].impronta, QStringLiteral("AAAA BBBB"));
    EXPECT_FALSE(righe[0].scaduta);
    EXPECT_EQ(righe[0].principale, false);
    EXPECT_TRUE(righe[0].daCloud());
    ASSERT_TRUE(righe[0].ultimoAccessoUtc().has_value());
    EXPECT_EQ(righe[0].ultimoAccessoUtc()->toString(Qt::ISODate), QStringLiteral("2024-03-01T08:00:00Z"));
    EXPECT_EQ(righe[1].deviceId, QStringLiteral("d4"));
    EXPECT_TRUE(righe[1].scaduta);
    EXPECT_FALSE(righe[1].genere.has_value());
    EXPECT_FALSE(righe[1].principale.has_value());
    EXPECT_TRUE(RigaRoster::elencoDaJson(Json{{"a", 1}}).isEmpty());
}

TEST(RigaRoster, IntegersAndCompactFingerprints)
{
    EXPECT_EQ(interoDaJson(Json(17)), 17);
    EXPECT_EQ(interoDaJson(Json("1700000000000")), 1700000000000);
    EXPECT_EQ(interoDaJson(Json("abc")), 0);
    EXPECT_EQ(interoDaJson(Json()), 0);
    EXPECT_EQ(improntaCompatta(kImpronta.toLower()), QStringLiteral("0A1B2C3D4E5F60718293A4B5C6D7E8F9"));
    EXPECT_EQ(improntaCompatta(QString()), QString());

    const EsitoArruolamento senzaStato = EsitoArruolamento::daJson(Json{{"device_id", "x"}, {"collegato_con", "invito"}});
    EXPECT_EQ(senzaStato.stato, StatoDispositivo::pending);
    EXPECT_TRUE(senzaStato.daInvito());
    EXPECT_FALSE(senzaStato.principale.has_value());
}

} // namespace riga_roster_test
