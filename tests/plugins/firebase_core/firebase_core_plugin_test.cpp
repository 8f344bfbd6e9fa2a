#include "plugins/firebase_core/firebase_core_plugin.h"

#include "tests/plugins/plugin_test_harness.h"

namespace velplugins::test {
namespace firebase_core_plugin_test {
namespace {

const QString kChannel = QStringLiteral("vl_studio/firebase_core");

class FirebaseCorePluginTest : public PluginTest {
protected:
    FirebaseCorePluginTest() { registerFirebaseCorePlugin(&m_registrar); }
};

TEST_F(FirebaseCorePluginTest, InitializeCoreSaysPushIsUnavailable)
{
    const CallOutcome outcome = call(kChannel, QStringLiteral("initializeCore"), args({{"name", "[DEFAULT]"}}));
    ASSERT_TRUE(outcome.error) << outcome.describe();
    EXPECT_EQ(outcome.error->code(), QStringLiteral("unavailable"));
    EXPECT_EQ(outcome.error->message(), QStringLiteral("push messaging is not available on this platform"));
}

TEST_F(FirebaseCorePluginTest, UnknownMethodIsMissing)
{
    EXPECT_TRUE(call(kChannel, QStringLiteral("getToken")).missing);
}

} // namespace
} // namespace firebase_core_plugin_test
} // namespace velplugins::test
