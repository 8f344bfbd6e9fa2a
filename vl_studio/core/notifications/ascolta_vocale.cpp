#include "vl_studio/core/notifications/ascolta_vocale.h"

#include "platform/prefs/preferences.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/notifications/azioni_notifica.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <QDateTime>
#include <QDebug>
#include <QRegularExpression>

namespace vl {

namespace {

const QString kRichiesta = QStringLiteral("ascolta_vocale");
constexpr qint64 kVitaMs = 120000;
constexpr qint64 kAnticipoMs = 60000;

QString chiaveVocale(int id)
{
    return QStringLiteral("notifica_vocale_") + QString::number(id);
}

void dimenticaRichiesta()
{
    try {
        DevicePreferences::instance().remove(kRichiesta);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] dimentica vocale:" << error.what();
    }
}

} // namespace

bool idVocaleValido(const std::optional<QString>& id)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_.:-]{1,128}$"));
    return id && forma.match(id->trimmed()).hasMatch();
}

QList<velplat::NotificationAction> tastiChatConVoce(bool conTasti, const std::optional<QString>& vocaleId)
{
    if (!conTasti)
        return {};
    QList<velplat::NotificationAction> tasti;
    if (idVocaleValido(vocaleId)) {
        velplat::NotificationAction ascolta;
        ascolta.id = kTastoAscolta;
        ascolta.label = S::current().t(QStringLiteral("notifiche_azioni.ascolta"));
        ascolta.foreground = true;
        tasti.append(ascolta);
    }
    tasti.append(tastiChat());
    return tasti;
}

void ricordaVocaleDellaNotifica(int id, const std::optional<QString>& vocaleId)
{
    if (!idVocaleValido(vocaleId))
        return;
    try {
        DevicePreferences::instance().setString(chiaveVocale(id), vocaleId->trimmed());
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] ricorda vocale:" << error.what();
    }
}

std::optional<QString> prendiVocaleDellaNotifica(int id)
{
    try {
        velplat::Preferences& prefs = DevicePreferences::instance();
        const std::optional<QString> valore = prefs.getString(chiaveVocale(id));
        prefs.remove(chiaveVocale(id));
        if (!idVocaleValido(valore))
            return std::nullopt;
        const QString vocale = valore->trimmed();
        chiediDiAscoltare(vocale);
        return vocale;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] prendi vocale:" << error.what();
        return std::nullopt;
    }
}

void chiediDiAscoltare(const QString& vocaleId)
{
    vocaleDaAscoltare().setValue(vocaleId);
    try {
        DevicePreferences::instance().setString(
            kRichiesta, QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('|') + vocaleId);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] chiedi di ascoltare:" << error.what();
    }
}

bool eTastoAscolta(const velplat::NotificationResponse& risposta)
{
    return risposta.actionId == kTastoAscolta;
}

void gestisciAscolta(const velplat::NotificationResponse& risposta, const std::function<void(const QString&)>& apri)
{
    prendiVocaleDellaNotifica(risposta.id);
    const QString payload = risposta.payload.value_or(QString());
    if (!payload.isEmpty() && apri)
        apri(payload);
}

SegnaleTocco& vocaleDaAscoltare()
{
    static SegnaleTocco* valore = new SegnaleTocco;
    return *valore;
}

bool vocaleDaFarPartire(const QString& vocaleId)
{
    const QString id = vocaleId.trimmed();
    if (id.isEmpty())
        return false;
    try {
        if (vocaleDaAscoltare().value() == id) {
            vocaleDaAscoltare().setValue(std::nullopt);
            dimenticaRichiesta();
            return true;
        }
        const QString salvata = DevicePreferences::instance().getString(kRichiesta).value_or(QString());
        if (vocaleDaValore(salvata, QDateTime::currentMSecsSinceEpoch()) == id) {
            vocaleDaAscoltare().setValue(std::nullopt);
            dimenticaRichiesta();
            return true;
        }
        return false;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] vocale da far partire:" << error.what();
        return false;
    }
}

std::optional<QString> vocaleDaValore(const QString& valore, qint64 adessoMs)
{
    const qsizetype bar = valore.indexOf(QLatin1Char('|'));
    if (bar <= 0)
        return std::nullopt;
    bool ok = false;
    const qint64 quando = valore.left(bar).toLongLong(&ok);
    const QString id = valore.mid(bar + 1).trimmed();
    if (!ok || !idVocaleValido(id))
        return std::nullopt;
    const qint64 eta = adessoMs - quando;
    if (eta < -kAnticipoMs || eta > kVitaMs)
        return std::nullopt;
    return id;
}

} // namespace vl
