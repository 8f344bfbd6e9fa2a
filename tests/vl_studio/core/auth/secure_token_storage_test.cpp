#include "vl_studio/core/auth/secure_token_storage.h"
#include "vl_studio/core/devices/secure_key_unavailable_exception.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"
#include "platform/securestore/secure_store.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace secure_token_storage_test {

namespace {

const QString kToken = QStringLiteral("vel_auth_token");

// A store that refuses everything, as a locked or missing credential store does.
class BrokenStore final : public velplat::SecureStore {
public:
    int calls = 0;
    QCoro::Task<std::optional<QString>> read(QString) override { ++calls; throw velplat::SecureStoreError("locked"); co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override { ++calls; throw velplat::SecureStoreError("locked"); co_return; }
    QCoro::Task<> remove(QString) override { ++calls; throw velplat::SecureStoreError("locked"); co_return; }
    QCoro::Task<bool> containsKey(QString) override { throw velplat::SecureStoreError("locked"); co_return false; }
    QCoro::Task<std::map<QString, QString>> readAll() override { throw velplat::SecureStoreError("locked"); co_return {}; }
    QCoro::Task<> removeAll() override { throw velplat::SecureStoreError("locked"); co_return; }
};

class SecureTokenStorageTest : public ::testing::Test {
protected:
    void SetUp() override { vl::DevicePreferences::setInstance(m_prefs.get()); }
    void TearDown() override
    {
        vl::SecureTokenStorage::setStore(nullptr);
        vl::DevicePreferences::setInstance(nullptr);
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    vl::SecureTokenStorage& m_storage = vl::SecureTokenStorage::instance();
};

TEST_F(SecureTokenStorageTest, APlainTokenMovesIntoTheSecureStore)
{
    auto store = velplat::makeMemorySecureStore();
    vl::SecureTokenStorage::setStore(store.get());
    m_prefs->setString(kToken, QStringLiteral("t-123"));
    EXPECT_EQ(veltest::waitOrThrow(m_storage.read(kToken)), QStringLiteral("t-123"));
    EXPECT_FALSE(m_prefs->contains(kToken));
    EXPECT_EQ(veltest::waitOrThrow(store->read(kToken)), QStringLiteral("t-123"));
}

TEST_F(SecureTokenStorageTest, AnEmptySecureValueCountsAsAbsent)
{
    auto store = velplat::makeMemorySecureStore();
    vl::SecureTokenStorage::setStore(store.get());
    veltest::waitOrThrow(store->write(kToken, QString()));
    m_prefs->setString(kToken, QStringLiteral("da-prima"));
    EXPECT_EQ(veltest::waitOrThrow(m_storage.read(kToken)), QStringLiteral("da-prima"));
    EXPECT_EQ(veltest::waitOrThrow(m_storage.readKey(kToken)), QStringLiteral("da-prima"));
    veltest::waitOrThrow(store->write(QStringLiteral("vuoto"), QString()));
    EXPECT_FALSE(veltest::waitOrThrow(m_storage.readKey(QStringLiteral("vuoto"))).has_value());
}

TEST_F(SecureTokenStorageTest, AFailingStoreKeepsTheTokenInMemoryOnlyForTheLaunch)
{
    BrokenStore store;
    vl::SecureTokenStorage::setStore(&store);
    EXPECT_FALSE(veltest::waitOrThrow(m_storage.read(kToken)).has_value());
    EXPECT_FALSE(m_storage.disponibile());
    const int callsAfterFirstFailure = store.calls;
    veltest::waitOrThrow(m_storage.write(kToken, QStringLiteral("segreto")));
    EXPECT_EQ(veltest::waitOrThrow(m_storage.read(kToken)), QStringLiteral("segreto"));
    EXPECT_FALSE(m_prefs->contains(kToken));
    // Switched off for the launch: lenient calls no longer try the store.
    EXPECT_EQ(store.calls, callsAfterFirstFailure);
    veltest::waitOrThrow(m_storage.remove(kToken));
    EXPECT_FALSE(veltest::waitOrThrow(m_storage.read(kToken)).has_value());
}

TEST_F(SecureTokenStorageTest, APlainTokenNeverStaysInTheClearEvenWhenTheStoreFails)
{
    // Failing on the move itself, and switched off before the plain copy is met.
    const struct {
        const char* name;
        bool storeOffFirst;
    } cases[] = {{"store fails on the move", false}, {"store already off", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BrokenStore store;
        vl::SecureTokenStorage::setStore(&store);
        if (c.storeOffFirst)
            veltest::waitOrThrow(m_storage.read(QStringLiteral("altro")));
        m_prefs->setString(kToken, QStringLiteral("vecchio"));
        EXPECT_EQ(veltest::waitOrThrow(m_storage.read(kToken)), QStringLiteral("vecchio"));
        EXPECT_FALSE(m_prefs->contains(kToken));
        EXPECT_FALSE(m_storage.disponibile());
        // Still usable for the rest of the launch, from memory.
        EXPECT_EQ(veltest::waitOrThrow(m_storage.read(kToken)), QStringLiteral("vecchio"));
        veltest::waitOrThrow(m_storage.remove(kToken));
        EXPECT_FALSE(veltest::waitOrThrow(m_storage.read(kToken)).has_value());
    }
}

TEST_F(SecureTokenStorageTest, StrictOperationsReportEveryFailure)
{
    BrokenStore store;
    vl::SecureTokenStorage::setStore(&store);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            veltest::waitOrThrow(m_storage.writeKey(QStringLiteral("seme"), QStringLiteral("x")));
            ADD_FAILURE() << "writeKey did not fail";
        } catch (const vl::SecureKeyUnavailableException& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("write_failed: "))) << error.message().toStdString();
        }
    }
    EXPECT_THROW(veltest::waitOrThrow(m_storage.readKey(QStringLiteral("seme"))), vl::SecureKeyUnavailableException);
    EXPECT_THROW(veltest::waitOrThrow(m_storage.removeKey(QStringLiteral("seme"))), vl::SecureKeyUnavailableException);
    // Strict failures never switch the lenient mode off.
    EXPECT_TRUE(m_storage.disponibile());
}

} // namespace

} // namespace secure_token_storage_test
