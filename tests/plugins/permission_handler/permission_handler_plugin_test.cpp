#include "plugins/permission_handler/permission_handler_plugin.h"

#include "tests/plugins/plugin_test_harness.h"

namespace velplugins::test {
namespace permission_handler_plugin_test {
namespace {

const QString kChannel = QStringLiteral("vl_studio/permissions");

class PermissionHandlerPluginTest : public PluginTest {
protected:
    PermissionHandlerPluginTest() { registerPermissionHandlerPlugin(&m_registrar); }
};

TEST_F(PermissionHandlerPluginTest, EveryPermissionIsGranted)
{
    for (const char* permission : {"microphone", "camera", "photos", "notification", "storage"}) {
        SCOPED_TRACE(permission);
        EXPECT_EQ(stringOf(call(kChannel, QStringLiteral("checkPermissionStatus"), args({{"permission", permission}}))),
                  QStringLiteral("granted"));
    }
}

TEST_F(PermissionHandlerPluginTest, RequestAnswersEachPermissionGranted)
{
    const CallOutcome outcome = call(kChannel, QStringLiteral("requestPermissions"),
                                     args({{"permissions", quadro::EncodableList{"camera", "microphone"}}}));
    ASSERT_TRUE(outcome.value) << outcome.describe();
    const quadro::EncodableMap expected{{"camera", "granted"}, {"microphone", "granted"}};
    EXPECT_EQ(*outcome.value, quadro::EncodableValue(expected));
}

TEST_F(PermissionHandlerPluginTest, NothingToExplainAndNoSettingsPage)
{
    for (const char* method : {"shouldShowRequestPermissionRationale", "openAppSettings"}) {
        SCOPED_TRACE(method);
        const CallOutcome outcome = call(kChannel, QString::fromLatin1(method), args({{"permission", "camera"}}));
        ASSERT_TRUE(outcome.value) << outcome.describe();
        EXPECT_EQ(*outcome.value, quadro::EncodableValue(false));
    }
}

TEST_F(PermissionHandlerPluginTest, MalformedArgumentsAreRefused)
{
    const struct {
        const char* method;
        quadro::EncodableValue arguments;
    } cases[] = {
        {"checkPermissionStatus", {}},
        {"checkPermissionStatus", args({{"permission", 3}})},
        {"checkPermissionStatus", args({{"permission", ""}})},
        {"requestPermissions", args({{"permissions", "camera"}})},
        {"requestPermissions", args({{"permissions", quadro::EncodableList{"camera", 7}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const CallOutcome outcome = call(kChannel, QString::fromLatin1(c.method), c.arguments);
        ASSERT_TRUE(outcome.error) << outcome.describe();
        EXPECT_EQ(outcome.error->code(), QStringLiteral("bad_args"));
        EXPECT_FALSE(outcome.error->message().isEmpty());
    }
}

TEST_F(PermissionHandlerPluginTest, UnknownMethodIsMissing)
{
    EXPECT_TRUE(call(kChannel, QStringLiteral("checkServiceStatus")).missing);
}

} // namespace
} // namespace permission_handler_plugin_test
} // namespace velplugins::test
