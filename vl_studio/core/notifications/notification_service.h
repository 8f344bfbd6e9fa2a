#pragma once
// The one place where the application turns events into notifications of the operating
// system: client chat messages, conversations handed over by the agent, appointments,
// payment-bot links, backups in the cloud and the notices of failed buttons. It keeps the
// per-chat bookkeeping (unread counters, the chat open on screen) and receives the user's
// taps and button presses. No operation throws: a failure of the facility is logged and the
// bookkeeping done before it stays.
//
//   auto& service = vl::NotificationService::instance();
//   co_await service.init();                 // at start-up, after the texts are loaded
//   co_await service.showChatNotification(body, waUserId, title);
//
// UI thread only.

#include "platform/notifications/local_notifications.h"
#include "vl_studio/core/notifications/azioni_notifica.h"

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

class SegnaleTocco;

// The preview of a chat notification: who wrote, the line, a picture, the sender's picture
// and the voice message it is about.
struct AnteprimaChat {
    std::optional<QString> mittente;
    std::optional<QString> riga;
    std::optional<QString> foto;
    std::optional<QString> avatar;
    std::optional<QString> vocaleId;
    bool allegaAvatar = false;
};

// A back-end client for a button pressed on a notification: its JSON POST when a sign-in is
// available, else none.
using ApriClienteTasti = std::function<QCoro::Task<std::optional<PostJson>>()>;

class NotificationService final : public QObject {
    Q_OBJECT

public:
    // `clienteTasti` serves the buttons that talk to the back end; a fresh client with the
    // stored sign-in when empty.
    explicit NotificationService(std::shared_ptr<velplat::LocalNotifications> facility,
                                 ApriClienteTasti clienteTasti = {});

    // The process's service on the system's facility, made on first use.
    static NotificationService& instance();

    // The payload of the latest tap, for the application root to take.
    static SegnaleTocco& onNotificationTap();

    // The notification id of a chat key: a hash stable across runs, 0 to 99999.
    static int idNotifica(const QString& chiave);
    static int idChiamataWa(const QString& idChiamata);
    static bool messageHasMedia(const nlohmann::ordered_json& messaggio);
    static QString chatBodyFromMessage(const nlohmann::ordered_json& messaggio);

    // Once; later calls return at once. Reads the master switch.
    QCoro::Task<> init();
    bool initialised() const { return m_initialised; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The chat on screen never rings. clearOpenChat forgets it only when it is still `chiave`.
    std::optional<QString> openChatId() const { return m_openChatId; }
    void setOpenChatId(const QString& chiave) { m_openChatId = chiave; }
    void clearOpenChat(const QString& chiave);

    QCoro::Task<> showChatNotification(QString body, QString chiaveChat, QString title,
                                       std::optional<AnteprimaChat> anteprima = std::nullopt,
                                       std::optional<QString> clientRef = std::nullopt, bool hasMedia = false);
    QCoro::Task<> showAppointmentNotification(QString title, QString body, std::optional<QString> payload);
    QCoro::Task<> showPaymentNotification(QString title, QString body, std::optional<QString> payload);
    QCoro::Task<> showBackupNelCloud(QString title, QString body, bool silenzioso = false);
    // Replaces notification `id` after a failed chat button (also with notifications off).
    QCoro::Task<> avvisaAzioneFallita(int id, QString payload, bool risposta);

    // Unread notifications shown for a chat since it was last cleared; gives the new count.
    int registraNonLetto(const QString& chiaveChat);
    // Forgets the chat's counter, lines and name.
    void azzeraNonLetti(const QString& chiaveChat);
    QCoro::Task<> cancelChatNotifications(QString chiaveChat);
    // After a button succeeded: clears the chat of `payload` and removes notification `id`.
    QCoro::Task<> chiudiNotificaChat(int id, QString payload);
    // Sign-out: removes every notification and remembered chat name (counters stay).
    QCoro::Task<> togliTutte();
    QCoro::Task<> cancelChiamataWa(QString idChiamata);

    std::shared_ptr<velplat::LocalNotifications> facility() const { return m_facility; }
    ApriClienteTasti clienteTasti() const { return m_clienteTasti; }

private:
    void onResponse(const velplat::NotificationResponse& risposta);
    QCoro::Task<> mostra(velplat::NotificationRequest richiesta, const char* errore);

    std::shared_ptr<velplat::LocalNotifications> m_facility;
    ApriClienteTasti m_clienteTasti;
    bool m_initialised = false;
    bool m_enabled = true;
    std::optional<QString> m_openChatId;
};

} // namespace vl
