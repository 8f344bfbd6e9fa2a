#pragma once
// Where the download of one media item stands: attempts, failures by kind, and the delay before
// the next automatic attempt. The machine downloads nothing; the view that shows the item
// drives it (EncryptedMediaClient::fetchWithMachine) and sets a timer when a delay is named.

#include "vl_studio/core/media/media_client_exception.h"

#include <chrono>
#include <functional>
#include <optional>

namespace vl {

enum class MediaDownloadState { pending, fetching, ok, retryNet, retryIntegrity, corrupt, expired, denied };

// "MediaDownloadState.<name>".
QString nomeDi(MediaDownloadState state);

struct MediaDownloadStatus {
    MediaDownloadState state = MediaDownloadState::pending;
    std::optional<MediaFailureKind> failure;
    int netAttempts = 0;
    int integrityAttempts = 0;
    std::optional<std::chrono::milliseconds> nextDelay;
    qint64 receivedBytes = 0;
    qint64 totalBytes = 0;

    // corrupt, expired and denied: no new attempt starts from them.
    bool isFinal() const;
};

class MediaDownloadMachine {
public:
    // A uniform value in [0, 1) for the jitter of retry delays.
    using Casuale = std::function<double()>;

    // A pseudo-random generator seeded now when `casuale` is empty.
    explicit MediaDownloadMachine(Casuale casuale = {});

    const MediaDownloadStatus& status() const { return m_status; }

    MediaDownloadStatus startAttempt();
    MediaDownloadStatus progress(qint64 receivedBytes, qint64 totalBytes);
    MediaDownloadStatus succeeded();
    MediaDownloadStatus failed(MediaFailureKind kind);
    MediaDownloadStatus requestDownload(bool waitForUser);

    // The network back-off after the first to fifth failure.
    static constexpr std::chrono::seconds kBackoff[] = {std::chrono::seconds(5), std::chrono::seconds(30),
                                                        std::chrono::seconds(120), std::chrono::seconds(600),
                                                        std::chrono::seconds(3600)};
    static constexpr std::chrono::seconds kIntegrityDelay{5};

private:
    std::chrono::milliseconds conJitter(std::chrono::milliseconds delay);

    MediaDownloadStatus m_status;
    Casuale m_casuale;
};

} // namespace vl
