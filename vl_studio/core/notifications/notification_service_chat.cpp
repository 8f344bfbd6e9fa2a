// The per-chat bookkeeping of NotificationService and its readers of chat messages.

#include "vl_studio/core/notifications/notification_service.h"

#include "platform/async/exception_text.h"
#include "platform/prefs/preferences.h"
#include "vl_studio/core/notifications/anteprima_notifica.h"
#include "vl_studio/core/notifications/riassunto_chat.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <QDebug>
#include <QPointer>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

const QString kNonLetti = QStringLiteral("notifica_chat_non_letti_");

// A member as trimmed text: strings as they are, numbers and booleans written out.
QString testo(const Json& mappa, const char* chiave)
{
    if (!mappa.is_object())
        return QString();
    const auto valore = mappa.find(chiave);
    if (valore == mappa.end() || valore->is_null())
        return QString();
    if (valore->is_string())
        return QString::fromStdString(valore->get<std::string>()).trimmed();
    if (valore->is_structured())
        return QString();
    return QString::fromStdString(valore->dump()).trimmed();
}

const QStringList& tipiMedia()
{
    static const QStringList tipi = {QStringLiteral("image"), QStringLiteral("sticker"), QStringLiteral("audio"),
                                     QStringLiteral("voice"), QStringLiteral("ptt"),     QStringLiteral("video"),
                                     QStringLiteral("document"), QStringLiteral("file")};
    return tipi;
}

void loggaChat(const char* prefisso, std::exception_ptr errore)
{
    qWarning().noquote() << "[notifiche]" << prefisso << velplat::exceptionText(errore);
}

} // namespace

int NotificationService::idNotifica(const QString& chiave)
{
    // FNV-1a over the UTF-8 bytes: the same number in every run and every process.
    quint32 hash = 2166136261u;
    const QByteArray bytes = chiave.toUtf8();
    for (const char byte : bytes) {
        hash ^= static_cast<quint8>(byte);
        hash *= 16777619u;
    }
    return static_cast<int>(hash % 100000u);
}

int NotificationService::idChiamataWa(const QString& idChiamata)
{
    return idNotifica(QStringLiteral("chiamata_wa:") + idChiamata);
}

bool NotificationService::messageHasMedia(const Json& messaggio)
{
    if (!messaggio.is_object())
        return false;
    const auto media = messaggio.find("media");
    if (media != messaggio.end() && media->is_object())
        return true;
    if (!testo(messaggio, "blob_ref").isEmpty())
        return true;
    const QString conMedia = testo(messaggio, "has_media").toLower();
    if (conMedia == QStringLiteral("true") || conMedia == QStringLiteral("1"))
        return true;
    QString tipo = testo(messaggio, "media_type");
    if (tipo.isEmpty())
        tipo = testo(messaggio, "message_type");
    if (tipo.isEmpty())
        tipo = testo(messaggio, "type");
    tipo = tipo.toLower();
    if (tipiMedia().contains(tipo) || tipo.startsWith(QStringLiteral("image/")) || tipo.startsWith(QStringLiteral("audio/"))
        || tipo.startsWith(QStringLiteral("video/")))
        return true;
    return !testo(messaggio, "media_url").isEmpty();
}

QString NotificationService::chatBodyFromMessage(const Json& messaggio)
{
    const QString contenuto = testo(messaggio, "content");
    if (!contenuto.isEmpty())
        return contenuto;
    QString tipo = testo(messaggio, "message_type");
    if (tipo.isEmpty())
        tipo = testo(messaggio, "type");
    tipo = tipo.toLower();
    const bool media = messageHasMedia(messaggio);
    if (!media && tipo.isEmpty())
        return QStringLiteral("Nuovo messaggio");
    if (tipo == QStringLiteral("image") || tipo == QStringLiteral("sticker"))
        return QStringLiteral("📷 Immagine");
    if (tipo == QStringLiteral("audio") || tipo == QStringLiteral("voice") || tipo == QStringLiteral("ptt"))
        return QStringLiteral("🎤 Messaggio vocale");
    if (tipo == QStringLiteral("video"))
        return QStringLiteral("🎬 Video");
    if (tipo == QStringLiteral("document") || tipo == QStringLiteral("file"))
        return QStringLiteral("📎 Documento");
    return media ? QStringLiteral("📎 Media") : QStringLiteral("Nuovo messaggio");
}

int NotificationService::registraNonLetto(const QString& chiaveChat)
{
    try {
        velplat::Preferences& prefs = DevicePreferences::instance();
        const qint64 conto = prefs.getInt(kNonLetti + chiaveChat).value_or(0) + 1;
        prefs.setInt(kNonLetti + chiaveChat, conto);
        return static_cast<int>(conto);
    } catch (...) {
        loggaChat("Conteggio non letti:", std::current_exception());
        return 1;
    }
}

void NotificationService::azzeraNonLetti(const QString& chiaveChat)
{
    dimenticaRighe(chiaveChat);
    try {
        DevicePreferences::instance().remove(kNonLetti + chiaveChat);
    } catch (...) {
        loggaChat("Azzeramento non letti:", std::current_exception());
    }
    if (entraNelRiassunto(chiaveChat))
        dimenticaNomeChat(chiaveChat);
}

QCoro::Task<> NotificationService::cancelChatNotifications(QString chiaveChat)
{
    azzeraNonLetti(chiaveChat);
    if (!m_initialised)
        co_return;
    try {
        co_await m_facility->cancel(idNotifica(chiaveChat));
    } catch (...) {
        loggaChat("cancelChatNotifications error:", std::current_exception());
    }
}

QCoro::Task<> NotificationService::chiudiNotificaChat(int id, QString payload)
{
    if (!payload.isEmpty())
        azzeraNonLetti(payload);
    if (!m_initialised)
        co_return;
    try {
        co_await m_facility->cancel(id);
    } catch (...) {
        loggaChat("chiudiNotificaChat:", std::current_exception());
    }
}

QCoro::Task<> NotificationService::togliTutte()
{
    if (!m_initialised)
        co_return;
    try {
        co_await m_facility->cancelAll();
    } catch (...) {
        loggaChat("togliTutte error:", std::current_exception());
    }
    dimenticaTuttiINomi();
}

QCoro::Task<> NotificationService::cancelChiamataWa(QString idChiamata)
{
    if (!m_initialised || idChiamata.isEmpty())
        co_return;
    try {
        co_await m_facility->cancel(idChiamataWa(idChiamata));
    } catch (...) {
        loggaChat("Chiamata WhatsApp cancel error:", std::current_exception());
    }
}

} // namespace vl
