#include "vl_studio/core/media/media_download_machine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace media_download_machine_test {

using namespace vl;
using std::chrono::milliseconds;

namespace {

// r = 0.5 makes the jitter zero, so the table's delays come out exactly.
MediaDownloadMachine senzaJitter()
{
    return MediaDownloadMachine([] { return 0.5; });
}

} // namespace

TEST(MediaDownloadMachineStates, StartsPendingAndEmpty)
{
    const MediaDownloadMachine machine = senzaJitter();
    const MediaDownloadStatus& s = machine.status();
    EXPECT_EQ(s.state, MediaDownloadState::pending);
    EXPECT_EQ(s.netAttempts, 0);
    EXPECT_EQ(s.integrityAttempts, 0);
    EXPECT_FALSE(s.failure.has_value());
    EXPECT_FALSE(s.nextDelay.has_value());
    EXPECT_EQ(s.receivedBytes, 0);
    EXPECT_EQ(s.totalBytes, 0);
}

TEST(MediaDownloadMachineStates, NetworkBackoffFollowsTheTableThenStops)
{
    MediaDownloadMachine machine = senzaJitter();
    const std::optional<milliseconds> attesi[] = {milliseconds(5000),    milliseconds(30000),   milliseconds(120000),
                                                  milliseconds(600000),  milliseconds(3600000), std::nullopt};
    int n = 0;
    for (const auto& atteso : attesi) {
        machine.startAttempt();
        const MediaDownloadStatus s = machine.failed(MediaFailureKind::network);
        ++n;
        EXPECT_EQ(s.state, MediaDownloadState::retryNet) << n;
        EXPECT_EQ(s.failure, MediaFailureKind::network) << n;
        EXPECT_EQ(s.netAttempts, n);
        EXPECT_EQ(s.nextDelay, atteso) << n;
    }
}

TEST(MediaDownloadMachineStates, JitterStaysWithinTwentyPercent)
{
    struct Caso {
        double r;
        qint64 ms;
    };
    const Caso casi[] = {{0.0, 4000}, {0.25, 4500}, {0.5, 5000}, {0.999999, 6000}};
    for (const Caso& c : casi) {
        MediaDownloadMachine machine([r = c.r] { return r; });
        const MediaDownloadStatus s = machine.failed(MediaFailureKind::network);
        ASSERT_TRUE(s.nextDelay.has_value());
        EXPECT_EQ(s.nextDelay->count(), c.ms) << c.r;
    }
    for (int i = 0; i < 50; ++i) {
        MediaDownloadMachine nuova;
        const milliseconds d = *nuova.failed(MediaFailureKind::integrity).nextDelay;
        EXPECT_GE(d.count(), 4000);
        EXPECT_LE(d.count(), 6000);
    }
}

TEST(MediaDownloadMachineStates, IntegrityRetriesOnceKeepingNetworkCount)
{
    MediaDownloadMachine machine = senzaJitter();
    machine.failed(MediaFailureKind::network);
    MediaDownloadStatus s = machine.failed(MediaFailureKind::integrity);
    EXPECT_EQ(s.state, MediaDownloadState::retryIntegrity);
    EXPECT_EQ(s.integrityAttempts, 1);
    EXPECT_EQ(s.netAttempts, 1);
    EXPECT_EQ(s.nextDelay, milliseconds(5000));

    s = machine.failed(MediaFailureKind::integrity);
    EXPECT_EQ(s.state, MediaDownloadState::corrupt);
    EXPECT_EQ(s.integrityAttempts, 2);
    EXPECT_FALSE(s.nextDelay.has_value());
    // Final: asking again starts nothing.
    EXPECT_EQ(machine.requestDownload(false).state, MediaDownloadState::corrupt);
}

TEST(MediaDownloadMachineStates, SuccessResetsCounters)
{
    MediaDownloadMachine machine = senzaJitter();
    machine.failed(MediaFailureKind::network);
    machine.failed(MediaFailureKind::integrity);
    machine.startAttempt();
    machine.progress(10, 100);
    const MediaDownloadStatus s = machine.succeeded();
    EXPECT_EQ(s.state, MediaDownloadState::ok);
    EXPECT_EQ(s.netAttempts, 0);
    EXPECT_EQ(s.integrityAttempts, 0);
    EXPECT_FALSE(s.failure.has_value());
    EXPECT_EQ(s.receivedBytes, 0);
    EXPECT_EQ(s.totalBytes, 0);
}

TEST(MediaDownloadMachineStates, EachFailureKindLeadsToItsState)
{
    struct Caso {
        MediaFailureKind kind;
        MediaDownloadState state;
        std::optional<MediaFailureKind> failure;
    };
    const Caso casi[] = {
        {MediaFailureKind::expired, MediaDownloadState::expired, MediaFailureKind::expired},
        {MediaFailureKind::missing, MediaDownloadState::pending, std::nullopt},
        {MediaFailureKind::denied, MediaDownloadState::denied, MediaFailureKind::denied},
        {MediaFailureKind::rejected, MediaDownloadState::denied, MediaFailureKind::rejected},
        {MediaFailureKind::tooBig, MediaDownloadState::denied, MediaFailureKind::tooBig},
        {MediaFailureKind::unsupported, MediaDownloadState::denied, MediaFailureKind::unsupported},
        {MediaFailureKind::keyUnavailable, MediaDownloadState::denied, MediaFailureKind::keyUnavailable},
    };
    for (const Caso& c : casi) {
        MediaDownloadMachine machine = senzaJitter();
        machine.failed(MediaFailureKind::network);
        const MediaDownloadStatus s = machine.failed(c.kind);
        EXPECT_EQ(s.state, c.state) << nomeDi(c.kind).toStdString();
        EXPECT_EQ(s.failure, c.failure) << nomeDi(c.kind).toStdString();
        EXPECT_FALSE(s.nextDelay.has_value());
        EXPECT_EQ(s.netAttempts, 1);
    }
}

TEST(MediaDownloadMachineStates, RequestDownloadAndProgressGuards)
{
    MediaDownloadMachine scaduta = senzaJitter();
    const MediaDownloadStatus finale = scaduta.failed(MediaFailureKind::expired);
    EXPECT_EQ(scaduta.requestDownload(false).state, finale.state);
    EXPECT_EQ(scaduta.requestDownload(true).state, MediaDownloadState::expired);

    MediaDownloadMachine machine = senzaJitter();
    EXPECT_EQ(machine.progress(5, 10).receivedBytes, 0); // pending: nothing changes
    machine.failed(MediaFailureKind::network);
    MediaDownloadStatus s = machine.requestDownload(false);
    EXPECT_EQ(s.state, MediaDownloadState::fetching);
    EXPECT_FALSE(s.nextDelay.has_value());
    EXPECT_FALSE(s.failure.has_value());
    s = machine.progress(5, 10);
    EXPECT_EQ(s.receivedBytes, 5);
    EXPECT_EQ(s.totalBytes, 10);
    s = machine.requestDownload(true);
    EXPECT_EQ(s.state, MediaDownloadState::pending);
    EXPECT_EQ(s.netAttempts, 1);
}

} // namespace media_download_machine_test
