#include "vl_studio/core/vault/deposito_mazzo.h"

#include "tests/vl_studio/core/vault/luoghi_cloud_finti.h"

#include <gtest/gtest.h>

namespace deposito_mazzo_test {

using Json = nlohmann::ordered_json;

const QString kStudio = QStringLiteral("Studio-1");

velplat::SecretBytes segretoDi(char c)
{
    return velplat::SecretBytes::copyOf(QByteArray(32, c));
}

struct Banco {
    veltest::RelayMazzo relay;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& r, int) { return relay.rispondi(r); }};
    std::shared_ptr<veltest::LuogoFinto> drive = std::make_shared<veltest::LuogoFinto>(QStringLiteral("drive"));
    std::shared_ptr<veltest::LuogoFinto> icloud = std::make_shared<veltest::LuogoFinto>(QStringLiteral("icloud"));
    std::shared_ptr<vl::PortachiaviEpoche> anello = std::make_shared<vl::PortachiaviEpoche>();
    std::shared_ptr<vl::HttpTrasportoMazzo> trasporto =
            std::make_shared<vl::HttpTrasportoMazzo>(veltest::clientVerso(server.origin()));

    Banco() { anello->deposita(vl::AmbitoChiave::studio, 1, kStudio, segretoDi('1')); }

    vl::DepositoMazzo deposito()
    {
        // An explicit copy: QCoro moves from a returned member.
        auto fonteAnello = [this]() -> QCoro::Task<std::shared_ptr<vl::PortachiaviEpoche>> {
            std::shared_ptr<vl::PortachiaviEpoche> copia = anello;
            co_return copia;
        };
        auto fonteId = []() -> QCoro::Task<QString> { co_return QStringLiteral("d0d0"); };
        return vl::DepositoMazzo({drive, icloud}, trasporto, fonteId, kStudio, fonteAnello, [] { return qint64(99); });
    }
    vl::EsitoDepositoMazzo aggiorna() { return veltest::waitOrThrow(deposito().aggiorna()); }
    velplat::SecretBytes meta()
    {
        std::lock_guard lock(relay.mutex);
        return velplat::SecretBytes::copyOf(relay.meta);
    }
    std::optional<vl::FileMazzo> mazzoIn(const veltest::LuogoFinto& luogo)
    {
        const auto it = luogo.file.find(vl::nomeFileMazzo(kStudio));
        if (it == luogo.file.end())
            return std::nullopt;
        return vl::FileMazzo::daByte(it->second);
    }
    vl::ContenutoMazzo apri(const veltest::LuogoFinto& luogo) { return veltest::waitOrThrow(vl::apriMazzo(*mazzoIn(luogo), meta())); }
    size_t prove()
    {
        std::lock_guard lock(relay.mutex);
        return relay.prove.size();
    }
};

TEST(DepositoMazzo, AFirstRunWritesTheDeckEverywhereAndStoresTheProofDigest)
{
    Banco banco;
    EXPECT_EQ(banco.aggiorna(), vl::EsitoDepositoMazzo::scritto);

    const vl::ContenutoMazzo suDrive = banco.apri(*banco.drive);
    const vl::ContenutoMazzo suICloud = banco.apri(*banco.icloud);
    ASSERT_EQ(suDrive.voci.size(), 1);
    EXPECT_EQ(suDrive.voci[0].casella(), QStringLiteral("studio|Studio-1|1"));
    EXPECT_TRUE(suDrive.prova == suICloud.prova);
    EXPECT_EQ(banco.mazzoIn(*banco.drive)->studioId, kStudio);
    EXPECT_EQ(banco.mazzoIn(*banco.drive)->versione, 3);
    EXPECT_EQ(banco.mazzoIn(*banco.drive)->scrittoMs, 99);

    ASSERT_EQ(banco.prove(), 1u);
    const Json prova = banco.relay.prove[0];
    EXPECT_EQ(prova["device_id"], "d0d0");
    EXPECT_EQ(prova["versione"], 3);
    EXPECT_EQ(QString::fromStdString(prova["prova_hash"].get<std::string>()),
              veltest::waitOrThrow(vl::improntaProva(suDrive.prova)));
    const auto seen = banco.server.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/relay/keys/meta") << "on the base address, not under /dash";
    EXPECT_EQ(veltest::corpoDi(seen[0]), (Json{{"device_id", "d0d0"}}));
}

TEST(DepositoMazzo, ACurrentDeckEverywhereWithTheProofStoredIsLeftAlone)
{
    Banco banco;
    ASSERT_EQ(banco.aggiorna(), vl::EsitoDepositoMazzo::scritto);
    banco.relay.provaPronta = true;
    const int scritture = banco.drive->scritture;
    EXPECT_EQ(banco.aggiorna(), vl::EsitoDepositoMazzo::giaFresco);
    EXPECT_EQ(banco.drive->scritture, scritture);
}

TEST(DepositoMazzo, ANewKeyOrAPlaceWithoutDeckRewritesWithTheSameProofAndCloudHalf)
{
    Banco banco;
    ASSERT_EQ(banco.aggiorna(), vl::EsitoDepositoMazzo::scritto);
    const vl::FileMazzo prima = *banco.mazzoIn(*banco.drive);
    const vl::ContenutoMazzo contenutoPrima = banco.apri(*banco.drive);
    banco.relay.provaPronta = true;

    // A place that lost its deck, and an entry the ring no longer holds, which must survive.
    banco.icloud->file.clear();
    vl::ContenutoMazzo conVecchia = contenutoPrima;
    conVecchia.voci << vl::VoceMazzo{vl::AmbitoChiave::conv, QStringLiteral("c-old"), 2, segretoDi('o')};
    const vl::FileMazzo ricucito = veltest::waitOrThrow(vl::chiudiMazzo(vl::fonteCasualeSicura(), conVecchia,
                                                                        prima.metaCloud, banco.meta(), 5, kStudio, 3));
    banco.drive->file[vl::nomeFileMazzo(kStudio)] = ricucito.inByte();
    banco.anello->deposita(vl::AmbitoChiave::studio, 2, kStudio, segretoDi('2'));

    EXPECT_EQ(banco.aggiorna(), vl::EsitoDepositoMazzo::scritto);
    EXPECT_EQ(banco.prove(), 1u) << "the back end already holds this proof";
    for (const auto& luogo : {banco.drive, banco.icloud}) {
        EXPECT_EQ(banco.mazzoIn(*luogo)->metaCloud, prima.metaCloud) << luogo->id().toStdString();
        const vl::ContenutoMazzo dopo = banco.apri(*luogo);
        EXPECT_TRUE(dopo.prova == contenutoPrima.prova);
        QStringList caselle;
        for (const vl::VoceMazzo& voce : dopo.voci)
            caselle << voce.casella();
        EXPECT_EQ(caselle, (QStringList{QStringLiteral("studio|Studio-1|1"), QStringLiteral("studio|Studio-1|2"),
                                        QStringLiteral("conv|c-old|2")}));
    }
}

TEST(DepositoMazzo, ADeckOfAnotherVersionGetsAFreshProofAndCloudHalf)
{
    Banco banco;
    ASSERT_EQ(banco.aggiorna(), vl::EsitoDepositoMazzo::scritto);
    const vl::FileMazzo vecchio = *banco.mazzoIn(*banco.drive);
    const vl::ContenutoMazzo contenutoVecchio = banco.apri(*banco.drive);
    {
        std::lock_guard lock(banco.relay.mutex);
        banco.relay.versione = 4;
        banco.relay.meta = QByteArray(32, '\x33');
        banco.relay.provaPronta = true;
    }
    EXPECT_EQ(banco.aggiorna(), vl::EsitoDepositoMazzo::scritto);
    const vl::FileMazzo nuovo = *banco.mazzoIn(*banco.drive);
    EXPECT_EQ(nuovo.versione, 4);
    EXPECT_NE(nuovo.metaCloud, vecchio.metaCloud);
    EXPECT_FALSE(banco.apri(*banco.drive).prova == contenutoVecchio.prova);
    EXPECT_EQ(banco.prove(), 2u) << "a fresh proof is stored although the old one was ready";
}

TEST(DepositoMazzo, EachReasonToWriteNothing)
{
    struct Caso {
        const char* nome;
        std::function<void(Banco&)> prepara;
        vl::EsitoDepositoMazzo atteso;
    };
    const std::vector<Caso> casi = {
        {"nessun luogo raggiungibile",
         [](Banco& b) { b.drive->raggiungibile = b.icloud->raggiungibile = false; },
         vl::EsitoDepositoMazzo::nessunCloud},
        {"anello vuoto", [](Banco& b) { b.anello = std::make_shared<vl::PortachiaviEpoche>(); },
         vl::EsitoDepositoMazzo::nessunaChiave},
        {"meta non attiva", [](Banco& b) { b.relay.stato = "pending"; }, vl::EsitoDepositoMazzo::nienteMeta},
        {"relay giù", [](Banco& b) { b.relay.guasto = veltest::answer(502, "oops"); },
         vl::EsitoDepositoMazzo::nienteMeta},
        {"ogni scrittura rifiutata",
         [](Banco& b) { b.drive->rifiutaScrittura = b.icloud->rifiutaScrittura = true; },
         vl::EsitoDepositoMazzo::nonScritto},
    };
    for (const Caso& caso : casi) {
        Banco banco;
        caso.prepara(banco);
        EXPECT_EQ(banco.aggiorna(), caso.atteso) << caso.nome;
        EXPECT_EQ(banco.prove(), 0u) << caso.nome;
    }
    EXPECT_EQ(vl::nomeDi(vl::EsitoDepositoMazzo::giaFresco), QStringLiteral("EsitoDepositoMazzo.giaFresco"));
}

TEST(DepositoMazzo, OneUnreachablePlaceIsSkippedAndAFailedDigestIsNotWritten)
{
    Banco banco;
    banco.drive->raggiungibile = false;
    EXPECT_EQ(banco.aggiorna(), vl::EsitoDepositoMazzo::scritto);
    EXPECT_TRUE(banco.drive->file.empty());
    EXPECT_TRUE(banco.mazzoIn(*banco.icloud));

    Banco rifiutato;
    rifiutato.relay.rispostaProva = veltest::json(409, Json{{"error", "versione_vecchia"}});
    EXPECT_EQ(rifiutato.aggiorna(), vl::EsitoDepositoMazzo::nonScritto);
    EXPECT_TRUE(rifiutato.mazzoIn(*rifiutato.drive)) << "the deck is written before the digest";
}

} // namespace deposito_mazzo_test
