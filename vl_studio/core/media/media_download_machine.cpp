#include "vl_studio/core/media/media_download_machine.h"

#include <QDateTime>

#include <cmath>
#include <iterator>
#include <memory>
#include <random>

namespace vl {

QString nomeDi(MediaDownloadState state)
{
    static const char* const nomi[] = {"pending", "fetching", "ok",      "retryNet",
                                       "retryIntegrity", "corrupt", "expired", "denied"};
    return QStringLiteral("MediaDownloadState.") + QLatin1String(nomi[static_cast<int>(state)]);
}

bool MediaDownloadStatus::isFinal() const
{
    return state == MediaDownloadState::corrupt || state == MediaDownloadState::expired
        || state == MediaDownloadState::denied;
}

MediaDownloadMachine::MediaDownloadMachine(Casuale casuale)
    : m_casuale(std::move(casuale))
{
    if (!m_casuale) {
        // Jitter only spreads retries; it needs no secure source.
        auto generatore = std::make_shared<std::mt19937_64>(
            static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()) ^ reinterpret_cast<std::uintptr_t>(this));
        m_casuale = [generatore] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generatore); };
    }
}

std::chrono::milliseconds MediaDownloadMachine::conJitter(std::chrono::milliseconds delay)
{
    const double d = static_cast<double>(delay.count());
    const double r = m_casuale();
    const double valore = std::round(d + 0.2 * d * (2.0 * r - 1.0));
    return std::chrono::milliseconds(static_cast<qint64>(std::max(0.0, valore)));
}

MediaDownloadStatus MediaDownloadMachine::startAttempt()
{
    m_status.state = MediaDownloadState::fetching;
    m_status.nextDelay.reset();
    m_status.failure.reset();
    m_status.receivedBytes = 0;
    return m_status;
}

MediaDownloadStatus MediaDownloadMachine::progress(qint64 receivedBytes, qint64 totalBytes)
{
    if (m_status.state == MediaDownloadState::fetching) {
        m_status.receivedBytes = receivedBytes;
        m_status.totalBytes = totalBytes;
    }
    return m_status;
}

MediaDownloadStatus MediaDownloadMachine::succeeded()
{
    m_status = MediaDownloadStatus();
    m_status.state = MediaDownloadState::ok;
    return m_status;
}

MediaDownloadStatus MediaDownloadMachine::failed(MediaFailureKind kind)
{
    switch (kind) {
    case MediaFailureKind::network: {
        const int n = m_status.netAttempts;
        m_status.state = MediaDownloadState::retryNet;
        m_status.failure = kind;
        m_status.netAttempts = n + 1;
        if (n < static_cast<int>(std::size(kBackoff)))
            m_status.nextDelay = conJitter(kBackoff[n]);
        else
            m_status.nextDelay.reset();
        break;
    }
    case MediaFailureKind::integrity: {
        const int a = m_status.integrityAttempts + 1;
        m_status.failure = kind;
        m_status.integrityAttempts = a;
        if (a < 2) {
            m_status.state = MediaDownloadState::retryIntegrity;
            m_status.nextDelay = conJitter(kIntegrityDelay);
        } else {
            m_status.state = MediaDownloadState::corrupt;
            m_status.nextDelay.reset();
        }
        break;
    }
    case MediaFailureKind::expired:
        m_status.state = MediaDownloadState::expired;
        m_status.failure = kind;
        m_status.nextDelay.reset();
        break;
    case MediaFailureKind::missing:
        m_status.state = MediaDownloadState::pending;
        m_status.failure.reset();
        m_status.nextDelay.reset();
        break;
    case MediaFailureKind::denied:
    case MediaFailureKind::rejected:
    case MediaFailureKind::tooBig:
    case MediaFailureKind::unsupported:
    case MediaFailureKind::keyUnavailable:
        m_status.state = MediaDownloadState::denied;
        m_status.failure = kind;
        m_status.nextDelay.reset();
        break;
    }
    return m_status;
}

MediaDownloadStatus MediaDownloadMachine::requestDownload(bool waitForUser)
{
    if (m_status.isFinal())
        return m_status;
    if (!waitForUser)
        return startAttempt();
    m_status.state = MediaDownloadState::pending;
    m_status.nextDelay.reset();
    m_status.failure.reset();
    return m_status;
}

} // namespace vl
