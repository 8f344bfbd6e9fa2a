#pragma once
// The morning digest: once a day, the first time the signed-in application starts or comes
// back to the foreground at 07:00 or later, one notification lists today's appointments. The
// day handled is kept per account ("appt_digest_last_ymd"); a day without appointments counts
// as handled, a failed request does not (the next start or resume tries again).
//
//   vl::AppointmentNotificationService digest({.notifiche = {enabled, daily, show}});
//   vel::start(digest.maybeShowMorningDigest(client)); // not awaited, never throws
//
// UI thread only; `client` must outlive the call.

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

class ApiClient;

// What the digest needs of the local notifications (NotificationService, NotificationPrefs).
struct NotificheRiassunto {
    // Local notifications are on; empty counts as off.
    std::function<bool()> abilitate;
    // The account's "daily appointments" switch; empty counts as off.
    std::function<bool()> appuntamentiGiornalieri;
    // Shows an appointment notification (title, body, tap payload).
    std::function<QCoro::Task<>(QString titolo, QString corpo, QString payload)> mostra;
};

class AppointmentNotificationService {
public:
    struct Dipendenze {
        NotificheRiassunto notifiche;
        // The local time now; without one, the system clock.
        std::function<QDateTime()> adesso;
    };

    struct Riassunto {
        QString titolo;
        QString corpo;
    };

    static inline const QString kChiaveUltimoGiorno = QStringLiteral("appt_digest_last_ymd");
    static inline const QString kPayload = QStringLiteral("calendar:today");

    explicit AppointmentNotificationService(Dipendenze dipendenze);

    QCoro::Task<> maybeShowMorningDigest(ApiClient& client);

    // The digest of the "/bookings" answer for the day `oggi` ("YYYY-MM-DD"), or nothing when
    // no row starts that day.
    static std::optional<Riassunto> riassuntoDelGiorno(const nlohmann::ordered_json& answer, const QString& oggi);

private:
    Dipendenze m_dip;
    // A second call while one runs would show the day twice. Shared with the running call, so
    // the service may go away meanwhile.
    std::shared_ptr<bool> m_inCorso = std::make_shared<bool>(false);
};

} // namespace vl
