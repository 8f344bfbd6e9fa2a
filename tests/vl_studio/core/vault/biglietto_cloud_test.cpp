#include "vl_studio/core/vault/biglietto_cloud.h"
#include "vl_studio/core/devices/roster_eccezioni.h"

#include "tests/vl_studio/core/vault/luoghi_cloud_finti.h"

#include <gtest/gtest.h>

namespace biglietto_cloud_test {

using Json = nlohmann::ordered_json;

const QString kStudio = QStringLiteral("studio-1");
const std::string kInvito = "0123456789abcdef0123456789abcdef";
constexpr qint64 kOra = 1'700'000'000'000;
constexpr qint64 kOraMs = 3'600'000;

vl::BigliettoCloud bigliettoDi(qint64 scadeTra, qint64 scrittoFa, const QString& studio = kStudio)
{
    return vl::BigliettoCloud{QString::fromStdString(kInvito), studio, kOra + scadeTra, QString(), kOra - scrittoFa};
}

// The invitation endpoint: mints one answer, remembers the bodies.
struct Banco {
    std::mutex mutex;
    std::vector<Json> corpi;
    veltest::FakeAnswer conio =
            veltest::json(200, Json{{"invito_id", "ffffffffffffffffffffffffffffffff"}, {"scade_ms", kOra + 86'400'000},
                                    {"impronta", "AB:CD"}});
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& r, int) {
        std::lock_guard lock(mutex);
        corpi.push_back(veltest::corpoDi(r));
        return r.path == "/relay/devices/invito" ? conio : veltest::json(404, Json::object());
    }};
    std::shared_ptr<veltest::LuogoFinto> drive = std::make_shared<veltest::LuogoFinto>(QStringLiteral("drive"));
    std::shared_ptr<veltest::LuogoFinto> icloud = std::make_shared<veltest::LuogoFinto>(QStringLiteral("icloud"));
    std::shared_ptr<veltest::LuogoFinto> spento = std::make_shared<veltest::LuogoFinto>(QStringLiteral("spento"));

    Banco() { spento->raggiungibile = false; }

    vl::DepositoBiglietto deposito()
    {
        auto fonteId = []() -> QCoro::Task<QString> { co_return QStringLiteral("d1"); };
        return vl::DepositoBiglietto({drive, spento, icloud},
                                     std::make_shared<vl::HttpTrasportoBigliettoCloud>(veltest::clientVerso(server.origin())),
                                     fonteId, kStudio, [] { return kOra; });
    }
    vl::EsitoDepositoBiglietto aggiorna() { return veltest::waitOrThrow(deposito().aggiorna()); }
    void posa(const vl::BigliettoCloud& biglietto)
    {
        drive->file[vl::kFileBiglietto] = biglietto.inByte();
        icloud->file[vl::kFileBiglietto] = biglietto.inByte();
    }
    std::optional<vl::BigliettoCloud> letto(const veltest::LuogoFinto& luogo)
    {
        const auto it = luogo.file.find(vl::kFileBiglietto);
        return it == luogo.file.end() ? std::nullopt : vl::BigliettoCloud::daByte(it->second);
    }
};

TEST(BigliettoCloud, RoundTripAndEveryRefusal)
{
    const vl::BigliettoCloud biglietto{QString::fromStdString(kInvito), kStudio, 42, QStringLiteral("AB"), 7};
    const QByteArray testo = biglietto.inByte();
    EXPECT_EQ(testo.toStdString(), "{\"formato\":\"vlsjoin/1\",\"invito_id\":\"" + kInvito
                                           + "\",\"studio_id\":\"studio-1\",\"scade_ms\":42,\"impronta\":\"AB\","
                                             "\"scritto_ms\":7}");
    const std::optional<vl::BigliettoCloud> letto = vl::BigliettoCloud::daByte(testo);
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->invitoId, biglietto.invitoId);
    EXPECT_EQ(letto->studioId, kStudio);
    EXPECT_EQ(letto->scadeMs, 42);
    EXPECT_EQ(letto->impronta, QStringLiteral("AB"));
    EXPECT_EQ(letto->scrittoMs, 7);

    const Json buono = Json::parse(testo.toStdString());
    const auto con = [&](const char* chiave, Json valore) {
        Json copia = buono;
        copia[chiave] = std::move(valore);
        return QByteArray::fromStdString(copia.dump());
    };
    const auto senza = [&](const char* chiave) {
        Json copia = buono;
        copia.erase(chiave);
        return QByteArray::fromStdString(copia.dump());
    };
    struct Caso {
        const char* nome;
        QByteArray byte;
    };
    const std::vector<Caso> casi = {
        {"vuoto", QByteArray()},
        {"non JSON", QByteArray("{\"formato\"")},
        {"numero", QByteArray("12")},
        {"UTF-8 rotto", QByteArray("{\"formato\":\"vlsjoin/1\xe2\x82\"}")},
        {"annidato a fondo", QByteArray(60000, '{')},
        {"troppo grande", QByteArray(vl::kMassimoByteBiglietto + 1, ' ')},
        {"altro formato", con("formato", "vlsjoin/2")},
        {"invito maiuscolo", con("invito_id", "0123456789ABCDEF0123456789abcdef")},
        {"invito corto", con("invito_id", kInvito.substr(1))},
        {"invito non esadecimale", con("invito_id", "g123456789abcdef0123456789abcdef")},
        {"invito mancante", senza("invito_id")},
        {"studio vuoto", con("studio_id", "")},
        {"studio numero", con("studio_id", 1)},
        {"scadenza testo", con("scade_ms", "42")},
        {"scadenza decimale", con("scade_ms", 4.5)},
        {"scadenza mancante", senza("scade_ms")},
    };
    for (const Caso& caso : casi)
        EXPECT_FALSE(vl::BigliettoCloud::daByte(caso.byte)) << caso.nome;

    const std::optional<vl::BigliettoCloud> scarno = vl::BigliettoCloud::daByte(con("impronta", 5));
    ASSERT_TRUE(scarno);
    EXPECT_EQ(scarno->impronta, QString());
    EXPECT_EQ(vl::BigliettoCloud::daByte(senza("scritto_ms"))->scrittoMs, 0);
}

TEST(BigliettoCloud, FreshnessHasTwelveHourEdges)
{
    constexpr qint64 ore = kOraMs;
    EXPECT_TRUE(bigliettoDi(13 * ore, 11 * ore).frescoPer(kStudio, kOra));
    EXPECT_FALSE(bigliettoDi(13 * ore, 12 * ore).frescoPer(kStudio, kOra)) << "written exactly 12 hours ago";
    EXPECT_FALSE(bigliettoDi(12 * ore, 0).frescoPer(kStudio, kOra)) << "exactly 12 hours left";
    EXPECT_FALSE(bigliettoDi(13 * ore, 0, QStringLiteral("Studio-1")).frescoPer(kStudio, kOra));
    vl::BigliettoCloud estremo = bigliettoDi(0, 0);
    estremo.scadeMs = std::numeric_limits<qint64>::max();
    estremo.scrittoMs = std::numeric_limits<qint64>::min();
    EXPECT_FALSE(estremo.frescoPer(kStudio, kOra));
}

TEST(DepositoBiglietto, FreshTicketsEverywhereMintNothing)
{
    Banco banco;
    banco.posa(bigliettoDi(13 * kOraMs, 11 * kOraMs));
    EXPECT_EQ(banco.aggiorna(), vl::EsitoDepositoBiglietto::giaFresco);
    EXPECT_TRUE(banco.server.seen().empty());
}

TEST(DepositoBiglietto, AStaleTicketIsReplacedOnEveryReachablePlace)
{
    Banco banco;
    banco.posa(bigliettoDi(13 * kOraMs, 12 * kOraMs));
    banco.icloud->file.clear();
    banco.icloud->rifiutaScrittura = true;
    EXPECT_EQ(banco.aggiorna(), vl::EsitoDepositoBiglietto::scritto);

    ASSERT_EQ(banco.corpi.size(), 1u);
    EXPECT_EQ(banco.corpi[0].dump(), R"({"device_id":"d1","per":"cloud"})");
    const std::optional<vl::BigliettoCloud> nuovo = banco.letto(*banco.drive);
    ASSERT_TRUE(nuovo);
    EXPECT_EQ(nuovo->invitoId, QStringLiteral("ffffffffffffffffffffffffffffffff"));
    EXPECT_EQ(nuovo->impronta, QStringLiteral("AB:CD"));
    EXPECT_EQ(nuovo->studioId, kStudio);
    EXPECT_EQ(nuovo->scrittoMs, kOra);
    EXPECT_TRUE(banco.spento->file.empty()) << "an unreachable place is not written";
}

TEST(DepositoBiglietto, UnusableMintsAndRefusedWrites)
{
    struct Caso {
        const char* nome;
        veltest::FakeAnswer conio;
        bool scritturaRifiutata;
        vl::EsitoDepositoBiglietto atteso;
    };
    const std::vector<Caso> casi = {
        {"invito maiuscolo",
         veltest::json(200, Json{{"invito_id", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}, {"scade_ms", kOra}}), false,
         vl::EsitoDepositoBiglietto::nonConiato},
        {"scadenza mancante", veltest::json(200, Json{{"invito_id", kInvito}}), false,
         vl::EsitoDepositoBiglietto::nonConiato},
        {"rifiutato", veltest::json(403, Json{{"error", "non_principale"}}), false,
         vl::EsitoDepositoBiglietto::nonConiato},
        {"nessuna scrittura", veltest::json(200, Json{{"invito_id", kInvito}, {"scade_ms", kOra}}), true,
         vl::EsitoDepositoBiglietto::nonConiato},
    };
    for (const Caso& caso : casi) {
        Banco banco;
        banco.conio = caso.conio;
        banco.drive->rifiutaScrittura = banco.icloud->rifiutaScrittura = caso.scritturaRifiutata;
        EXPECT_EQ(banco.aggiorna(), caso.atteso) << caso.nome;
        EXPECT_TRUE(banco.drive->file.empty()) << caso.nome;
    }

    Banco nessuno;
    nessuno.drive->raggiungibile = nessuno.icloud->raggiungibile = false;
    EXPECT_EQ(nessuno.aggiorna(), vl::EsitoDepositoBiglietto::nessunCloud);

    Banco giu;
    giu.conio = veltest::answer(503, "");
    try {
        giu.aggiorna();
        ADD_FAILURE() << "a 503 mint was taken as an answer";
    } catch (const vl::RosterRifiutoException& rifiuto) {
        EXPECT_EQ(rifiuto.codice(), QStringLiteral("rete_non_disponibile"));
        EXPECT_EQ(rifiuto.status(), 0);
    }
}

TEST(DepositoBiglietto, SwitchingOffWithdrawsThenDeletesEverywhere)
{
    Banco banco;
    banco.posa(bigliettoDi(13 * kOraMs, 0));
    banco.drive->rifiutaCancellazione = true;
    veltest::waitOrThrow(banco.deposito().spegni());
    ASSERT_EQ(banco.corpi.size(), 1u);
    EXPECT_EQ(banco.corpi[0].dump(), R"({"device_id":"d1","per":"cloud","ritira":true})");
    EXPECT_TRUE(banco.letto(*banco.drive)) << "a failed deletion leaves the file";
    EXPECT_FALSE(banco.letto(*banco.icloud)) << "the next place is still tried";

    Banco giu;
    giu.posa(bigliettoDi(13 * kOraMs, 0));
    giu.conio = veltest::answer(500, "");
    EXPECT_THROW(veltest::waitOrThrow(giu.deposito().spegni()), vl::RosterRifiutoException);
    EXPECT_TRUE(giu.letto(*giu.icloud)) << "nothing deleted after a network failure";
}

} // namespace biglietto_cloud_test
