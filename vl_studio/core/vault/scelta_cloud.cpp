#include "vl_studio/core/vault/scelta_cloud.h"

#include "platform/async/exception_text.h"
#include "platform/prefs/preferences.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <QDebug>
#include <QHash>

#include <optional>

namespace vl {

namespace {

struct StatoSceltaCloud {
    QHash<QString, bool> cache;
    int revisione = 0;
};

StatoSceltaCloud& statoSceltaCloud()
{
    static StatoSceltaCloud stato;
    return stato;
}

std::optional<QString> chiaveSceltaCloud(const QString& id)
{
    if (id == QStringLiteral("drive"))
        return QStringLiteral("vel_cloud_dest_drive_v1");
    if (id == QStringLiteral("icloud"))
        return QStringLiteral("vel_cloud_dest_icloud_v1");
    return std::nullopt;
}

} // namespace

QCoro::Task<bool> SceltaCloud::accesa(QString id)
{
    const std::optional<QString> chiave = chiaveSceltaCloud(id);
    if (!chiave)
        co_return true;
    StatoSceltaCloud& stato = statoSceltaCloud();
    if (stato.cache.contains(id))
        co_return stato.cache.value(id);
    // The device preference store reads synchronously once open, so there is no wait to bound.
    bool valore = true;
    try {
        valore = DevicePreferences::instance().getBool(*chiave).value_or(true);
    } catch (...) {
        qWarning().noquote() << "[backup] scelta cloud non letta: " + velplat::exceptionText(std::current_exception());
    }
    stato.cache.insert(id, valore);
    co_return valore;
}

QCoro::Task<> SceltaCloud::imposta(QString id, bool valore)
{
    const std::optional<QString> chiave = chiaveSceltaCloud(id);
    if (!chiave)
        co_return;
    StatoSceltaCloud& stato = statoSceltaCloud();
    stato.cache.insert(id, valore);
    ++stato.revisione;
    Q_EMIT notificatore().revisioneCambiata(stato.revisione);
    try {
        DevicePreferences::instance().setBool(*chiave, valore);
    } catch (...) {
        qWarning().noquote() << "[backup] scelta cloud non salvata: " + velplat::exceptionText(std::current_exception());
    }
}

int SceltaCloud::revisione()
{
    return statoSceltaCloud().revisione;
}

SceltaCloud& SceltaCloud::notificatore()
{
    static SceltaCloud istanza;
    return istanza;
}

void SceltaCloud::azzera()
{
    statoSceltaCloud() = StatoSceltaCloud{};
}

} // namespace vl

#include "moc_scelta_cloud.cpp"
