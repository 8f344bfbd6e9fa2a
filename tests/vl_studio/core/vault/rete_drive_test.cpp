#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/vault/conio_gettone_drive.h"
#include "vl_studio/core/vault/rete_drive_http.h"

#include "tests/support/fake_back_end.h"
#include "tests/vl_studio/core/vault/destinazioni_test_support.h"

#include <QDateTime>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace rete_drive_test {

namespace {

using vl::BackupTargetMotivo;
using veltest::esitoDestinazione;
using veltest::stato;
using veltest::waitOrThrow;
using Json = nlohmann::ordered_json;

vl::RispostaDrive risposta(int status, QByteArray corpo)
{
    vl::RispostaDrive made;
    made.status = status;
    made.corpo = std::move(corpo);
    return made;
}

TEST(ReteDriveHttp, FailedAnswersBecomeDestinationStates)
{
    struct Caso {
        int status;
        QByteArray corpo;
        vl::BackupTargetStato atteso;
    };
    const Caso casi[] = {
        {404, R"({"error":{"code":404,"message":"File not found: x"}})",
         stato(BackupTargetMotivo::errore, QStringLiteral("HTTP 404: File not found: x"))},
        {403, R"({"error":{"message":"The user's Drive storage QUOTA has been exceeded."}})",
         stato(BackupTargetMotivo::spazioEsaurito, QStringLiteral("The user's Drive storage QUOTA has been exceeded."))},
        {403, R"({"error":{"message":"Insufficient permissions"}})",
         stato(BackupTargetMotivo::errore, QStringLiteral("HTTP 403: Insufficient permissions"))},
        {401, "", stato(BackupTargetMotivo::tokenScaduto, QStringLiteral("HTTP 401"))},
        {500, "oops", stato(BackupTargetMotivo::errore, QStringLiteral("HTTP 500: HTTP 500"))},
        {400, R"({"error":{"code":400}})", stato(BackupTargetMotivo::errore, QStringLiteral(R"(HTTP 400: {"code":400})"))},
        {0, "connessione_assente", stato(BackupTargetMotivo::rete, QStringLiteral("connessione_assente"))},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.corpo.toStdString());
        EXPECT_EQ(vl::statoDaRisposta(risposta(caso.status, caso.corpo)), caso.atteso);
    }
    EXPECT_EQ(risposta(200, "[1,2]").json(), Json::object());
    EXPECT_EQ(risposta(200, "{\"a\":\"\xff\"}").json(), Json::object());
    EXPECT_EQ(risposta(200, R"({"a":1})").json(), (Json{{"a", 1}}));
}

TEST(ReteDriveHttp, ReturnsEveryStatusAndFollowsRedirectsOnlyForGet)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest& richiesta, int) {
        if (richiesta.path == "/sposta")
            return veltest::answer(302, "", {{"Location", "/arrivo"}, {"X-Doppio", "uno"}});
        return veltest::answer(200, "arrivato");
    });
    vl::ReteDriveHttp rete(QUrl(server.origin()));
    const QUrl url = rete.indirizzo(QStringLiteral("/sposta"), {{QStringLiteral("q"), QStringLiteral("name='a b'&c")}});
    const vl::RispostaDrive put = waitOrThrow(rete.invia({}, "PUT", url, QByteArray("x")));
    EXPECT_EQ(put.status, 302);
    EXPECT_EQ(put.intestazioni.value(QStringLiteral("location")), QStringLiteral("/arrivo"));
    EXPECT_EQ(put.intestazioni.value(QStringLiteral("x-doppio")), QStringLiteral("uno"));
    const vl::RispostaDrive get = waitOrThrow(rete.invia({}, "GET", url));
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.corpo, QByteArray("arrivato"));
    ASSERT_GE(server.seen().size(), 2u);
    EXPECT_EQ(server.seen()[0].query, "q=name='a b'&c");
}

TEST(ReteDriveHttp, NoAnswerAndTheDemoGuardBecomeStatusZero)
{
    QTcpServer libero;
    ASSERT_TRUE(libero.listen(QHostAddress::LocalHost));
    const quint16 porta = libero.serverPort();
    libero.close();
    vl::ReteDriveHttp chiusa(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(porta)));
    const vl::RispostaDrive nessuna = waitOrThrow(chiusa.invia({}, "GET", chiusa.indirizzo(QStringLiteral("/x"))));
    EXPECT_EQ(nessuna.status, 0);
    EXPECT_EQ(vl::statoDaRisposta(nessuna).motivo, BackupTargetMotivo::rete);

    veltest::FakeBackEnd server;
    vl::ReteDriveHttp rete(QUrl(server.origin()));
    vl::ModalitaProva::accendi();
    const vl::RispostaDrive inProva = waitOrThrow(rete.invia({}, "GET", rete.indirizzo(QStringLiteral("/x"))));
    vl::ModalitaProva::spegni();
    EXPECT_EQ(inProva.status, 0);
    EXPECT_EQ(vl::statoDaRisposta(inProva).motivo, BackupTargetMotivo::rete);
    EXPECT_TRUE(server.seen().empty());
}

struct BancoConio {
    explicit BancoConio(std::function<Json()> risposta)
        : conio([this, risposta](QString percorso) -> QCoro::Task<Json> {
                    percorsi.append(percorso);
                    co_return risposta();
                },
                [this]() { return ora; })
    {
    }
    qint64 ora = 1700000000000;
    QStringList percorsi;
    vl::ConioGettoneDriveServer conio;
};

TEST(ConioGettoneDrive, KeepsATokenUntilAMinuteBeforeItExpires)
{
    int numero = 0;
    BancoConio banco([&numero]() {
        ++numero;
        return Json{{"access_token", "t" + std::to_string(numero)}, {"expires_in", 3600}};
    });
    const qint64 t = banco.ora;
    vl::GettoneDrive primo = waitOrThrow(banco.conio.conia());
    EXPECT_EQ(primo.scadenzaMs, t + 3600000);
    banco.ora = t + 3539999;
    EXPECT_EQ(waitOrThrow(banco.conio.conia()).accessToken, QStringLiteral("t1"));
    banco.ora = t + 3540000;
    EXPECT_EQ(waitOrThrow(banco.conio.conia()).accessToken, QStringLiteral("t2"));
    banco.conio.dimentica();
    EXPECT_EQ(waitOrThrow(banco.conio.conia()).accessToken, QStringLiteral("t3"));
    EXPECT_EQ(banco.percorsi, QStringList(3, QStringLiteral("/channels/google/drive/token")));
    EXPECT_FALSE(primo.toString().contains(QStringLiteral("t1")));
}

TEST(ConioGettoneDrive, MintingFailuresTellWhyDriveCannotBeUsed)
{
    struct Caso {
        Json risposta;
        vl::BackupTargetStato atteso;
        QString messaggio;
    };
    const QString nonConiato = QStringLiteral("il server non ha coniato un gettone Drive");
    const QString illeggibile = QStringLiteral("il gettone Drive non è leggibile");
    const QString senzaCampi = QStringLiteral("risposta del conio senza access_token/expires_in");
    const Caso casi[] = {
        {{{"error", "invalid_grant"}}, stato(BackupTargetMotivo::tokenScaduto, QStringLiteral("invalid_grant")), nonConiato},
        {{{"error", "DRIVE_NON_CONNESSO"}}, stato(BackupTargetMotivo::nonConfigurata, QStringLiteral("DRIVE_NON_CONNESSO")), nonConiato},
        {{{"error", "google_non_raggiungibile"}}, stato(BackupTargetMotivo::rete, QStringLiteral("google_non_raggiungibile")), nonConiato},
        {{{"error", "not_found"}}, stato(BackupTargetMotivo::nonCollegata, QStringLiteral("not_found")), nonConiato},
        {{{"error", {{"code", 7}}}}, stato(BackupTargetMotivo::errore, QStringLiteral(R"({"code":7})")), nonConiato},
        {{{"access_token", "t"}, {"expires_in", "3600"}}, stato(BackupTargetMotivo::errore, senzaCampi), illeggibile},
        {{{"access_token", ""}, {"expires_in", 3600}}, stato(BackupTargetMotivo::errore, senzaCampi), illeggibile},
        {{{"access_token", "t"}, {"expires_in", 30}},
         stato(BackupTargetMotivo::errore, QStringLiteral("gettone già scaduto alla consegna")),
         QStringLiteral("il gettone Drive arriva scaduto: orologi disallineati?")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.risposta.dump());
        BancoConio banco([&caso]() { return caso.risposta; });
        const veltest::EsitoDestinazione esito = esitoDestinazione(banco.conio.conia());
        EXPECT_EQ(esito.stato, caso.atteso);
        EXPECT_EQ(esito.messaggio, caso.messaggio);
    }

    vl::ConioGettoneDriveServer muto([](QString) -> QCoro::Task<Json> {
        throw std::runtime_error("nessuna rete");
        co_return Json();
    });
    const veltest::EsitoDestinazione esito = esitoDestinazione(muto.conia());
    EXPECT_EQ(esito.stato, stato(BackupTargetMotivo::rete, QStringLiteral("nessuna rete")));
    EXPECT_EQ(esito.messaggio, QStringLiteral("il conio del gettone Drive non ha risposto"));
}

TEST(ConioGettoneDrive, ReadsTheFolderAndAnExpiryInstant)
{
    BancoConio banco([]() {
        return Json{{"access_token", "t"},
                    {"expires_at", "2030-01-01T00:00:00Z"},
                    {"cartella", {{"id", ""}, {"nome", "Backup dello studio"}}}};
    });
    const vl::GettoneDrive gettone = waitOrThrow(banco.conio.conia());
    EXPECT_EQ(gettone.scadenzaMs, QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
    EXPECT_FALSE(gettone.cartellaId.has_value());
    EXPECT_EQ(gettone.cartellaNome, QStringLiteral("Backup dello studio"));
}

} // namespace

} // namespace rete_drive_test
