#include "plugins/local_auth/local_auth_plugin.h"

#include "tests/plugins/plugin_test_harness.h"

namespace velplugins::test {
namespace local_auth_plugin_test {
namespace {

const QString kChannel = QStringLiteral("vl_studio/local_auth");

class LocalAuthPluginTest : public PluginTest {
protected:
    LocalAuthPluginTest() { registerLocalAuthPlugin(&m_registrar); }
};

TEST_F(LocalAuthPluginTest, DeviceReportsNoBiometrics)
{
    const struct {
        const char* method;
        quadro::EncodableValue expected;
    } cases[] = {
        {"isDeviceSupported", false},
        {"deviceSupportsBiometrics", false},
        {"getEnrolledBiometrics", quadro::EncodableList{}},
        {"stopAuthentication", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const CallOutcome outcome = call(kChannel, QString::fromLatin1(c.method));
        ASSERT_TRUE(outcome.value) << outcome.describe();
        EXPECT_EQ(*outcome.value, c.expected);
    }
}

TEST_F(LocalAuthPluginTest, AuthenticateIsNotAvailable)
{
    const CallOutcome outcome =
        call(kChannel, QStringLiteral("authenticate"), args({{"localizedReason", "Confirm the payment"}, {"biometricOnly", true}}));
    ASSERT_TRUE(outcome.error) << outcome.describe();
    EXPECT_EQ(outcome.error->code(), QStringLiteral("NotAvailable"));
}

TEST_F(LocalAuthPluginTest, UnknownMethodIsMissing)
{
    EXPECT_TRUE(call(kChannel, QStringLiteral("getAvailableBiometrics")).missing);
}

} // namespace
} // namespace local_auth_plugin_test
} // namespace velplugins::test
