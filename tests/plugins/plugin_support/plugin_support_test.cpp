// What the plugins share: argument lookup, the bad_args answer, binding once per registrar,
// the one-channel plugin and the one-listener event stream.
#include "plugins/plugin_support/event_stream.h"
#include "plugins/plugin_support/method_channel_plugin.h"
#include "plugins/plugin_support/plugin_support.h"

#include "tests/plugins/plugin_test_harness.h"
#include "tests/support/test_support.h"

namespace velplugins::test {
namespace plugin_support_test {
namespace {

const QString kChannel = QStringLiteral("vl_studio/test/echo");
const QString kEvents = QStringLiteral("vl_studio/test/events");

// What happened to the echo plugins of one test.
struct EchoLog {
    int created = 0;
    // Per destroyed plugin: whether its registrar still counted it as bound meanwhile.
    std::vector<bool> boundWhileDestroyed;
};

// Answers "echo" with its "text" argument.
void echo(const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result)
{
    if (call.method != QLatin1String("echo"))
        return result->notImplemented();
    const auto* text = argument(call.arguments, "text");
    if (!text)
        return badArgs(*result, QStringLiteral("echo needs a text"));
    result->success(*text);
}

class EchoPlugin final : public MethodChannelPlugin {
public:
    EchoPlugin(quadro::PluginRegistrar* registrar, EchoLog& log)
        : MethodChannelPlugin(registrar, kChannel, &echo)
        , m_registrar(registrar)
        , m_log(log)
    {
        ++m_log.created;
    }

    ~EchoPlugin() override { m_log.boundWhileDestroyed.push_back(isRegisteredOn<EchoPlugin>(m_registrar)); }

private:
    quadro::PluginRegistrar* m_registrar;
    EchoLog& m_log;
};

class PluginSupportTest : public PluginTest {
protected:
    // The echo plugins go before the log they write to.
    ~PluginSupportTest() override { m_registrar.clear(); }

    // Every message sent so far has been handled once this returns: the bus keeps their order.
    void settle() { call(QStringLiteral("vl_studio/test/settle"), QStringLiteral("settle")); }

    EchoLog m_log;
};

TEST(PluginArgumentTest, FindsStringKeysOfMapsOnly)
{
    const quadro::EncodableMap numberKeyed{{quadro::EncodableValue(1), quadro::EncodableValue("one")}};
    const struct {
        const char* label;
        quadro::EncodableValue arguments;
        const char* key;
        std::optional<quadro::EncodableValue> expected;
    } cases[] = {
        {"present", args({{"text", "hi"}, {"count", 2}}), "text", quadro::EncodableValue("hi")},
        {"present but null", args({{"text", {}}}), "text", quadro::EncodableValue()},
        {"absent", args({{"text", "hi"}}), "other", std::nullopt},
        {"no arguments", {}, "text", std::nullopt},
        {"a list", quadro::EncodableList{"text"}, "text", std::nullopt},
        {"a string", "text", "text", std::nullopt},
        {"a number key", numberKeyed, "1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const quadro::EncodableValue* found = argument(c.arguments, c.key);
        ASSERT_EQ(found != nullptr, c.expected.has_value());
        if (found) {
            EXPECT_EQ(*found, *c.expected);
        }
    }
}

TEST_F(PluginSupportTest, ChannelPluginAnswersUntilItsRegistrarDropsIt)
{
    registerOnce<EchoPlugin>(&m_registrar, m_log);
    EXPECT_EQ(stringOf(call(kChannel, QStringLiteral("echo"), args({{"text", "hello"}}))), QStringLiteral("hello"));
    const CallOutcome refused = call(kChannel, QStringLiteral("echo"), args({{"words", "hello"}}));
    ASSERT_TRUE(refused.error) << refused.describe();
    EXPECT_EQ(refused.error->code(), QStringLiteral("bad_args"));
    EXPECT_EQ(refused.error->message(), QStringLiteral("echo needs a text"));
    EXPECT_TRUE(call(kChannel, QStringLiteral("shout")).missing);

    m_registrar.clear();
    EXPECT_TRUE(call(kChannel, QStringLiteral("echo"), args({{"text", "hello"}})).missing);
}

TEST_F(PluginSupportTest, RegisterOnceBindsOncePerRegistrarUntilThePluginGoes)
{
    registerOnce<EchoPlugin>(&m_registrar, m_log);
    registerOnce<EchoPlugin>(&m_registrar, m_log);
    EXPECT_EQ(m_log.created, 1);
    EXPECT_EQ(m_registrar.pluginCount(), 1u);
    EXPECT_TRUE(isRegisteredOn<EchoPlugin>(&m_registrar));

    {
        quadro::MessageBus otherBus;
        TestRegistrar other(otherBus.platformMessenger(), nullptr);
        registerOnce<EchoPlugin>(&other, m_log);
        EXPECT_EQ(m_log.created, 2);
        EXPECT_EQ(other.pluginCount(), 1u);
        other.clear();
    }
    // The other registrar's plugin went; this one's is untouched.
    EXPECT_TRUE(isRegisteredOn<EchoPlugin>(&m_registrar));

    m_registrar.clear();
    EXPECT_FALSE(isRegisteredOn<EchoPlugin>(&m_registrar));
    // A plugin is still counted while it goes, so nothing can bind over its channels meanwhile.
    EXPECT_EQ(m_log.boundWhileDestroyed, (std::vector<bool>{true, true}));

    registerOnce<EchoPlugin>(&m_registrar, m_log);
    EXPECT_EQ(m_log.created, 3);
    EXPECT_EQ(m_registrar.pluginCount(), 1u);
    EXPECT_EQ(stringOf(call(kChannel, QStringLiteral("echo"), args({{"text", "again"}}))), QStringLiteral("again"));
}

TEST_F(PluginSupportTest, EventStreamDeliversToTheCurrentListenerOnly)
{
    EventStream stream(m_bus.platformMessenger(), kEvents);
    stream.send(QStringLiteral("before any listener"));

    EventLog first;
    auto subscription = listen(kEvents, first);
    stream.send(QStringLiteral("one"));
    ASSERT_TRUE(veltest::waitUntil([&first] { return !first.events.empty(); }));
    subscription.reset();
    settle();
    stream.send(QStringLiteral("after the cancel"));

    EventLog second;
    const auto again = listen(kEvents, second);
    stream.send(QStringLiteral("two"));
    ASSERT_TRUE(veltest::waitUntil([&second] { return !second.events.empty(); }));
    settle();
    EXPECT_EQ(first.events, std::vector<quadro::EncodableValue>{QStringLiteral("one")});
    EXPECT_EQ(second.events, std::vector<quadro::EncodableValue>{QStringLiteral("two")});
}

TEST_F(PluginSupportTest, ClosedEventStreamRefusesListenersAndSendsNothing)
{
    EventStream stream(m_bus.platformMessenger(), kEvents);
    EventLog before;
    auto subscription = listen(kEvents, before);
    stream.close();
    stream.send(QStringLiteral("after closing"));
    settle();
    EXPECT_TRUE(before.events.empty());
    subscription.reset();

    EventLog after;
    const auto refused = listen(kEvents, after);
    EXPECT_FALSE(after.errorCodes.empty());
    EXPECT_TRUE(after.events.empty());
}

} // namespace
} // namespace plugin_support_test
} // namespace velplugins::test
