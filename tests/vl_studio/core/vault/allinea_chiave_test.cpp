#include "vl_studio/core/vault/allinea_chiave.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/vault/vlsbak_test_support.h"

#include <QMap>

#include <gtest/gtest.h>

namespace allinea_chiave_test {

const QString kC1 = QString::fromLatin1(veltest::kCodice);
const QString kC2 = QString::fromLatin1(veltest::kAltroCodice);
const QString kC3 = QStringLiteral("000000000000000000000000000000000000000000000003");
const QString kS1 = QStringLiteral("11111111111111111111111111111111");
const QString kS2 = QStringLiteral("22222222222222222222222222222222");
const QString kSDispositivo = QStringLiteral("dddddddddddddddddddddddddddddddd");
constexpr qint64 kAdessoMs = 1700000000000;

class PostoInMemoria final : public vl::PortaFileCloud {
public:
    explicit PostoInMemoria(QString id)
        : m_id(std::move(id))
    {
    }
    QString id() const override { return m_id; }
    QCoro::Task<> scriviFile(QString nome, QByteArray byte) override
    {
        ++scritture;
        if (rompiScrittura)
            throw std::runtime_error("scrittura rifiutata");
        if (!scritturaPersa)
            file.insert(nome, byte);
        co_return;
    }
    QCoro::Task<vl::LetturaFileCloud> leggiFile(QString nome) override
    {
        if (!leggibile)
            co_return vl::LetturaFileCloud::illeggibile();
        if (!file.contains(nome))
            co_return vl::LetturaFileCloud::senzaFile();
        co_return vl::LetturaFileCloud{true, file.value(nome)};
    }
    QCoro::Task<> cancellaFile(QString nome) override
    {
        file.remove(nome);
        co_return;
    }
    std::optional<vl::FileChiaveBackup> chiave() const
    {
        if (!file.contains(vl::kFileChiaveBackup))
            return std::nullopt;
        return vl::FileChiaveBackup::daByte(file.value(vl::kFileChiaveBackup));
    }

    QMap<QString, QByteArray> file;
    bool leggibile = true;
    bool rompiScrittura = false;
    bool scritturaPersa = false;
    int scritture = 0;

private:
    QString m_id;
};

nlohmann::ordered_json custodiaJson(const QString& codice, const QString& studio)
{
    nlohmann::ordered_json c = nlohmann::ordered_json::object();
    c["codice"] = codice.toStdString();
    c["vault_studio_id"] = studio.toStdString();
    return c;
}

// The back end's answers: nothing (no answer), or the record it holds (null: none).
struct Server {
    bool raggiungibile = true;
    std::optional<nlohmann::ordered_json> custodia;
    // The record the deposit answers with; by default the one deposited.
    std::optional<nlohmann::ordered_json> rispostaDeposito;
    QList<nlohmann::ordered_json> depositi;
};

struct Banco {
    std::unique_ptr<velplat::SecureStore> store = velplat::makeMemorySecureStore();
    vl::DepositoStatoBackup codici{*store};
    vl::CustodiaCodice custodia{codici, [](qsizetype n) { return QByteArray(n, '\x07'); }};
    std::shared_ptr<Server> server = std::make_shared<Server>();
    std::shared_ptr<PostoInMemoria> drive = std::make_shared<PostoInMemoria>("drive");
    std::shared_ptr<PostoInMemoria> icloud = std::make_shared<PostoInMemoria>("icloud");
    QMap<QString, bool> accesi{{"drive", true}, {"icloud", false}};
    QString studio = kSDispositivo;

    bool allinea()
    {
        std::shared_ptr<Server> s = server;
        vl::InvioCustodia invia = [s](QString metodo, QString, nlohmann::ordered_json dati)
            -> QCoro::Task<std::optional<vl::RispostaHttpCustodia>> {
            if (!s->raggiungibile)
                co_return std::nullopt;
            nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
            corpo["ok"] = true;
            if (metodo == QStringLiteral("POST")) {
                s->depositi.append(dati);
                corpo["custodia"] = s->rispostaDeposito.value_or(custodiaJson(
                    QString::fromStdString(dati["codice"].get<std::string>()),
                    QString::fromStdString(dati["vault_studio_id"].get<std::string>())));
            } else {
                corpo["custodia"] = s->custodia.value_or(nullptr);
            }
            co_return vl::RispostaHttpCustodia{200, corpo};
        };
        vl::HttpCustodiaServer http(invia, []() -> QCoro::Task<QString> { co_return QStringLiteral("dev-1"); });
        vl::DipendenzeAllineaChiave dip;
        dip.accesa = [this](QString id) -> QCoro::Task<bool> { co_return accesi.value(id); };
        dip.idStudio = [this]() -> QCoro::Task<QString> { co_return studio; };
        dip.scriviIdStudio = [this](QString id) -> QCoro::Task<> {
            studio = id;
            co_return;
        };
        dip.adessoMs = []() { return kAdessoMs; };
        vl::AllineaChiave allinea(*store, codici, custodia, http, {drive, icloud}, dip);
        return veltest::waitOrThrow(allinea.allinea());
    }
    std::optional<QString> codice() { return veltest::waitOrThrow(codici.codiceDiRecupero()); }
    QStringList prima() { return veltest::waitOrThrow(codici.codiciDiPrima()); }
    std::optional<QDateTime> segno(const QString& posto)
    {
        return veltest::waitOrThrow(vl::chiaveVerificataIl(*store, posto));
    }
    void mettiFile(PostoInMemoria& posto, const QString& codice, const QString& studioId, QStringList precedenti,
                   qint64 scritto)
    {
        posto.file.insert(vl::kFileChiaveBackup, vl::FileChiaveBackup{codice, studioId, precedenti, scritto}.inByte());
    }
};

TEST(AllineaChiave, DecisionPrefersTheBackEndThenTheNewestFile)
{
    auto lettura = [](const QString& codice, const QString& studio, QStringList prima, qint64 ms) {
        return vl::LetturaChiave{true, vl::FileChiaveBackup{codice, studio, prima, ms}};
    };
    const QList<vl::LetturaChiave> letture{lettura(kC1, kS1, {}, 100), lettura(kC2, kS2, {kC3}, 200),
                                           vl::LetturaChiave::illeggibile()};
    struct Caso {
        const char* nome;
        vl::RispostaCustodia risposta;
        std::optional<QString> attuale;
        QList<vl::LetturaChiave> letture;
        bool procedi;
        std::optional<QString> codice;
        std::optional<QString> studio;
        QStringList altri;
        bool deposita;
    } casi[] = {
        {"no answer, two files", vl::RispostaCustodia::nessunaRisposta(), std::nullopt, letture, true, kC2, kS2,
         {kC3, kC1}, false},
        {"custody wins", {true, true, vl::CustodiaRemota{kC3, kS1}}, kC1, letture, true, kC3, kS1, {kC1, kC2}, false},
        {"answered without custody", {true, true, std::nullopt}, kC1, {}, true, kC1, std::nullopt, {}, true},
        {"refused, no file", vl::RispostaCustodia::rifiutata(), std::nullopt, {}, true, std::nullopt, std::nullopt, {},
         false},
        {"nothing reliable", vl::RispostaCustodia::nessunaRisposta(), kC1, {vl::LetturaChiave::illeggibile()}, false,
         kC1, std::nullopt, {}, false},
    };
    for (const Caso& c : casi) {
        const vl::DecisioneChiave d = vl::decidiChiave(c.letture, {}, c.attuale, c.risposta);
        EXPECT_EQ(d.procedi, c.procedi) << c.nome;
        EXPECT_EQ(d.codice, c.codice) << c.nome;
        EXPECT_EQ(d.vaultStudioId, c.studio) << c.nome;
        EXPECT_EQ(d.precedenti, c.altri) << c.nome;
        EXPECT_EQ(d.deposita, c.deposita) << c.nome;
    }
}

TEST(AllineaChiave, AligningBringsEveryPlaceToOneCode)
{
    struct Caso {
        const char* nome;
        std::function<void(Banco&)> prepara;
        bool esito;
        std::function<void(Banco&)> verifica;
    } casi[] = {
        {"reinstall takes the back end's code and writes Drive",
         [](Banco& b) { b.server->custodia = custodiaJson(kC1, kS1); },
         true,
         [](Banco& b) {
             EXPECT_EQ(b.codice(), kC1);
             EXPECT_EQ(b.studio, kS1);
             ASSERT_TRUE(b.drive->chiave());
             EXPECT_EQ(b.drive->chiave()->codice, kC1);
             EXPECT_EQ(b.drive->chiave()->scrittoMs, kAdessoMs);
             EXPECT_EQ(b.segno("drive"), QDateTime::fromMSecsSinceEpoch(kAdessoMs).toLocalTime());
             EXPECT_TRUE(b.server->depositi.isEmpty());
             EXPECT_EQ(b.icloud->scritture, 0);
         }},
        {"a Drive file is adopted, deposited and not rewritten",
         [](Banco& b) { b.mettiFile(*b.drive, kC2, kS2, {kC3}, 5); },
         true,
         [](Banco& b) {
             EXPECT_EQ(b.codice(), kC2);
             EXPECT_EQ(b.prima(), QStringList{kC3});
             EXPECT_EQ(b.studio, kS2);
             ASSERT_EQ(b.server->depositi.size(), 1);
             EXPECT_EQ(b.server->depositi[0]["codice"], kC2.toStdString());
             EXPECT_EQ(b.drive->scritture, 0);
             EXPECT_TRUE(b.segno("drive").has_value());
         }},
        {"the back end already held another code",
         [](Banco& b) {
             veltest::waitOrThrow(b.codici.scriviCodiceDiRecupero(kC1));
             b.server->rispostaDeposito = custodiaJson(kC2, kS2);
         },
         true,
         [](Banco& b) {
             EXPECT_EQ(b.codice(), kC2);
             EXPECT_EQ(b.prima(), QStringList{kC1});
             ASSERT_TRUE(b.drive->chiave());
             EXPECT_EQ(b.drive->chiave()->codice, kC2);
             EXPECT_EQ(b.drive->chiave()->precedenti, QStringList{kC1});
         }},
        {"unreachable and no file: nothing is made",
         [](Banco& b) { b.server->raggiungibile = false; },
         false,
         [](Banco& b) {
             EXPECT_FALSE(b.codice().has_value());
             EXPECT_EQ(b.drive->scritture, 0);
         }},
        {"a new vault generates, deposits and writes every switched-on readable place",
         [](Banco& b) {
             b.accesi["icloud"] = true;
             b.icloud->leggibile = false;
         },
         true,
         [](Banco& b) {
             const std::optional<QString> codice = b.codice();
             ASSERT_TRUE(codice.has_value());
             EXPECT_EQ(codice->size(), 48);
             ASSERT_EQ(b.server->depositi.size(), 1);
             EXPECT_EQ(b.server->depositi[0]["vault_studio_id"], kSDispositivo.toStdString());
             ASSERT_TRUE(b.drive->chiave());
             EXPECT_EQ(b.drive->chiave()->codice, *codice);
             EXPECT_EQ(b.icloud->scritture, 0);
         }},
        {"a switched-off Drive is not written",
         [](Banco& b) {
             b.server->custodia = custodiaJson(kC1, kS1);
             b.accesi["drive"] = false;
         },
         true,
         [](Banco& b) {
             EXPECT_EQ(b.drive->scritture, 0);
             EXPECT_EQ(b.codice(), kC1);
         }},
        {"a write that does not read back clears the mark",
         [](Banco& b) {
             b.server->custodia = custodiaJson(kC1, kS1);
             veltest::waitOrThrow(b.store->write(vl::chiaveVerificataSu("drive"), "123"));
             b.drive->scritturaPersa = true;
         },
         true,
         [](Banco& b) {
             EXPECT_EQ(b.drive->scritture, 1);
             EXPECT_FALSE(b.segno("drive").has_value());
         }},
        {"a failing write clears the mark and is not passed on",
         [](Banco& b) {
             b.server->custodia = custodiaJson(kC1, kS1);
             b.drive->rompiScrittura = true;
         },
         true,
         [](Banco& b) { EXPECT_FALSE(b.segno("drive").has_value()); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Banco banco;
        c.prepara(banco);
        EXPECT_EQ(banco.allinea(), c.esito);
        c.verifica(banco);
    }
}

TEST(AllineaChiave, MarksReadAsTimesOrNothing)
{
    std::unique_ptr<velplat::SecureStore> store = velplat::makeMemorySecureStore();
    EXPECT_EQ(vl::chiaveVerificataSu("drive"), QStringLiteral("vel_chiave_cloud_verificata_drive"));
    EXPECT_FALSE(veltest::waitOrThrow(vl::chiaveVerificataIl(*store, "drive")).has_value());
    veltest::waitOrThrow(store->write("vel_chiave_cloud_verificata_drive", "abc"));
    EXPECT_FALSE(veltest::waitOrThrow(vl::chiaveVerificataIl(*store, "drive")).has_value());
    veltest::waitOrThrow(store->write("vel_chiave_cloud_verificata_icloud", "1700000000000"));
    EXPECT_EQ(veltest::waitOrThrow(vl::chiaveVerificataIl(*store, "icloud")),
              QDateTime::fromMSecsSinceEpoch(1700000000000).toLocalTime());
}

} // namespace allinea_chiave_test
