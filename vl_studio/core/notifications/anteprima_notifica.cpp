#include "vl_studio/core/notifications/anteprima_notifica.h"

#include "platform/files/app_folders.h"
#include "platform/prefs/preferences.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <QDebug>
#include <QDir>

namespace vl {

namespace {

const QString kPrefissoRighe = QStringLiteral("notifica_chat_righe_");
constexpr int kMassimoRighe = 5;

} // namespace

std::optional<RigaNotifica> rigaDaVoce(const QString& voce)
{
    const qsizetype bar = voce.indexOf(QLatin1Char('|'));
    if (bar <= 0)
        return std::nullopt;
    bool ok = false;
    const qint64 ms = voce.left(bar).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return RigaNotifica{voce.mid(bar + 1), QDateTime::fromMSecsSinceEpoch(ms)};
}

QList<RigaNotifica> ricordaRiga(const QString& chiaveChat, const QString& testo)
{
    const QDateTime adesso = QDateTime::currentDateTime();
    try {
        velplat::Preferences& prefs = DevicePreferences::instance();
        const QString chiave = kPrefissoRighe + chiaveChat;
        QStringList voci = prefs.getStringList(chiave).value_or(QStringList());
        voci.append(QString::number(adesso.toMSecsSinceEpoch()) + QLatin1Char('|') + testo);
        if (voci.size() > kMassimoRighe)
            voci = voci.mid(voci.size() - kMassimoRighe);
        prefs.setStringList(chiave, voci);
        QList<RigaNotifica> righe;
        for (const QString& voce : std::as_const(voci)) {
            if (auto riga = rigaDaVoce(voce))
                righe.append(*riga);
        }
        return righe;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] Righe della notifica:" << error.what();
        return {RigaNotifica{testo, adesso}};
    }
}

void dimenticaRighe(const QString& chiaveChat)
{
    try {
        DevicePreferences::instance().remove(kPrefissoRighe + chiaveChat);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] Azzeramento righe notifica:" << error.what();
    }
}

int dimenticaTutteLeRighe(const QString& cartellaTemporanea)
{
    int tolte = 0;
    try {
        velplat::Preferences& prefs = DevicePreferences::instance();
        const QStringList chiavi = prefs.keys();
        for (const QString& chiave : chiavi) {
            if (chiave.startsWith(kPrefissoRighe)) {
                prefs.remove(chiave);
                ++tolte;
            }
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] Righe delle notifiche non tolte:" << error.what();
    }
    try {
        const QString base = cartellaTemporanea.isEmpty() ? velplat::AppFolders().tempDir() : cartellaTemporanea;
        QDir foto(base + QStringLiteral("/anteprime_notifiche"));
        if (foto.exists() && !foto.removeRecursively())
            throw std::runtime_error("la cartella resta");
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] Foto delle anteprime non tolte:" << error.what();
    }
    return tolte;
}

} // namespace vl
