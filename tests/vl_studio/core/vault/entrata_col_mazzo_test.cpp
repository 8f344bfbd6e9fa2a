#include "vl_studio/core/vault/entrata_col_mazzo.h"

#include "tests/vl_studio/core/vault/luoghi_cloud_finti.h"

#include <gtest/gtest.h>

namespace entrata_col_mazzo_test {

using Json = nlohmann::ordered_json;

const QString kStudio = QStringLiteral("studio-1");

struct Banco {
    veltest::RelayMazzo relay;
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& r, int) { return relay.rispondi(r); }};
    std::shared_ptr<veltest::LuogoFinto> drive = std::make_shared<veltest::LuogoFinto>(QStringLiteral("drive"));
    std::shared_ptr<veltest::LuogoFinto> icloud = std::make_shared<veltest::LuogoFinto>(QStringLiteral("icloud"));

    // A deck of `studio` sealed with the relay's current server half (or `meta`).
    void posa(veltest::LuogoFinto& luogo, char prova, std::optional<QByteArray> meta = std::nullopt,
              const QString& studio = kStudio, std::optional<qint64> versione = std::nullopt)
    {
        vl::ContenutoMazzo contenuto;
        contenuto.prova = velplat::SecretBytes::copyOf(QByteArray(32, prova));
        contenuto.voci << vl::VoceMazzo{vl::AmbitoChiave::studio, studio, 5,
                                        velplat::SecretBytes::copyOf(QByteArray(32, 's'))};
        const vl::FileMazzo file = veltest::waitOrThrow(
                vl::chiudiMazzo(vl::fonteCasualeSicura(), contenuto, std::nullopt,
                                velplat::SecretBytes::copyOf(meta.value_or(relay.meta)), 0, studio,
                                versione.value_or(relay.versione)));
        luogo.file[vl::nomeFileMazzo(kStudio)] = file.inByte();
    }
    vl::EsitoEntrataMazzo prova()
    {
        auto fonteId = []() -> QCoro::Task<QString> { co_return QStringLiteral("nuovo"); };
        vl::EntrataColMazzo entrata({drive, icloud},
                                    std::make_shared<vl::HttpTrasportoMazzo>(veltest::clientVerso(server.origin())),
                                    fonteId, kStudio);
        return veltest::waitOrThrow(entrata.prova());
    }
    std::vector<Json> entrate()
    {
        std::lock_guard lock(relay.mutex);
        return relay.entrate;
    }
};

TEST(EntrataColMazzo, ADeckThatOpensAndIsAcceptedGivesItsKeys)
{
    Banco banco;
    banco.posa(*banco.drive, 'p', QByteArray(32, 'x'));    // sealed with another server half
    banco.posa(*banco.icloud, 'q');
    const vl::EsitoEntrataMazzo esito = banco.prova();
    EXPECT_TRUE(esito.entrato);
    EXPECT_EQ(esito.testo, QStringLiteral("entrato"));
    ASSERT_TRUE(esito.anello);
    EXPECT_TRUE(*esito.anello->segreto(vl::AmbitoChiave::studio, 5, kStudio)
                == velplat::SecretBytes::copyOf(QByteArray(32, 's')));

    const std::vector<Json> entrate = banco.entrate();
    ASSERT_EQ(entrate.size(), 1u) << "the deck that did not open was never proved";
    EXPECT_EQ(entrate[0].dump(), Json({{"device_id", "nuovo"},
                                       {"prova", vl::inBase64(QByteArray(32, 'q')).toStdString()}})
                                         .dump());
}

TEST(EntrataColMazzo, EachWayOfNotEntering)
{
    struct Caso {
        const char* nome;
        std::function<void(Banco&)> prepara;
        const char* testo;
        size_t prove;
    };
    const std::vector<Caso> casi = {
        {"nessun file", [](Banco&) {}, "nessun_mazzo", 0},
        {"luogo irraggiungibile",
         [](Banco& b) {
             b.posa(*b.drive, 'p');
             b.drive->raggiungibile = false;
         },
         "nessun_mazzo", 0},
        {"mazzo di altro studio", [](Banco& b) { b.posa(*b.drive, 'p', std::nullopt, QStringLiteral("studio-2")); },
         "nessun_mazzo", 0},
        {"file rotto", [](Banco& b) { b.drive->file[vl::nomeFileMazzo(kStudio)] = "{}"; }, "nessun_mazzo", 0},
        {"relay giù",
         [](Banco& b) {
             b.posa(*b.drive, 'p');
             b.relay.guasto = veltest::answer(500, "");
         },
         "niente_meta", 0},
        {"altra versione", [](Banco& b) { b.posa(*b.drive, 'p', std::nullopt, kStudio, 2); },
         "mazzo_di_altra_versione", 0},
        {"non si apre", [](Banco& b) { b.posa(*b.drive, 'p', QByteArray(32, 'x')); }, "non_si_apre", 0},
        {"rifiutato senza codice",
         [](Banco& b) {
             b.posa(*b.drive, 'p');
             b.relay.rispostaEntrata = veltest::json(403, Json{{"error", ""}});
         },
         "rifiutato", 1},
        {"rifiutato con codice",
         [](Banco& b) {
             b.posa(*b.drive, 'p');
             b.relay.rispostaEntrata = veltest::json(403, Json{{"error", "prova_errata"}});
         },
         "prova_errata", 1},
        {"riuscita ma non attivo",
         [](Banco& b) {
             b.posa(*b.drive, 'p');
             b.relay.rispostaEntrata = veltest::json(200, Json{{"stato", "pending"}});
         },
         "rifiutato", 1},
    };
    for (const Caso& caso : casi) {
        Banco banco;
        caso.prepara(banco);
        const vl::EsitoEntrataMazzo esito = banco.prova();
        EXPECT_FALSE(esito.entrato) << caso.nome;
        EXPECT_EQ(esito.testo, QString::fromLatin1(caso.testo)) << caso.nome;
        EXPECT_FALSE(esito.anello) << caso.nome;
        EXPECT_EQ(banco.entrate().size(), caso.prove) << caso.nome;
    }
}

} // namespace entrata_col_mazzo_test
