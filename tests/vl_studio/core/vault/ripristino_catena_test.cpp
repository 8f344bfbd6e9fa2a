#include "vl_studio/core/vault/ripristino.h"

#include "vl_studio/core/vault/vlsbak_exception.h"

#include <gtest/gtest.h>

namespace ripristino_catena_test {

vl::SnapshotRemoto snap(qint64 serie, qint64 base)
{
    vl::SnapshotRemoto s;
    s.nome = QStringLiteral("s%1").arg(serie);
    s.serie = serie;
    s.serieBase = base;
    return s;
}

QList<qint64> serieDi(const QList<vl::SnapshotRemoto>& catena)
{
    QList<qint64> serie;
    for (const vl::SnapshotRemoto& s : catena)
        serie.append(s.serie);
    return serie;
}

TEST(RipristinoCatena, ChainRunsFromTheFullBaseUpToTheTarget)
{
    struct Caso {
        const char* nome;
        QList<vl::SnapshotRemoto> elenco;
        qint64 bersaglio;
        QList<qint64> attesa;
    };
    const Caso casi[] = {
        {"incrementali fino al bersaglio", {snap(11, 5), snap(9, 5), snap(7, 5), snap(6, 5), snap(5, 0), snap(4, 0)}, 9,
         {5, 6, 7, 9}},
        {"completo da solo", {snap(5, 0), snap(6, 5)}, 5, {5}},
        {"bersaglio assente", {snap(5, 0), snap(6, 5)}, 8, {}},
        {"base assente", {snap(6, 5), snap(7, 5)}, 7, {}},
        {"base incrementale", {snap(5, 3), snap(6, 5)}, 6, {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(serieDi(vl::catenaFinoA(caso.elenco, caso.bersaglio)), caso.attesa);
    }
}

TEST(RipristinoCatena, TrialIsDueAfterThirtyDays)
{
    const QDateTime ora = QDateTime::fromMSecsSinceEpoch(1700000000000);
    EXPECT_TRUE(vl::provaScaduta(ora, std::nullopt));
    EXPECT_TRUE(vl::provaScaduta(ora, ora.addDays(-30)));
    EXPECT_FALSE(vl::provaScaduta(ora, ora.addDays(-30).addSecs(1)));
}

TEST(RipristinoCatena, RecoveryRecordIsReadOrRefused)
{
    const vl::VlsbakRisalita letta = vl::vlsbakRisalitaDaJson(
        nlohmann::json::parse(R"({"v":1,"seme_studio":"AQID","dispositivi":["BAU="]})"));
    EXPECT_EQ(letta.semeStudio, QByteArray("\x01\x02\x03"));
    EXPECT_EQ(letta.dispositivi, (QList<QByteArray>{QByteArray("\x04\x05")}));
    EXPECT_TRUE(vl::vlsbakRisalitaDaJson(nlohmann::json::parse(R"({"seme_studio":"AQID","dispositivi":null})"))
                    .dispositivi.isEmpty());

    struct Caso {
        const char* testo;
        QString messaggio;
    };
    const Caso rifiutati[] = {
        {"[1]", QStringLiteral("la chiave di risalita non è un oggetto")},
        {R"({"v":1})", QStringLiteral("manca il seme dello studio")},
        {R"({"seme_studio":3})", QStringLiteral("manca il seme dello studio")},
    };
    for (const Caso& caso : rifiutati) {
        SCOPED_TRACE(caso.testo);
        try {
            vl::vlsbakRisalitaDaJson(nlohmann::json::parse(caso.testo));
            ADD_FAILURE() << "accettata";
        } catch (const vl::VlsbakException& e) {
            EXPECT_EQ(e.codice(), "RISALITA");
            EXPECT_EQ(e.messaggio(), std::optional(caso.messaggio));
        }
    }
    // Bad base64 and wrong element types are decoding failures, not a refused record.
    EXPECT_ANY_THROW(vl::vlsbakRisalitaDaJson(nlohmann::json::parse(R"({"seme_studio":"@@"})")));
    EXPECT_ANY_THROW(vl::vlsbakRisalitaDaJson(nlohmann::json::parse(R"({"seme_studio":"AQID","dispositivi":[1]})")));
}

} // namespace ripristino_catena_test
