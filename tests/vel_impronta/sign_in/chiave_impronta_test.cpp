#include "vel_impronta/sign_in/chiave_impronta.h"
#include "vel_impronta/sign_in/impostazioni_impronta.h"

#include <gtest/gtest.h>

namespace chiave_impronta_test {

namespace {

using velimp::ChiaveImpronta;

struct CasoTesto {
    const char* nome;
    std::optional<QString> testo;
    QStringList keyIds;
    QStringList tipi;
    QList<qint64> usati;
};

TEST(ChiaveImprontaTest, ReadsEveryStoredShape)
{
    const CasoTesto casi[] = {
        {"missing", std::nullopt, {}, {}, {}},
        {"blank", QStringLiteral("  "), {}, {}, {}},
        {"unparsable", QStringLiteral("{nope"), {}, {}, {}},
        {"versioned object",
         QStringLiteral(R"({"v":2,"account":[{"key_id":"a","seme":"s","tipo":"scuola","usato_at":5},{"key_id":"b","seme":"s"}]})"),
         {"a", "b"}, {"scuola", "studio"}, {5, 0}},
        {"bare list", QStringLiteral(R"([{"key_id":"a","seme":"s","usato_at":"123"}])"), {"a"}, {"studio"}, {123}},
        {"legacy single object", QStringLiteral(R"({"key_id":"x","seme":"s","tipo":"negozio"})"), {"x"}, {"negozio"}, {0}},
        {"element without seed dropped", QStringLiteral(R"([{"key_id":"a"},{"key_id":"b","seme":"s"}])"), {"b"}, {"studio"}, {0}},
        {"empty key id dropped", QStringLiteral(R"([{"key_id":"","seme":"s"}, 7])"), {}, {}, {}},
        {"letters in usato_at", QStringLiteral(R"([{"key_id":"a","seme":"s","usato_at":"12ab","tipo":""}])"), {"a"}, {"studio"}, {0}},
    };
    for (const CasoTesto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QList<ChiaveImpronta> chiavi = velimp::daTesto(caso.testo);
        QStringList ids, tipi;
        QList<qint64> usati;
        for (const ChiaveImpronta& c : chiavi) {
            ids << c.keyId;
            tipi << c.tipo;
            usati << c.usatoAt;
        }
        EXPECT_EQ(ids, caso.keyIds);
        EXPECT_EQ(tipi, caso.tipi);
        EXPECT_EQ(usati, caso.usati);
    }
}

TEST(ChiaveImprontaTest, StoredTextKeepsFieldOrderAndRoundTrips)
{
    ChiaveImpronta chiave{QStringLiteral("k1"), QStringLiteral("c2VtZQ=="), QStringLiteral("A@b.it"),
                          QStringLiteral("Nord"), QStringLiteral("Studio Nord"), QStringLiteral("scuola"),
                          1700000000123};
    const QString testo = velimp::inTesto({chiave});
    EXPECT_EQ(testo, QStringLiteral(R"({"v":2,"account":[{"key_id":"k1","seme":"c2VtZQ==","email":"A@b.it",)"
                                    R"("studio_id":"Nord","nome":"Studio Nord","tipo":"scuola","usato_at":1700000000123}]})"));
    EXPECT_EQ(velimp::daTesto(testo), QList<ChiaveImpronta>{chiave});
}

TEST(ChiaveImprontaTest, SameAccountIgnoresLetterCase)
{
    ChiaveImpronta chiave;
    chiave.studioId = QStringLiteral("Studio-Nord");
    chiave.email = QStringLiteral("Owner@Nord.it");
    EXPECT_TRUE(chiave.stessoAccount(QStringLiteral("studio-nord"), QStringLiteral("owner@nord.IT")));
    EXPECT_FALSE(chiave.stessoAccount(QStringLiteral("studio-sud"), QStringLiteral("owner@nord.it")));
    EXPECT_EQ(velimp::chiaveAccount(QStringLiteral("AB"), QStringLiteral("X@Y")), QStringLiteral("ab|x@y"));
}

TEST(ChiaveImprontaTest, SignedTextIsLabelKeyIdAndChallengeOnLines)
{
    const QByteArray testo = velimp::testoDaFirmareImpronta(QStringLiteral("k1"), QStringLiteral("sfida-è"));
    EXPECT_EQ(testo, QByteArray(velimp::kEtichettaProtocolloImpronta) + "\nk1\n" + QStringLiteral("sfida-è").toUtf8());
}

} // namespace

} // namespace chiave_impronta_test
