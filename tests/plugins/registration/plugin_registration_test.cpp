// All ten plugins on one registrar, in the host's order: each channel reaches its own plugin,
// and a second registration never binds twice.
#include "plugins/app_links/app_links_plugin.h"
#include "plugins/audio_recorder/audio_recorder_plugin.h"
#include "plugins/file_selector/file_selector_plugin.h"
#include "plugins/firebase_core/firebase_core_plugin.h"
#include "plugins/local_auth/local_auth_plugin.h"
#include "plugins/permission_handler/permission_handler_plugin.h"
#include "plugins/secure_storage/secure_storage_plugin.h"
#include "plugins/share/share_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"
#include "plugins/webrtc/webrtc_plugin.h"

#include "platform/securestore/secure_store.h"
#include "tests/plugins/plugin_test_harness.h"

#include <QTemporaryDir>

namespace velplugins::test {
namespace plugin_registration_test {
namespace {

struct PluginCase {
    QString name;
    std::function<void(quadro::PluginRegistrar*)> registerOn;
    QString channel;
    // A call only this plugin answers this way.
    QString probeMethod;
    quadro::EncodableValue probeArguments;
    std::optional<quadro::EncodableValue> expectedValue;
    QString expectedError;
    // webrtc answers every method, even unknown ones, with "unavailable".
    bool unknownIsMissing = true;
};

class PluginRegistrationTest : public PluginTest {
protected:
    std::vector<PluginCase> cases()
    {
        const QString serverName = m_dir.filePath(QStringLiteral("links"));
        return {
            {QString::fromLatin1(kAppLinksPluginName),
             [serverName](quadro::PluginRegistrar* r) { registerAppLinksPlugin(r, AppLinksOptions{{}, serverName}); },
             QStringLiteral("vl_studio/app_links"), QStringLiteral("getLatestLink"), {}, quadro::EncodableValue(), {}},
            {QString::fromLatin1(kFileSelectorPluginName),
             [](quadro::PluginRegistrar* r) { registerFileSelectorPlugin(r, FileSelectorOptions{false}); },
             QStringLiteral("vl_studio/file_selector"), QStringLiteral("openFile"), args({{"acceptedTypeGroups", "images"}}),
             std::nullopt, QStringLiteral("bad_args")},
            {QString::fromLatin1(kFirebaseCorePluginName), &registerFirebaseCorePlugin, QStringLiteral("vl_studio/firebase_core"),
             QStringLiteral("initializeCore"), {}, std::nullopt, QStringLiteral("unavailable")},
            {QString::fromLatin1(kSecureStoragePluginName),
             [](quadro::PluginRegistrar* r) { registerSecureStoragePlugin(r, velplat::makeMemorySecureStore()); },
             QStringLiteral("vl_studio/secure_storage"), QStringLiteral("containsKey"), args({{"key", "token"}}),
             quadro::EncodableValue(false), {}},
            {QString::fromLatin1(kWebRtcPluginName), &registerWebRtcPlugin, QStringLiteral("vl_studio/webrtc"),
             QStringLiteral("createPeerConnection"), {}, std::nullopt, QStringLiteral("unavailable"), false},
            {QString::fromLatin1(kLocalAuthPluginName), &registerLocalAuthPlugin, QStringLiteral("vl_studio/local_auth"),
             QStringLiteral("isDeviceSupported"), {}, quadro::EncodableValue(false), {}},
            {QString::fromLatin1(kPermissionHandlerPluginName), &registerPermissionHandlerPlugin,
             QStringLiteral("vl_studio/permissions"), QStringLiteral("checkPermissionStatus"),
             args({{"permission", "microphone"}}), quadro::EncodableValue("granted"), {}},
            {QString::fromLatin1(kAudioRecorderPluginName), &registerAudioRecorderPlugin,
             QStringLiteral("vl_studio/audio_recorder"), QStringLiteral("isRecording"), {}, quadro::EncodableValue(false), {}},
            {QString::fromLatin1(kSharePluginName), &registerSharePlugin, QStringLiteral("vl_studio/share"),
             QStringLiteral("shareText"), {}, std::nullopt, QStringLiteral("bad_args")},
            {QString::fromLatin1(kUrlLauncherPluginName), &registerUrlLauncherPlugin, QStringLiteral("vl_studio/url_launcher"),
             QStringLiteral("canLaunch"), args({{"url", "https://example.com/"}}), quadro::EncodableValue(true), {}},
        };
    }

    void registerAll()
    {
        for (const PluginCase& plugin : cases())
            plugin.registerOn(&m_registrar);
    }

    void expectEveryChannelAnswersItsOwn()
    {
        for (const PluginCase& plugin : cases()) {
            SCOPED_TRACE(plugin.name.toStdString());
            const CallOutcome probe = call(plugin.channel, plugin.probeMethod, plugin.probeArguments);
            if (plugin.expectedValue) {
                ASSERT_TRUE(probe.value) << probe.describe();
                EXPECT_EQ(*probe.value, *plugin.expectedValue);
            } else {
                ASSERT_TRUE(probe.error) << probe.describe();
                EXPECT_EQ(probe.error->code(), plugin.expectedError);
            }
            const CallOutcome unknown = call(plugin.channel, QStringLiteral("noSuchMethod"));
            if (plugin.unknownIsMissing)
                EXPECT_TRUE(unknown.missing) << unknown.describe();
            else
                EXPECT_TRUE(unknown.error && unknown.error->code() == QLatin1String("unavailable")) << unknown.describe();
        }
    }

    QTemporaryDir m_dir;
};

TEST_F(PluginRegistrationTest, AllTenOnOneRegistrarAnswerOnTheirOwnChannels)
{
    registerAll();
    EXPECT_EQ(m_registrar.pluginCount(), 10u);
    expectEveryChannelAnswersItsOwn();
}

TEST_F(PluginRegistrationTest, RegisteringTwiceKeepsOnePluginEach)
{
    registerAll();
    registerAll();
    EXPECT_EQ(m_registrar.pluginCount(), 10u);
    expectEveryChannelAnswersItsOwn();
}

TEST_F(PluginRegistrationTest, PluginsGoneUnbindTheirChannelsAndCanRegisterAgain)
{
    registerAll();
    m_registrar.clear();
    for (const PluginCase& plugin : cases()) {
        SCOPED_TRACE(plugin.name.toStdString());
        EXPECT_TRUE(call(plugin.channel, plugin.probeMethod, plugin.probeArguments).missing);
    }
    registerAll();
    EXPECT_EQ(m_registrar.pluginCount(), 10u);
    expectEveryChannelAnswersItsOwn();
}

TEST_F(PluginRegistrationTest, EachRegistrarGetsItsOwnPlugin)
{
    quadro::MessageBus otherBus;
    TestRegistrar other(otherBus.platformMessenger(), nullptr);
    registerFirebaseCorePlugin(&m_registrar);
    registerFirebaseCorePlugin(&other);
    EXPECT_EQ(m_registrar.pluginCount(), 1u);
    EXPECT_EQ(other.pluginCount(), 1u);
}

} // namespace
} // namespace plugin_registration_test
} // namespace velplugins::test
