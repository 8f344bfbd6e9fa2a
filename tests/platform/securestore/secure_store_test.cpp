#include "platform/securestore/secure_store.h"
#include "tests/support/task_wait.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace secure_store_test {

using namespace velplat;

namespace {

// The keychain tests need a running Secret Service; run_with_keyring.sh provides one and sets
// VEL_SECRET_SERVICE=1. Without it they are skipped so they never touch a developer's keyring.
bool secretServiceAvailable()
{
    return qEnvironmentVariable("VEL_SECRET_SERVICE") == QLatin1String("1");
}

QString uniqueService()
{
    return QStringLiteral("velarion-test-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

class SecureStoreContract : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (GetParam() == "keychain") {
            if (!secretServiceAvailable())
                GTEST_SKIP() << "no Secret Service (VEL_SECRET_SERVICE=1 not set)";
            m_service = uniqueService();
            m_store = makeKeychainStore(m_service);
        } else {
            m_store = makeMemorySecureStore();
        }
    }

    void TearDown() override
    {
        if (m_store)
            veltest::waitOrThrow(m_store->removeAll());
    }

    // A store of another namespace: another service for the keychain, another object in memory.
    std::unique_ptr<SecureStore> otherStore() const
    {
        return GetParam() == "keychain" ? makeKeychainStore(uniqueService()) : makeMemorySecureStore();
    }

    QString m_service;
    std::unique_ptr<SecureStore> m_store;
};

} // namespace

TEST_P(SecureStoreContract, ReadWriteOverwriteRemove)
{
    SecureStore& store = *m_store;
    struct Entry {
        QString key;
        QString value;
    };
    const Entry entries[] = {
        {"vel_token", "eyJhbGciOi.secret.sig"},
        {"vel_seed", QString(300, QChar('s'))},
        {"chiave con spazi/è", "valore ✓ ünïcode"},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.key.toStdString());
        EXPECT_EQ(veltest::waitOrThrow(store.read(entry.key)), std::nullopt);
        EXPECT_FALSE(veltest::waitOrThrow(store.containsKey(entry.key)));
        veltest::waitOrThrow(store.write(entry.key, entry.value));
        EXPECT_EQ(veltest::waitOrThrow(store.read(entry.key)), entry.value);
        EXPECT_TRUE(veltest::waitOrThrow(store.containsKey(entry.key)));
    }

    veltest::waitOrThrow(store.write("vel_token", "rotated"));
    EXPECT_EQ(veltest::waitOrThrow(store.read("vel_token")), QString("rotated"));

    veltest::waitOrThrow(store.remove("vel_token"));
    EXPECT_EQ(veltest::waitOrThrow(store.read("vel_token")), std::nullopt);
    EXPECT_FALSE(veltest::waitOrThrow(store.containsKey("vel_token")));
    EXPECT_NO_THROW(veltest::waitOrThrow(store.remove("vel_token"))) << "removing a missing key is not an error";
    EXPECT_EQ(veltest::waitOrThrow(store.read("vel_seed")), QString(300, QChar('s'))) << "other keys stay";
}

TEST_P(SecureStoreContract, ReadAllAndRemoveAll)
{
    SecureStore& store = *m_store;
    EXPECT_TRUE(veltest::waitOrThrow(store.readAll()).empty());
    veltest::waitOrThrow(store.write("a", "1"));
    veltest::waitOrThrow(store.write("b", "2"));
    veltest::waitOrThrow(store.write("c", "3"));
    veltest::waitOrThrow(store.write("b", "22"));
    veltest::waitOrThrow(store.remove("c"));
    const std::map<QString, QString> expected{{"a", "1"}, {"b", "22"}};
    EXPECT_EQ(veltest::waitOrThrow(store.readAll()), expected);
    EXPECT_EQ(veltest::waitOrThrow(store.readAll()), expected) << "reading leaves the values in place";

    // A store of another namespace sees none of it.
    EXPECT_TRUE(veltest::waitOrThrow(otherStore()->readAll()).empty());

    veltest::waitOrThrow(store.removeAll());
    EXPECT_TRUE(veltest::waitOrThrow(store.readAll()).empty());
    EXPECT_EQ(veltest::waitOrThrow(store.read("a")), std::nullopt);
    EXPECT_EQ(veltest::waitOrThrow(store.read("b")), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Stores, SecureStoreContract, testing::Values("memory", "keychain"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

class KeychainStore : public testing::Test {
protected:
    void SetUp() override
    {
        if (!secretServiceAvailable())
            GTEST_SKIP() << "no Secret Service (VEL_SECRET_SERVICE=1 not set)";
    }
};

TEST_F(KeychainStore, KeptAcrossStoreObjects)
{
    const QString service = uniqueService();
    {
        auto store = makeKeychainStore(service);
        veltest::waitOrThrow(store->write("vel_session", "s3cr3t"));
        veltest::waitOrThrow(store->write("vel_device", "d1"));
    }
    auto store = makeKeychainStore(service);
    EXPECT_EQ(veltest::waitOrThrow(store->read("vel_session")), QString("s3cr3t"));
    const std::map<QString, QString> expected{{"vel_device", "d1"}, {"vel_session", "s3cr3t"}};
    EXPECT_EQ(veltest::waitOrThrow(store->readAll()), expected) << "the key index is kept in the store";
    veltest::waitOrThrow(store->removeAll());
    EXPECT_TRUE(veltest::waitOrThrow(makeKeychainStore(service)->readAll()).empty());
}

TEST(KeychainStoreUnreachable, ErrorNamesOperationAndReasonButNotValue)
{
    if (secretServiceAvailable())
        GTEST_SKIP() << "a Secret Service is running in this process's session";
    // A bus that does not exist, set before this process first reaches for one, so the test
    // never touches the keyring of the person running it.
    const QByteArray previousBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vel-test-bus");
    auto store = makeKeychainStore(uniqueService());
    try {
        veltest::waitOrThrow(store->write("vel_token", "value-that-must-not-leak"));
        ADD_FAILURE() << "no SecureStoreError";
    } catch (const SecureStoreError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("write"), std::string::npos) << message;
        EXPECT_NE(message.find("vel_token"), std::string::npos) << message;
        EXPECT_EQ(message.find("value-that-must-not-leak"), std::string::npos) << message;
    }
    if (previousBus.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", previousBus);
}

TEST_F(KeychainStore, ReservedIndexKeyIsRefused)
{
    auto store = makeKeychainStore(uniqueService());
    EXPECT_THROW(veltest::waitOrThrow(store->write("__vel_index__", "[]")), SecureStoreError);
    EXPECT_THROW(veltest::waitOrThrow(store->read("__vel_index__")), SecureStoreError);
}

} // namespace secure_store_test
