#include "platform/notifications/dbus_notifications.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace dbus_notifications_test {

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// A notification server of our own on the session bus, under a name no other test uses.
class FakeServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notified {
        uint replaces = 0;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    explicit FakeServer(QStringList capabilities)
        : m_capabilities(std::move(capabilities))
        , m_connectionName(QStringLiteral("vel_fake_notifications_%1").arg(QCoreApplication::applicationPid()))
        , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName))
        , m_service(QStringLiteral("org.velarion.test.notifications.p%1").arg(QCoreApplication::applicationPid()))
    {
        m_registered = m_bus.isConnected() && m_bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots)
            && m_bus.registerService(m_service);
    }
    ~FakeServer() override
    {
        m_bus.unregisterService(m_service);
        m_bus.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(m_connectionName);
    }

    bool registered() const { return m_registered; }
    QString service() const { return m_service; }
    QList<Notified> notified;
    QList<uint> closed;

    void emitSignal(const QString& name, const QList<QVariant>& arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, name);
        signal.setArguments(arguments);
        m_bus.send(signal);
    }

public Q_SLOTS:
    QStringList GetCapabilities() { return m_capabilities; }
    uint Notify(const QString&, uint replaces, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int)
    {
        notified.append({replaces, summary, body, actions, hints});
        return replaces != 0 ? replaces : m_next++;
    }
    void CloseNotification(uint id) { closed.append(id); }

private:
    QStringList m_capabilities;
    QString m_connectionName;
    QDBusConnection m_bus;
    QString m_service;
    bool m_registered = false;
    uint m_next = 100;
};

class DbusNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus";
    }
};

velplat::NotificationRequest chatRequest(int id)
{
    velplat::NotificationRequest request;
    request.id = id;
    request.title = QStringLiteral("Anna");
    request.body = QStringLiteral("<b>ciao</b> & a presto");
    request.payload = QStringLiteral("39333");
    request.details.actions = {
        {QStringLiteral("vel_rispondi"), QStringLiteral("Rispondi"), true, QStringLiteral("Scrivi"), QStringLiteral("Invia"), false},
        {QStringLiteral("vel_letto"), QStringLiteral("Segna letto"), false, {}, {}, false},
    };
    return request;
}

TEST_F(DbusNotificationsTest, ShowsReplacesCancelsAndAnswersTapsAndButtons)
{
    FakeServer server({QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")});
    ASSERT_TRUE(server.registered());
    velplat::DbusNotifications facility(QDBusConnection::sessionBus(), server.service());
    QList<velplat::NotificationResponse> answers;
    veltest::waitOrThrow(facility.initialize([&](const velplat::NotificationResponse& r) { answers.append(r); }));

    veltest::waitOrThrow(facility.show(chatRequest(7)));
    ASSERT_EQ(server.notified.size(), 1);
    const FakeServer::Notified first = server.notified.first();
    EXPECT_EQ(first.replaces, 0u);
    EXPECT_EQ(first.summary, QStringLiteral("Anna"));
    // A markup server must not read a client's text as formatting.
    EXPECT_EQ(first.body, QStringLiteral("&lt;b&gt;ciao&lt;/b&gt; &amp; a presto"));
    // The text-input button has no place in this protocol; a tap comes back as "default".
    EXPECT_EQ(first.actions, (QStringList{QStringLiteral("default"), QString(), QStringLiteral("vel_letto"),
                                          QStringLiteral("Segna letto")}));

    // Showing again under the same id replaces the server's notification.
    veltest::waitOrThrow(facility.show(chatRequest(7)));
    ASSERT_EQ(server.notified.size(), 2);
    EXPECT_EQ(server.notified.at(1).replaces, 100u);

    server.emitSignal(QStringLiteral("ActionInvoked"), {uint(100), QStringLiteral("vel_letto")});
    server.emitSignal(QStringLiteral("ActionInvoked"), {uint(555), QStringLiteral("vel_letto")});
    server.emitSignal(QStringLiteral("ActionInvoked"), {uint(100), QStringLiteral("default")});
    ASSERT_TRUE(veltest::waitUntil([&] { return answers.size() >= 2; }));
    EXPECT_EQ(answers.at(0), (velplat::NotificationResponse{7, QStringLiteral("vel_letto"), std::nullopt, QStringLiteral("39333")}));
    EXPECT_EQ(answers.at(1), (velplat::NotificationResponse{7, std::nullopt, std::nullopt, QStringLiteral("39333")}));

    const auto shown = veltest::waitOrThrow(facility.active());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().id, 7);

    veltest::waitOrThrow(facility.cancel(7));
    EXPECT_EQ(server.closed, QList<uint>{100u});
    EXPECT_TRUE(veltest::waitOrThrow(facility.active()).isEmpty());
    // Nothing is left under that id to close.
    veltest::waitOrThrow(facility.cancel(7));
    EXPECT_EQ(server.closed.size(), 1);
    EXPECT_EQ(answers.size(), 2);
}

TEST_F(DbusNotificationsTest, WithoutActionsCapabilityOffersNoButtonsAndKeepsPlainText)
{
    FakeServer server({QStringLiteral("body")});
    ASSERT_TRUE(server.registered());
    velplat::DbusNotifications facility(QDBusConnection::sessionBus(), server.service());
    veltest::waitOrThrow(facility.initialize([](const velplat::NotificationResponse&) {}));
    veltest::waitOrThrow(facility.show(chatRequest(3)));
    ASSERT_EQ(server.notified.size(), 1);
    EXPECT_TRUE(server.notified.first().actions.isEmpty());
    EXPECT_EQ(server.notified.first().body, QStringLiteral("<b>ciao</b> & a presto"));
}

TEST_F(DbusNotificationsTest, ClosedByTheServerIsForgotten)
{
    FakeServer server({QStringLiteral("actions")});
    ASSERT_TRUE(server.registered());
    velplat::DbusNotifications facility(QDBusConnection::sessionBus(), server.service());
    veltest::waitOrThrow(facility.initialize([](const velplat::NotificationResponse&) {}));
    veltest::waitOrThrow(facility.show(chatRequest(1)));
    veltest::waitOrThrow(facility.show(chatRequest(2)));
    server.emitSignal(QStringLiteral("NotificationClosed"), {uint(100), uint(2)});
    ASSERT_TRUE(veltest::waitUntil([&] { return veltest::waitOrThrow(facility.active()).size() == 1; }));
    // A closed notification is shown afresh, not as a replacement.
    veltest::waitOrThrow(facility.show(chatRequest(1)));
    EXPECT_EQ(server.notified.last().replaces, 0u);
    veltest::waitOrThrow(facility.cancelAll());
    EXPECT_EQ(server.closed.size(), 2);
}

TEST_F(DbusNotificationsTest, MissingServerFailsInitialisation)
{
    velplat::DbusNotifications facility(QDBusConnection::sessionBus(),
                                        QStringLiteral("org.velarion.test.nobody.p%1").arg(QCoreApplication::applicationPid()));
    EXPECT_THROW(veltest::waitOrThrow(facility.initialize([](const velplat::NotificationResponse&) {})),
                 velplat::NotificationError);
}

} // namespace

} // namespace dbus_notifications_test
#include "dbus_notifications_test.moc"
