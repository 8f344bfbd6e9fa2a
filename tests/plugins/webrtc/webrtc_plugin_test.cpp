#include "plugins/webrtc/webrtc_plugin.h"

#include "tests/plugins/plugin_test_harness.h"

namespace velplugins::test {
namespace webrtc_plugin_test {
namespace {

class WebRtcPluginTest : public PluginTest {
protected:
    WebRtcPluginTest() { registerWebRtcPlugin(&m_registrar); }
};

TEST_F(WebRtcPluginTest, EveryMethodSaysCallsAreUnavailable)
{
    // Known call methods and a made-up one get the same answer.
    for (const char* method : {"createPeerConnection", "getUserMedia", "createOffer", "dispose", "noSuchMethod"}) {
        SCOPED_TRACE(method);
        const CallOutcome outcome = call(QStringLiteral("vl_studio/webrtc"), QString::fromLatin1(method), args({{"id", 1}}));
        ASSERT_TRUE(outcome.error) << outcome.describe();
        EXPECT_EQ(outcome.error->code(), QStringLiteral("unavailable"));
        EXPECT_EQ(outcome.error->message(), QStringLiteral("calls are not available yet on this platform"));
    }
}

} // namespace
} // namespace webrtc_plugin_test
} // namespace velplugins::test
