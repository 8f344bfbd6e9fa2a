#include "platform/quadro/event_channel.h"
#include "platform/quadro/message_bus.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace event_channel_test {

using namespace quadro;

namespace {

// The caller's view of a stream.
struct Received {
    EncodableList events;
    QStringList errors;
    int done = 0;

    EventCallbacks callbacks()
    {
        return {[this](const EncodableValue& v) { events.push_back(v); },
                [this](const PlatformException& e) { errors << e.code() + QLatin1Char('|') + e.message(); },
                [this] { ++done; }};
    }
};

// A native stream whose sink the test drives; records what the caller asked.
struct NativeStream {
    std::unique_ptr<EventSink> sink;
    EncodableList listenArguments;
    EncodableList cancelArguments;
    bool refuse = false;

    void install(BinaryMessenger* messenger, const QString& name)
    {
        EventChannel(messenger, name)
            .setStreamHandler({[this](const EncodableValue& args, std::unique_ptr<EventSink> s) -> std::optional<StreamError> {
                                   listenArguments.push_back(args);
                                   if (refuse)
                                       return StreamError{QStringLiteral("busy"), QStringLiteral("Camera in use"), {}};
                                   sink = std::move(s);
                                   return std::nullopt;
                               },
                               [this](const EncodableValue& args) -> std::optional<StreamError> {
                                   cancelArguments.push_back(args);
                                   sink.reset();
                                   return std::nullopt;
                               }});
    }
};

// Every message, reply and event of the bus is a posted event on this thread: delivering them
// all shows whatever was still on its way.
void settle()
{
    veltest::processPostedEvents();
}

} // namespace

TEST(EventChannel, ListenDeliversEventsErrorsAndEndInOrder)
{
    MessageBus bus;
    NativeStream native;
    native.install(bus.platformMessenger(), QStringLiteral("test/events"));

    Received received;
    auto subscription = EventChannel(bus.applicationMessenger(), QStringLiteral("test/events"))
                            .listen(EncodableMap{{"rate", int32_t(5)}}, received.callbacks());
    ASSERT_TRUE(veltest::waitUntil([&] { return bool(native.sink); }));
    ASSERT_EQ(native.listenArguments.size(), 1u);
    EXPECT_TRUE(native.listenArguments[0] == EncodableValue(EncodableMap{{"rate", int32_t(5)}}));

    native.sink->success(int32_t(1));
    native.sink->success("two");
    native.sink->error(QStringLiteral("glitch"), QStringLiteral("Frame lost"));
    native.sink->success(EncodableList{3.0});
    native.sink->endOfStream();
    native.sink->success(int32_t(4)); // after the end: not delivered
    ASSERT_TRUE(veltest::waitUntil([&] { return received.done > 0; }));
    settle();

    EXPECT_TRUE(received.events == EncodableList({int32_t(1), "two", EncodableList{3.0}}));
    EXPECT_EQ(received.errors, QStringList{QStringLiteral("glitch|Frame lost")});
    EXPECT_EQ(received.done, 1);
    EXPECT_FALSE(subscription->isActive());
    // Ended streams are not cancelled again.
    subscription.reset();
    settle();
    EXPECT_TRUE(native.cancelArguments.empty());
}

TEST(EventChannel, CancelReachesNativeSideAndStopsDelivery)
{
    MessageBus bus;
    NativeStream native;
    native.install(bus.platformMessenger(), QStringLiteral("test/events"));

    Received received;
    auto subscription = EventChannel(bus.applicationMessenger(), QStringLiteral("test/events")).listen("args", received.callbacks());
    ASSERT_TRUE(veltest::waitUntil([&] { return bool(native.sink); }));
    native.sink->success(int32_t(1));
    ASSERT_TRUE(veltest::waitUntil([&] { return received.events.size() == 1; }));

    // An event already on its way when the caller cancels is not delivered either.
    EventSink* sink = native.sink.get();
    sink->success(int32_t(2));
    subscription->cancel();
    EXPECT_FALSE(subscription->isActive());
    ASSERT_TRUE(veltest::waitUntil([&] { return native.cancelArguments.size() == 1; }));
    EXPECT_TRUE(native.cancelArguments[0] == EncodableValue("args"));
    settle();
    EXPECT_EQ(received.events.size(), 1u);
    EXPECT_EQ(received.done, 0);
    EXPECT_TRUE(received.errors.isEmpty());
}

TEST(EventChannel, DestroyingTheSubscriptionCancels)
{
    MessageBus bus;
    NativeStream native;
    native.install(bus.platformMessenger(), QStringLiteral("test/events"));
    Received received;
    auto subscription = EventChannel(bus.applicationMessenger(), QStringLiteral("test/events")).listen({}, received.callbacks());
    ASSERT_TRUE(veltest::waitUntil([&] { return bool(native.sink); }));
    subscription.reset();
    EXPECT_TRUE(veltest::waitUntil([&] { return native.cancelArguments.size() == 1; }));
}

TEST(EventChannel, RefusedOrMissingNativeSideGivesAnError)
{
    MessageBus bus;
    NativeStream native;
    native.refuse = true;
    native.install(bus.platformMessenger(), QStringLiteral("test/refusing"));

    const struct {
        const char* name;
        QString channel;
        QString code;
    } cases[] = {
        {"native side refuses", QStringLiteral("test/refusing"), QStringLiteral("busy")},
        {"no native side", QStringLiteral("test/nobody"), QStringLiteral("not_implemented")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Received received;
        auto subscription = EventChannel(bus.applicationMessenger(), c.channel).listen({}, received.callbacks());
        ASSERT_TRUE(veltest::waitUntil([&] { return !received.errors.isEmpty(); }));
        EXPECT_TRUE(received.errors.first().startsWith(c.code + QLatin1Char('|')));
        EXPECT_FALSE(subscription->isActive());
        EXPECT_EQ(received.done, 0);
    }
}

} // namespace event_channel_test
