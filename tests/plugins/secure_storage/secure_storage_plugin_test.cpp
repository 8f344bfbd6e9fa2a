#include "plugins/secure_storage/secure_storage_plugin.h"

#include "platform/securestore/secure_store.h"
#include "tests/plugins/plugin_test_harness.h"

namespace velplugins::test {
namespace secure_storage_plugin_test {
namespace {

const QString kChannel = QStringLiteral("vl_studio/secure_storage");

class SecureStoragePluginTest : public PluginTest {
protected:
    SecureStoragePluginTest() { registerSecureStoragePlugin(&m_registrar, velplat::makeMemorySecureStore()); }

    quadro::EncodableValue value(const QString& method, const quadro::EncodableValue& arguments = {})
    {
        const CallOutcome outcome = call(kChannel, method, arguments);
        EXPECT_TRUE(outcome.value) << method.toStdString() << ": " << outcome.describe();
        return outcome.value.value_or(quadro::EncodableValue());
    }
};

TEST_F(SecureStoragePluginTest, WrittenValuesReadBackUntilDeleted)
{
    EXPECT_TRUE(value(QStringLiteral("read"), args({{"key", "session"}})).isNull());
    EXPECT_EQ(value(QStringLiteral("containsKey"), args({{"key", "session"}})), quadro::EncodableValue(false));

    value(QStringLiteral("write"), args({{"key", "session"}, {"value", "tok-1"}}));
    value(QStringLiteral("write"), args({{"key", "seed"}, {"value", "s3cr3t"}}));
    value(QStringLiteral("write"), args({{"key", "session"}, {"value", "tok-2"}}));
    EXPECT_EQ(value(QStringLiteral("read"), args({{"key", "session"}})), quadro::EncodableValue("tok-2"));
    EXPECT_EQ(value(QStringLiteral("containsKey"), args({{"key", "session"}})), quadro::EncodableValue(true));
    const quadro::EncodableMap all{{"seed", "s3cr3t"}, {"session", "tok-2"}};
    EXPECT_EQ(value(QStringLiteral("readAll")), quadro::EncodableValue(all));

    value(QStringLiteral("delete"), args({{"key", "session"}}));
    EXPECT_TRUE(value(QStringLiteral("read"), args({{"key", "session"}})).isNull());
    EXPECT_EQ(value(QStringLiteral("containsKey"), args({{"key", "seed"}})), quadro::EncodableValue(true));

    value(QStringLiteral("deleteAll"));
    EXPECT_EQ(value(QStringLiteral("readAll")), quadro::EncodableValue(quadro::EncodableMap{}));
}

TEST_F(SecureStoragePluginTest, DeletingAMissingKeySucceeds)
{
    EXPECT_TRUE(value(QStringLiteral("delete"), args({{"key", "never-written"}})).isNull());
}

TEST_F(SecureStoragePluginTest, MalformedArgumentsAreRefused)
{
    const struct {
        const char* method;
        quadro::EncodableValue arguments;
    } cases[] = {
        {"read", {}},
        {"read", args({{"key", ""}})},
        {"containsKey", args({{"key", 1}})},
        {"delete", args({{"name", "session"}})},
        {"write", args({{"key", "session"}})},
        {"write", args({{"key", "session"}, {"value", 12}})},
        {"write", args({{"value", "tok"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const CallOutcome outcome = call(kChannel, QString::fromLatin1(c.method), c.arguments);
        ASSERT_TRUE(outcome.error) << outcome.describe();
        EXPECT_EQ(outcome.error->code(), QStringLiteral("bad_args"));
    }
    EXPECT_EQ(value(QStringLiteral("readAll")), quadro::EncodableValue(quadro::EncodableMap{}));
}

TEST_F(SecureStoragePluginTest, UnknownMethodIsMissing)
{
    EXPECT_TRUE(call(kChannel, QStringLiteral("readAllWithPrefix")).missing);
}

// A credential store that is locked: every operation fails.
class LockedStore final : public velplat::SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString) override
    {
        throw velplat::SecureStoreError("read: the collection is locked");
        co_return std::nullopt;
    }
    QCoro::Task<> write(QString, QString) override
    {
        throw velplat::SecureStoreError("write: the collection is locked");
        co_return;
    }
    QCoro::Task<> remove(QString) override
    {
        throw velplat::SecureStoreError("remove: the collection is locked");
        co_return;
    }
    QCoro::Task<bool> containsKey(QString) override
    {
        throw velplat::SecureStoreError("containsKey: the collection is locked");
        co_return false;
    }
    QCoro::Task<std::map<QString, QString>> readAll() override
    {
        throw velplat::SecureStoreError("readAll: the collection is locked");
        co_return {};
    }
    QCoro::Task<> removeAll() override
    {
        throw velplat::SecureStoreError("removeAll: the collection is locked");
        co_return;
    }
};

TEST(SecureStoragePluginStoreErrorTest, StoreFailuresReachTheCallerWithTheStoreMessage)
{
    quadro::MessageBus bus;
    TestRegistrar registrar(bus.platformMessenger(), nullptr);
    registerSecureStoragePlugin(&registrar, std::make_unique<LockedStore>());
    const struct {
        const char* method;
        quadro::EncodableValue arguments;
        const char* message;
    } cases[] = {
        {"read", args({{"key", "k"}}), "read: the collection is locked"},
        {"write", args({{"key", "k"}, {"value", "v"}}), "write: the collection is locked"},
        {"delete", args({{"key", "k"}}), "remove: the collection is locked"},
        {"containsKey", args({{"key", "k"}}), "containsKey: the collection is locked"},
        {"readAll", {}, "readAll: the collection is locked"},
        {"deleteAll", {}, "removeAll: the collection is locked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const CallOutcome outcome = callOn(bus.applicationMessenger(), kChannel, QString::fromLatin1(c.method), c.arguments);
        ASSERT_TRUE(outcome.error) << outcome.describe();
        EXPECT_EQ(outcome.error->code(), QStringLiteral("secure_store"));
        EXPECT_EQ(outcome.error->message(), QString::fromLatin1(c.message));
    }
}

} // namespace
} // namespace secure_storage_plugin_test
} // namespace velplugins::test
