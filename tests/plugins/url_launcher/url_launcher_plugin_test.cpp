#include "plugins/url_launcher/url_launcher_plugin.h"

#include "tests/plugins/plugin_test_harness.h"

namespace velplugins::test {
namespace url_launcher_plugin_test {
namespace {

const QString kChannel = QStringLiteral("vl_studio/url_launcher");

class UrlLauncherPluginTest : public PluginTest {
protected:
    UrlLauncherPluginTest() { registerUrlLauncherPlugin(&m_registrar); }

    // Refused schemes are caught too: a refused address must never reach the system.
    UrlCatcher m_catcher{{"https", "http", "mailto", "tel", "file", "javascript", "ftp", "vlstudio", "smb"}};
};

TEST_F(UrlLauncherPluginTest, OnlyTheAllowedSchemesAreOpened)
{
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://velarion.example/help?topic=1", true},
        {"http://example.com/", true},
        {"mailto:support@velarion.example", true},
        {"tel:+390212345678", true},
        {"file:///tmp/report.pdf", true},
        {"HTTPS://example.com/upper", true},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"vlstudio://oauth-callback?code=secret", false},
        {"smb://server/share", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto urlArgs = args({{"url", c.url}});
        const CallOutcome can = call(kChannel, QStringLiteral("canLaunch"), urlArgs);
        ASSERT_TRUE(can.value) << can.describe();
        EXPECT_EQ(*can.value, quadro::EncodableValue(c.allowed));
        EXPECT_TRUE(m_catcher.urls.isEmpty()) << "canLaunch must not open anything";

        const CallOutcome launched = call(kChannel, QStringLiteral("launch"), urlArgs);
        ASSERT_TRUE(launched.value) << launched.describe();
        EXPECT_EQ(*launched.value, quadro::EncodableValue(c.allowed));
        if (c.allowed) {
            ASSERT_EQ(m_catcher.urls.size(), 1);
            EXPECT_EQ(m_catcher.urls.first(), QUrl(QString::fromLatin1(c.url)));
        } else {
            EXPECT_TRUE(m_catcher.urls.isEmpty());
        }
        m_catcher.urls.clear();
    }
}

TEST_F(UrlLauncherPluginTest, MalformedAddressesAreRefused)
{
    const quadro::EncodableValue cases[] = {
        {},
        args({{"url", 42}}),
        args({{"url", ""}}),
        args({{"url", "no scheme here"}}),
        args({{"url", "http://exa mple.com/"}}),
    };
    for (const char* method : {"canLaunch", "launch"}) {
        for (const auto& arguments : cases) {
            SCOPED_TRACE(method);
            const CallOutcome outcome = call(kChannel, QString::fromLatin1(method), arguments);
            ASSERT_TRUE(outcome.error) << outcome.describe();
            EXPECT_EQ(outcome.error->code(), QStringLiteral("bad_args"));
        }
    }
    EXPECT_TRUE(m_catcher.urls.isEmpty());
}

TEST_F(UrlLauncherPluginTest, UnknownMethodIsMissing)
{
    EXPECT_TRUE(call(kChannel, QStringLiteral("closeWebView")).missing);
}

} // namespace
} // namespace url_launcher_plugin_test
} // namespace velplugins::test
