#include "vl_studio/core/notifications/riassunto_chat.h"

#include "platform/prefs/preferences.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <QDebug>

namespace vl {

namespace {

const QString kPrefissoNome = QStringLiteral("notifica_chat_nome_");

} // namespace

bool entraNelRiassunto(const QString& chiaveChat)
{
    return !chiaveChat.isEmpty() && chiaveChat != QStringLiteral("studio:elenco")
        && chiaveChat != QStringLiteral("chat:elenco");
}

void ricordaNomeChat(const QString& chiaveChat, const QString& nome)
{
    const QString pulito = nome.trimmed();
    if (!entraNelRiassunto(chiaveChat) || pulito.isEmpty())
        return;
    try {
        DevicePreferences::instance().setString(kPrefissoNome + chiaveChat, pulito);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] nome nel riassunto:" << error.what();
    }
}

QString nomeChat(const QString& chiaveChat)
{
    return DevicePreferences::instance().getString(kPrefissoNome + chiaveChat).value_or(QString());
}

void dimenticaNomeChat(const QString& chiaveChat)
{
    try {
        DevicePreferences::instance().remove(kPrefissoNome + chiaveChat);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] nome dimenticato:" << error.what();
    }
}

void dimenticaTuttiINomi()
{
    try {
        velplat::Preferences& prefs = DevicePreferences::instance();
        const QStringList chiavi = prefs.keys();
        for (const QString& chiave : chiavi) {
            if (chiave.startsWith(kPrefissoNome))
                prefs.remove(chiave);
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] nomi non tolti:" << error.what();
    }
}

bool mostraAnteprimaBloccoSchermo()
{
    try {
        return RareveDcopedPrefs::getBool(QStringLiteral("notif_pref_anteprima_blocco")).value_or(true);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[notifiche] anteprima blocco schermo:" << error.what();
        return true;
    }
}

} // namespace vl
