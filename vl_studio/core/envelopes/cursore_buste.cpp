#include "vl_studio/core/envelopes/cursore_buste.h"

#include "vl_studio/core/envelopes/riga_da_busta.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"

#include <QDebug>

#include <algorithm>

namespace vl {

namespace {

// Older news is a backlog being drained, not a measure of delivery time.
constexpr std::chrono::microseconds kRitardoMassimo{600'000'000};

} // namespace

QString chiaveCursoreBuste(const QString& deviceId)
{
    return QStringLiteral("relay_cursore_") + deviceId.trimmed();
}

QCoro::Task<qint64> CursoreBuste::leggi(QString deviceId) const
{
    if (deviceId.trimmed().isEmpty())
        co_return -1;
    try {
        co_return DevicePreferences::instance().getInt(chiaveCursoreBuste(deviceId)).value_or(-1);
    } catch (const std::exception&) {
        qWarning() << "[buste] lettura del cursore fallita";
        co_return -1;
    }
}

QCoro::Task<qint64> CursoreBuste::scrivi(QString deviceId, qint64 valore) const
{
    if (deviceId.trimmed().isEmpty() || valore < 0)
        co_return -1;
    try {
        velplat::Preferences& preferenze = DevicePreferences::instance();
        const QString chiave = chiaveCursoreBuste(deviceId);
        const std::optional<qint64> attuale = preferenze.getInt(chiave);
        if (attuale && *attuale >= valore)
            co_return *attuale;
        preferenze.setInt(chiave, valore);
        co_return valore;
    } catch (const std::exception&) {
        qWarning() << "[buste] scrittura del cursore fallita";
        co_return -1;
    }
}

std::optional<std::chrono::microseconds> ritardoDelleNovita(const QList<RigaDaBusta>& righe,
                                                            const QDateTime& adesso)
{
    const QDateTime ora = adesso.toUTC();
    std::optional<std::chrono::microseconds> massimo;
    for (const RigaDaBusta& riga : righe) {
        const QDateTime creata = QDateTime::fromString(riga.creataIl.trimmed(), Qt::ISODateWithMs);
        if (!creata.isValid())
            continue;
        const qint64 ms = std::max<qint64>(0, creata.toUTC().msecsTo(ora));
        const std::chrono::microseconds ritardo = std::chrono::milliseconds(ms);
        if (ritardo > kRitardoMassimo)
            continue;
        if (!massimo || ritardo > *massimo)
            massimo = ritardo;
    }
    return massimo;
}

} // namespace vl
