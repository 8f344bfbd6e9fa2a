#include "vl_studio/core/vault/custodia_codice.h"
#include "vl_studio/core/vault/deposito_stato_backup.h"
#include "vl_studio/core/vault/http_custodia_server.h"

#include "platform/async/delay.h"
#include "tests/support/task_wait.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace custodia_test {

namespace {

using veltest::waitOrThrow;
using Json = nlohmann::ordered_json;

const QString kA = QString(48, QLatin1Char('A'));
const QString kB = QString(48, QLatin1Char('B'));
const QString kC = QString(48, QLatin1Char('C'));

QString memorizzato(velplat::SecureStore& store, const char* chiave)
{
    return waitOrThrow(store.read(QString::fromLatin1(chiave))).value_or(QStringLiteral("<assente>"));
}

TEST(DepositoStatoBackup, ReplacedCodesMoveToThePreviousOnesOnce)
{
    auto store = velplat::makeMemorySecureStore();
    vl::DepositoStatoBackup deposito(*store);
    EXPECT_FALSE(waitOrThrow(deposito.codiceDiRecupero()).has_value());
    const struct {
        QString scritto;
        QStringList prima;
    } passi[] = {
        {kA, {}},
        {kA, {}},
        {kB, {kA}},
        {kC, {kA, kB}},
        // Back to an earlier code: it leaves the previous ones, the replaced one joins them.
        {kB, {kA, kC}},
    };
    for (const auto& passo : passi) {
        waitOrThrow(deposito.scriviCodiceDiRecupero(passo.scritto));
        EXPECT_EQ(waitOrThrow(deposito.codiceDiRecupero()), passo.scritto);
        EXPECT_EQ(waitOrThrow(deposito.codiciDiPrima()), passo.prima);
    }
}

TEST(DepositoStatoBackup, UnreadablePreviousCodesCountAsNone)
{
    const struct {
        const char* valore;
        QStringList attesi;
    } casi[] = {
        {"", {}},
        {"non json", {}},
        {"{\"a\":1}", {}},
        {"[\"x\",\"y\"]", {"x", "y"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.valore);
        auto store = velplat::makeMemorySecureStore();
        waitOrThrow(store->write(QString::fromLatin1(vl::kChiaveCodiciDiPrima), QString::fromUtf8(caso.valore)));
        vl::DepositoStatoBackup deposito(*store);
        EXPECT_EQ(waitOrThrow(deposito.codiciDiPrima()), caso.attesi);
    }
}

TEST(DepositoStatoBackup, MergingSkipsTheCurrentAndWritesOnlyWhenItAdds)
{
    auto store = velplat::makeMemorySecureStore();
    waitOrThrow(store->write(QString::fromLatin1(vl::kChiaveCodiceVault), kC));
    // Spacing that a rewrite would not keep: shows whether the value was written again.
    const QString originale = QStringLiteral("[ \"%1\" ]").arg(kA);
    waitOrThrow(store->write(QString::fromLatin1(vl::kChiaveCodiciDiPrima), originale));
    vl::DepositoStatoBackup deposito(*store);

    waitOrThrow(deposito.aggiungiCodiciDiPrima({kA, kC, QString()}));
    EXPECT_EQ(memorizzato(*store, vl::kChiaveCodiciDiPrima), originale);

    waitOrThrow(deposito.aggiungiCodiciDiPrima({kB, kA, kC}));
    EXPECT_EQ(waitOrThrow(deposito.codiciDiPrima()), (QStringList{kA, kB}));
}

// A store whose reads wait a loop turn, so two callers can interleave.
class StoreLento final : public velplat::SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_await velplat::delay(std::chrono::milliseconds(0));
        co_return co_await m_dentro->read(key);
    }
    QCoro::Task<> write(QString key, QString value) override { return m_dentro->write(key, value); }
    QCoro::Task<> remove(QString key) override { return m_dentro->remove(key); }
    QCoro::Task<bool> containsKey(QString key) override { return m_dentro->containsKey(key); }
    QCoro::Task<std::map<QString, QString>> readAll() override { return m_dentro->readAll(); }
    QCoro::Task<> removeAll() override { return m_dentro->removeAll(); }

private:
    std::unique_ptr<velplat::SecureStore> m_dentro = velplat::makeMemorySecureStore();
};

QStringList* g_registro = nullptr;

void registra(QtMsgType, const QMessageLogContext&, const QString& messaggio)
{
    if (g_registro)
        g_registro->append(messaggio);
}

TEST(CustodiaCodice, MakesOneCodeOnFirstNeedAndNeverLogsIt)
{
    StoreLento store;
    vl::DepositoStatoBackup deposito(store);
    int estrazioni = 0;
    vl::CustodiaCodice custodia(deposito, [&](qsizetype n) {
        ++estrazioni;
        return QByteArray(n, char(estrazioni));
    });
    QStringList registro;
    g_registro = &registro;
    const QtMessageHandler prima = qInstallMessageHandler(registra);
    // Two first uses at once still make a single code.
    QCoro::Task<vl::VlsbakCodiceRecupero> uno = custodia.codice();
    QCoro::Task<vl::VlsbakCodiceRecupero> due = custodia.codice();
    const QString primo = waitOrThrow(std::move(uno)).testo();
    const QString secondo = waitOrThrow(std::move(due)).testo();
    qInstallMessageHandler(prima);
    g_registro = nullptr;

    EXPECT_EQ(primo, QString(48, QLatin1Char('1')));
    EXPECT_EQ(secondo, primo);
    EXPECT_EQ(estrazioni, 1);
    EXPECT_EQ(waitOrThrow(deposito.codiceDiRecupero()), primo);
    EXPECT_TRUE(waitOrThrow(deposito.codiciDiPrima()).isEmpty());
    EXPECT_FALSE(registro.isEmpty());
    for (const QString& riga : std::as_const(registro)) {
        EXPECT_TRUE(riga.startsWith(QStringLiteral("[backup] "))) << riga.toStdString();
        EXPECT_FALSE(riga.contains(QStringLiteral("1111"))) << riga.toStdString();
    }
}

struct Richiesta {
    QString metodo;
    QString percorso;
    Json dati;
};

Json custodiaJson(qsizetype lunghezzaCodice, qsizetype lunghezzaId)
{
    Json c = Json::object();
    c["codice"] = std::string(size_t(lunghezzaCodice), 'K');
    c["vault_studio_id"] = std::string(size_t(lunghezzaId), 'f');
    return c;
}

Json corpo(const char* testo)
{
    return Json::parse(testo);
}

struct CasoRisposta {
    const char* nome;
    std::optional<vl::RispostaHttpCustodia> risposta;
    bool raggiunto;
    bool ok;
    bool conCustodia;
};

TEST(HttpCustodiaServer, AnswersBecomeReachedRefusedOrNoAnswer)
{
    Json buona = corpo(R"({"ok":true})");
    buona["custodia"] = custodiaJson(48, 32);
    Json corta = corpo(R"({"ok":true})");
    corta["custodia"] = custodiaJson(47, 32);
    const CasoRisposta casi[] = {
        {"record held", vl::RispostaHttpCustodia{200, buona}, true, true, true},
        {"47-character code", vl::RispostaHttpCustodia{200, corta}, true, true, false},
        {"none held", vl::RispostaHttpCustodia{200, corpo(R"({"ok":true,"custodia":null})")}, true, true, false},
        {"not ok", vl::RispostaHttpCustodia{200, corpo(R"({"ok":false})")}, true, false, false},
        {"404 other error", vl::RispostaHttpCustodia{404, corpo(R"({"error":"non_trovata"})")}, true, false, false},
        {"500 text body", vl::RispostaHttpCustodia{500, Json("errore interno")}, true, false, false},
        {"404 unknown device", vl::RispostaHttpCustodia{404, corpo(R"({"error":"dispositivo_sconosciuto"})")}, false,
         false, false},
        {"401", vl::RispostaHttpCustodia{401, corpo(R"({"error":"altro"})")}, false, false, false},
        {"no status", vl::RispostaHttpCustodia{std::nullopt, Json()}, false, false, false},
        {"client failure", std::nullopt, false, false, false},
    };
    for (const CasoRisposta& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const std::optional<vl::RispostaHttpCustodia> risposta = caso.risposta;
        vl::HttpCustodiaServer server(
            [risposta](QString, QString, Json) -> QCoro::Task<std::optional<vl::RispostaHttpCustodia>> {
                co_return risposta;
            },
            []() -> QCoro::Task<QString> { co_return QStringLiteral("d1"); });
        const vl::RispostaCustodia r = waitOrThrow(server.leggi());
        EXPECT_EQ(r.raggiunto, caso.raggiunto);
        EXPECT_EQ(r.ok, caso.ok);
        EXPECT_EQ(r.custodia.has_value(), caso.conCustodia);
        if (r.custodia) {
            EXPECT_EQ(r.custodia->codice, QString(48, QLatin1Char('K')));
            EXPECT_EQ(r.custodia->vaultStudioId, QString(32, QLatin1Char('f')));
            EXPECT_FALSE(r.custodia->toString().contains(QStringLiteral("KKKK")));
        }
    }
}

TEST(HttpCustodiaServer, ReadAndDepositShapeTheirRequests)
{
    std::vector<Richiesta> inviate;
    vl::HttpCustodiaServer server(
        [&](QString metodo, QString percorso, Json dati) -> QCoro::Task<std::optional<vl::RispostaHttpCustodia>> {
            inviate.push_back({metodo, percorso, dati});
            co_return vl::RispostaHttpCustodia{200, corpo(R"({"ok":true,"custodia":null})")};
        },
        []() -> QCoro::Task<QString> { co_return QStringLiteral("0123456789abcdef0123456789abcdef"); });
    waitOrThrow(server.leggi());
    waitOrThrow(server.deposita({kA, QString(32, QLatin1Char('e'))}));
    ASSERT_EQ(inviate.size(), 2u);
    EXPECT_EQ(inviate[0].metodo, QStringLiteral("GET"));
    EXPECT_EQ(inviate[0].percorso, QStringLiteral("/backup/custodia"));
    EXPECT_EQ(inviate[0].dati.dump(), R"({"device_id":"0123456789abcdef0123456789abcdef"})");
    EXPECT_EQ(inviate[1].metodo, QStringLiteral("POST"));
    EXPECT_EQ(inviate[1].percorso, QStringLiteral("/backup/custodia"));
    EXPECT_EQ(inviate[1].dati.dump(), QStringLiteral(R"({"device_id":"0123456789abcdef0123456789abcdef","codice":"%1",)"
                                                     R"("vault_studio_id":"%2"})")
                                          .arg(kA, QString(32, QLatin1Char('e')))
                                          .toStdString());
}

TEST(HttpCustodiaServer, WithoutADeviceIdNothingIsSent)
{
    int inviate = 0;
    vl::HttpCustodiaServer server(
        [&](QString, QString, Json) -> QCoro::Task<std::optional<vl::RispostaHttpCustodia>> {
            ++inviate;
            co_return std::nullopt;
        },
        []() -> QCoro::Task<QString> {
            throw std::runtime_error("nessuno studio");
            co_return QString();
        });
    const vl::RispostaCustodia r = waitOrThrow(server.deposita({kA, QString(32, QLatin1Char('e'))}));
    EXPECT_FALSE(r.raggiunto);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(inviate, 0);
}

TEST(CustodiaRemota, RecordNeedsTextsOfTheRightLengths)
{
    EXPECT_TRUE(vl::CustodiaRemota::daJson(custodiaJson(48, 32)).has_value());
    EXPECT_FALSE(vl::CustodiaRemota::daJson(custodiaJson(48, 31)).has_value());
    EXPECT_FALSE(vl::CustodiaRemota::daJson(custodiaJson(49, 32)).has_value());
    EXPECT_FALSE(vl::CustodiaRemota::daJson(corpo(R"({"codice":5,"vault_studio_id":"x"})")).has_value());
    EXPECT_FALSE(vl::CustodiaRemota::daJson(Json("testo")).has_value());
}

} // namespace

} // namespace custodia_test
