#include "vl_studio/core/vault/porta_drive_rest.h"

#include "tests/vl_studio/core/vault/destinazioni_test_support.h"
#include "tests/vl_studio/core/vault/finto_drive.h"

#include <gtest/gtest.h>

namespace caricamento_drive_test {

namespace {

using namespace std::chrono_literals;
using vl::BackupTargetMotivo;
using veltest::esitoDestinazione;
using veltest::stato;
using veltest::waitOrThrow;

constexpr qint64 kMiB = 1024 * 1024;

struct Banco {
    Banco()
        : conio(std::make_shared<veltest::ConioFisso>(QStringLiteral("gettone-1"), QStringLiteral("F")))
        , porta(std::make_shared<vl::PortaDriveRest>(conio, std::make_shared<vl::ReteDriveHttp>(drive.host()),
                                                     [this](std::chrono::milliseconds durata) { return aspetta(durata); }))
        , destinazione(porta)
    {
    }
    QCoro::Task<> aspetta(std::chrono::milliseconds durata)
    {
        attese.push_back(durata);
        co_return;
    }
    std::vector<std::string> intervalli() const
    {
        std::vector<std::string> made;
        for (const veltest::RichiestaVista& vista : drive.viste()) {
            if (vista.metodo == "PUT")
                made.push_back(vista.intestazione("Content-Range"));
        }
        return made;
    }

    veltest::FintoDrive drive;
    std::shared_ptr<veltest::ConioFisso> conio;
    std::shared_ptr<vl::PortaDriveRest> porta;
    vl::BackupTargetDrive destinazione;
    std::vector<std::chrono::milliseconds> attese;
};

TEST(CaricamentoDrive, SendsEightMebibytePiecesAndReadsTheStoredHeaderBack)
{
    Banco banco;
    // Just over one piece: the smallest upload that needs two.
    const qint64 lunghezza = 8 * kMiB + 1000;
    const QByteArray byte = veltest::snapshotDiProva(6, lunghezza - veltest::snapshotDiProva(6).size());
    ASSERT_EQ(byte.size(), lunghezza);
    banco.drive.creaFile("F", "snapshot_ab12cd34_6.vlsbak", "vecchio");
    auto aperture = std::make_shared<int>(0);

    const vl::SnapshotRemoto posato =
        waitOrThrow(banco.destinazione.posa(byte.size(), QStringLiteral("ab12cd34"), 6, veltest::apriDa(byte, aperture)));
    EXPECT_EQ(posato.nome, QStringLiteral("snapshot_ab12cd34_6.vlsbak"));
    EXPECT_EQ(posato.serie, 6);
    EXPECT_EQ(posato.byte, lunghezza);
    EXPECT_EQ(banco.intervalli(), (std::vector<std::string>{"bytes 0-8388607/8389608", "bytes 8388608-8389607/8389608"}));
    EXPECT_EQ(*aperture, 1);
    for (const veltest::RichiestaVista& vista : banco.drive.viste()) {
        if (vista.metodo == "PUT") {
            EXPECT_FALSE(vista.haIntestazione("Authorization"));
        }
    }
    const auto sessione = banco.drive.viste("POST", "/upload/drive/v3/files");
    ASSERT_EQ(sessione.size(), 1u);
    EXPECT_EQ(sessione[0].param("uploadType"), "resumable");
    EXPECT_EQ(sessione[0].intestazione("X-Upload-Content-Length"), "8389608");
    // The older file of that name went first, so exactly one remains, holding the new bytes.
    std::vector<veltest::FileFinto> stessi;
    for (const veltest::FileFinto& file : banco.drive.file()) {
        if (file.nome == "snapshot_ab12cd34_6.vlsbak")
            stessi.push_back(file);
    }
    ASSERT_EQ(stessi.size(), 1u);
    EXPECT_TRUE(stessi[0].contenuto == byte.toStdString());
    EXPECT_TRUE(banco.attese.empty());
}

TEST(CaricamentoDrive, ResumesFromWhatDriveConfirmedAfterAnInterruptedPiece)
{
    Banco banco;
    const QByteArray byte = veltest::snapshotDiProva(2, 8 * kMiB);
    // The first piece breaks after 4 MiB arrived.
    banco.drive.setGuasto([](int indice, const veltest::RichiestaVista&) {
        return indice == 0 ? veltest::GuastoPezzo{503, size_t(4 * kMiB)} : veltest::GuastoPezzo{};
    });
    auto aperture = std::make_shared<int>(0);
    const vl::SnapshotRemoto posato =
        waitOrThrow(banco.destinazione.posa(byte.size(), QString(), 2, veltest::apriDa(byte, aperture)));
    EXPECT_EQ(posato.serie, 2);
    const std::string totale = std::to_string(byte.size());
    const std::vector<std::string> intervalli = banco.intervalli();
    ASSERT_EQ(intervalli.size(), 3u);
    EXPECT_EQ(intervalli[0], "bytes 0-8388607/" + totale);
    EXPECT_EQ(intervalli[1], "bytes */" + totale);
    EXPECT_EQ(intervalli[2], "bytes 4194304-" + std::to_string(byte.size() - 1) + "/" + totale);
    EXPECT_EQ(banco.attese, (std::vector<std::chrono::milliseconds>{4s}));
    // Going back below what was read reopens the source once.
    EXPECT_EQ(*aperture, 2);
    EXPECT_TRUE(banco.drive.fileDiNome("snapshot_2.vlsbak")->contenuto == byte.toStdString());
}

TEST(CaricamentoDrive, GivesUpAfterSixFailuresInARowWithGrowingWaits)
{
    Banco banco;
    const QByteArray byte = veltest::snapshotDiProva(3);
    banco.drive.setGuasto([](int, const veltest::RichiestaVista&) { return veltest::GuastoPezzo{503, 0}; });
    const veltest::EsitoDestinazione esito =
        esitoDestinazione(banco.destinazione.posa(byte.size(), QString(), 3, veltest::apriDa(byte)));
    EXPECT_EQ(esito.stato, stato(BackupTargetMotivo::errore, QStringLiteral("HTTP 503: injected")));
    EXPECT_EQ(esito.messaggio, QStringLiteral("il caricamento non è finito"));
    EXPECT_EQ(banco.attese, (std::vector<std::chrono::milliseconds>{4s, 8s, 16s, 32s, 60s, 60s}));
    EXPECT_FALSE(banco.drive.fileDiNome("snapshot_3.vlsbak").has_value());
}

TEST(CaricamentoDrive, RefusalsAndShortSourcesEndAtOnce)
{
    struct Caso {
        int guasto;
        qint64 inPiu;
        vl::BackupTargetStato atteso;
    };
    const Caso casi[] = {
        {401, 0, stato(BackupTargetMotivo::tokenScaduto, QStringLiteral("injected"))},
        {404, 0, stato(BackupTargetMotivo::errore, QStringLiteral("HTTP 404: injected"))},
        {0, 1, stato(BackupTargetMotivo::errore, QStringLiteral("HTTP 400: HTTP 400"))},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.guasto);
        Banco banco;
        const QByteArray byte = veltest::snapshotDiProva(5);
        const int guasto = caso.guasto;
        banco.drive.setGuasto([guasto](int, const veltest::RichiestaVista&) { return veltest::GuastoPezzo{guasto, 0}; });
        const veltest::EsitoDestinazione esito = esitoDestinazione(
            banco.destinazione.posa(byte.size() + caso.inPiu, QString(), 5, veltest::apriDa(byte)));
        EXPECT_EQ(esito.stato, caso.atteso);
        EXPECT_TRUE(banco.attese.empty());
        EXPECT_FALSE(banco.drive.fileDiNome("snapshot_5.vlsbak").has_value());
    }
}

TEST(CaricamentoDrive, EmptyUploadSendsOneEmptyPiece)
{
    Banco banco;
    EXPECT_THROW(waitOrThrow(banco.destinazione.posa(0, QString(), 1, veltest::apriDa(QByteArray()))), vl::VlsbakException);
    EXPECT_EQ(banco.intervalli(), std::vector<std::string>{"bytes */0"});
    const auto pezzi = banco.drive.viste();
    EXPECT_EQ(pezzi.back().byteCorpo, 0u);
}

} // namespace

} // namespace caricamento_drive_test
