#pragma once
// Keeps the notification service's open chat in step with the location: while a client's
// conversation is on screen its chat never rings and its notifications are taken away; leaving
// it lets the chat ring again.

#include <QObject>
#include <QPointer>

#include <optional>

namespace velplat {
class Router;
}

namespace vl {

class NotificationService;

class ChatApertaSullaRotta : public QObject {
    Q_OBJECT

public:
    ChatApertaSullaRotta(velplat::Router* router, NotificationService& service, QObject* parent = nullptr);
    ~ChatApertaSullaRotta() override;

private:
    void locationChanged();

    QPointer<velplat::Router> m_router;
    QPointer<NotificationService> m_service;
    std::optional<QString> m_aperta;
};

} // namespace vl
