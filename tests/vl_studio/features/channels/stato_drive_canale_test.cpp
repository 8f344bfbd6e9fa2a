#include "vl_studio/features/channels/providers/stato_drive_canale.h"

#include "vl_studio/core/api/api_client_provider.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/dash_data/dash_back_end.h"

#include <gtest/gtest.h>

namespace stato_drive_canale_test {

namespace {

using Json = nlohmann::ordered_json;

struct CasoDrive {
    const char* nome;
    int status;
    std::string corpo;
    vl::channels::StatoDriveCanale atteso;
};

vl::channels::StatoDriveCanale stato(bool connesso, bool isolato, std::optional<QString> account, qint64 byte, qint64 file,
                           std::optional<qint64> totale, std::optional<qint64> usata,
                           std::optional<QString> spazioErrore, bool spazioPresente)
{
    vl::channels::StatoDriveCanale made;
    made.driveConnesso = connesso;
    made.ambitoIsolato = isolato;
    made.account = std::move(account);
    made.backupByte = byte;
    made.backupFile = file;
    made.quotaTotaleByte = totale;
    made.quotaUsataByte = usata;
    made.spazioErrore = std::move(spazioErrore);
    made.spazioPresente = spazioPresente;
    return made;
}

class DriveCanaleReading : public testing::TestWithParam<CasoDrive> {};

TEST_P(DriveCanaleReading, TheAnswerBecomesThePlaceAsReported)
{
    const CasoDrive& caso = GetParam();
    dash_back_end::DashBackEnd back;
    back.rispondi("/channels/google/drive", caso.corpo, caso.status);
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(back.client())});

    const vl::channels::StatoDriveCanale letto = veltest::waitOrThrow(container.readFuture(vl::channels::driveCanaleProvider));

    EXPECT_EQ(letto, caso.atteso);
    EXPECT_EQ(back.richiesteA("/channels/google/drive"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Risposte, DriveCanaleReading,
    testing::Values(
        CasoDrive{"everything",
                  200,
                  R"({"drive_connesso":true,"ambito_isolato":true,"account":"ada@example.com","google_connesso":true,
                      "spazio":{"backup_byte":2048,"backup_file":"3","quota_totale_byte":100.9,
                      "quota_usata_byte":150}})",
                  stato(true, true, QStringLiteral("ada@example.com"), 2048, 3, 100, 150, std::nullopt, true)},
        CasoDrive{"textsAreNotBooleansAndNoSpace",
                  200,
                  R"({"drive_connesso":"true","ambito_isolato":1,"account":7,"spazio_errore":"quota_non_letta"})",
                  stato(false, false, std::nullopt, 0, 0, std::nullopt, std::nullopt, QStringLiteral("quota_non_letta"),
                        false)},
        CasoDrive{"spaceNotAnObject",
                  200,
                  R"({"drive_connesso":true,"spazio":[{"backup_file":4}]})",
                  stato(true, false, std::nullopt, 0, 0, std::nullopt, std::nullopt, std::nullopt, false)},
        CasoDrive{"unreadableNumbers",
                  200,
                  R"({"drive_connesso":true,"spazio":{"backup_file":"tre","backup_byte":null,"quota_totale_byte":-2.7,
                      "quota_usata_byte":true}})",
                  stato(true, false, std::nullopt, 0, 0, -2, std::nullopt, std::nullopt, true)}),
    [](const testing::TestParamInfo<CasoDrive>& info) { return std::string(info.param.nome); });

TEST(DriveCanaleFailure, AFailedReadIsADisconnectedPlaceCarryingTheFailure)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/channels/google/drive", R"({"error":"drive_giu"})", 500);
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(back.client())});

    const vl::channels::StatoDriveCanale letto = veltest::waitOrThrow(container.readFuture(vl::channels::driveCanaleProvider));

    EXPECT_FALSE(letto.driveConnesso);
    EXPECT_FALSE(letto.spazioPresente);
    EXPECT_FALSE(letto.quotaTotaleByte.has_value());
    ASSERT_TRUE(letto.errore.has_value());
    EXPECT_FALSE(letto.errore->isEmpty());
}

TEST(DriveCanaleFailure, ThePlaceIsKeptUntilThrownAway)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/channels/google/drive", R"({"drive_connesso":true})");
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(back.client())});

    veltest::waitOrThrow(container.readFuture(vl::channels::driveCanaleProvider));
    veltest::waitOrThrow(container.readFuture(vl::channels::driveCanaleProvider));
    EXPECT_EQ(back.richiesteA("/channels/google/drive"), 1);

    container.invalidate(vl::channels::driveCanaleProvider);
    veltest::waitOrThrow(container.readFuture(vl::channels::driveCanaleProvider));
    EXPECT_EQ(back.richiesteA("/channels/google/drive"), 2);
}

TEST(DriveCanaleFreeBytes, UsedIsTakenFromTheTotalWithinItsRange)
{
    struct Caso {
        std::optional<qint64> totale;
        std::optional<qint64> usata;
        std::optional<qint64> liberi;
    };
    const Caso casi[] = {
        {100, 150, 0},
        {1000, 250, 750},
        {100, -50, 100},
        {std::nullopt, 5, std::nullopt},
        {100, std::nullopt, std::nullopt},
        {-10, 0, 0},
    };
    for (const Caso& caso : casi) {
        vl::channels::StatoDriveCanale drive;
        drive.quotaTotaleByte = caso.totale;
        drive.quotaUsataByte = caso.usata;
        EXPECT_EQ(drive.byteLiberi(), caso.liberi)
            << caso.totale.value_or(-999) << " " << caso.usata.value_or(-999);
    }
}

} // namespace

} // namespace stato_drive_canale_test
