#pragma once
// What the update banner, the version card and the update window need of the self-update
// service: the published update, the last failure key and the service's operations. The
// service itself (UpdateService) derives from this class and installs itself once.

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

// One release of the update manifest.
struct AppUpdate {
    QString version{QStringLiteral("0.0.0")};
    int buildNumber = 0;          // 0 when unknown
    QString releaseDate{};        // empty when unknown
    std::optional<QString> downloadUrl{};
    int sizeMb = 0;               // 0 when unknown
    QStringList changelog{};
    std::optional<QString> sha256{};

    bool operator==(const AppUpdate&) const = default;
};

// "v" + version, and "+" + build number when the build number is 1 or more.
QString etichettaVersione(const AppUpdate& update);

class ServizioAggiornamenti : public QObject {
    Q_OBJECT
public:
    using Progresso = std::function<void(double fraction)>;

    // The installed service, or nullptr while none is installed (the banner then stays empty).
    static ServizioAggiornamenti* instance();
    // Not owned; the caller keeps it alive while installed. nullptr uninstalls.
    static void setInstance(ServizioAggiornamenti* service);

    explicit ServizioAggiornamenti(QObject* parent = nullptr);

    // The update-state value: the available update, or nothing.
    virtual std::optional<AppUpdate> aggiornamento() const = 0;
    // The text key of the last download failure; empty when there is none.
    virtual QString ultimoErrore() const = 0;
    // Runs the check and publishes its result; nothing also when the check failed.
    virtual QCoro::Task<std::optional<AppUpdate>> refreshUpdateState() = 0;
    virtual void dismissBanner() = 0;
    virtual void markVersionSkipped(const QString& version, int buildNumber) = 0;
    virtual void markVersionApplied(const QString& version, int buildNumber) = 0;
    // True once the archive is verified and handed to the swap script.
    virtual QCoro::Task<bool> downloadAndApply(AppUpdate update, Progresso onProgress) = 0;

Q_SIGNALS:
    // The update-state value changed.
    void aggiornamentoCambiato();
};

// Ends the process after a successful hand-over (the swap script waits for it). Replaceable
// for tests; the default quits the application's event loop with the code.
void terminaProcesso(int code);
void setTerminaProcesso(std::function<void(int code)> terminate);

// The text of the service's last failure key, or of "update.download_failed" without one.
QString testoErroreAggiornamento(const ServizioAggiornamenti* service);

} // namespace vl
