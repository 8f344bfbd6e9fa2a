#include "vl_studio/core/notifications/notification_prefs.h"

#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <QString>

namespace vl {

namespace {

struct Interruttore {
    const char* chiave;
    const char* campoServer;
};

// In the order they are written.
constexpr Interruttore kInterruttori[] = {
    {"notif_pref_chat", "chat_messages"},
    {"notif_pref_chat_media", "chat_media"},
    {"notif_pref_appt_new", "appointments_new"},
    {"notif_pref_appt_daily", "appointments_daily"},
    {"notif_pref_appt_handoff", "appointments_handoff"},
    {"notif_pref_payment_bot", "payment_bot"},
};

bool leggi(const char* chiave)
{
    return RareveDcopedPrefs::getBool(QString::fromLatin1(chiave)).value_or(true);
}

} // namespace

bool NotificationPrefs::chatMessages() { return leggi("notif_pref_chat"); }
bool NotificationPrefs::chatMedia() { return leggi("notif_pref_chat_media"); }
bool NotificationPrefs::appointmentsNew() { return leggi("notif_pref_appt_new"); }
bool NotificationPrefs::appointmentsDaily() { return leggi("notif_pref_appt_daily"); }
bool NotificationPrefs::appointmentsHandoff() { return leggi("notif_pref_appt_handoff"); }
bool NotificationPrefs::paymentBot() { return leggi("notif_pref_payment_bot"); }
bool NotificationPrefs::backup() { return leggi("notif_pref_backup"); }

void NotificationPrefs::saveLocal(const Scelte& scelte)
{
    const bool valori[] = {scelte.chatMessages,        scelte.chatMedia,  scelte.appointmentsNew,
                           scelte.appointmentsDaily, scelte.appointmentsHandoff, scelte.paymentBot};
    for (std::size_t i = 0; i < std::size(kInterruttori); ++i)
        RareveDcopedPrefs::setBool(QString::fromLatin1(kInterruttori[i].chiave), valori[i]);
}

void NotificationPrefs::applyFromServer(const nlohmann::ordered_json& prefs)
{
    if (!prefs.is_object())
        return;
    for (const Interruttore& interruttore : kInterruttori) {
        const auto campo = prefs.find(interruttore.campoServer);
        if (campo != prefs.end() && campo->is_boolean())
            RareveDcopedPrefs::setBool(QString::fromLatin1(interruttore.chiave), campo->get<bool>());
    }
}

void NotificationPrefs::setBackup(bool value)
{
    RareveDcopedPrefs::setBool(QStringLiteral("notif_pref_backup"), value);
}

} // namespace vl
