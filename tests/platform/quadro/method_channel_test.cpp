#include "platform/quadro/message_bus.h"
#include "platform/quadro/method_channel.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <optional>

namespace method_channel_test {

using namespace quadro;

namespace {

// How one callback-style call ended.
struct Outcome {
    enum Kind { Pending, Success, Error, NotImplemented } kind = Pending;
    EncodableValue value;
    std::optional<PlatformException> error;
};

Outcome call(MessageBus& bus, const QString& channel, const QString& method, const EncodableValue& arguments = {})
{
    Outcome outcome;
    MethodChannel(bus.applicationMessenger(), channel)
        .invokeMethod(
            method, arguments,
            [&](const EncodableValue& v) {
                outcome.kind = Outcome::Success;
                outcome.value = v;
            },
            [&](const PlatformException& e) {
                outcome.kind = Outcome::Error;
                outcome.error = e;
            },
            [&] { outcome.kind = Outcome::NotImplemented; });
    veltest::waitUntil([&] { return outcome.kind != Outcome::Pending; });
    return outcome;
}

// A native side that answers a few methods in the ways a plugin can.
void installNativeSide(MessageBus& bus, std::unique_ptr<MethodResult>* parked = nullptr)
{
    MethodChannel(bus.platformMessenger(), QStringLiteral("test/native"))
        .setMethodCallHandler([parked](const MethodCall& call, std::unique_ptr<MethodResult> result) {
            if (call.method == QLatin1String("echo")) {
                result->success(call.arguments);
            } else if (call.method == QLatin1String("fail")) {
                result->error(QStringLiteral("bad_input"), QStringLiteral("Input refused"),
                              EncodableMap{{"field", "name"}, {"limit", int32_t(3)}});
            } else if (call.method == QLatin1String("twice")) {
                result->success(int32_t(1));
                result->success(int32_t(2));
                result->error(QStringLiteral("late"));
            } else if (call.method == QLatin1String("park") && parked) {
                *parked = std::move(result);
            } else if (call.method == QLatin1String("drop")) {
                // the result goes out of scope unanswered
            } else {
                result->notImplemented();
            }
        });
}

} // namespace

TEST(MethodChannel, ResultsErrorsAndNotImplementedReachTheCaller)
{
    MessageBus bus;
    installNativeSide(bus);

    const EncodableValue arguments = EncodableMap{{"list", EncodableList{int32_t(1), "two"}}, {"n", 2.5}};
    const Outcome echoed = call(bus, QStringLiteral("test/native"), QStringLiteral("echo"), arguments);
    ASSERT_EQ(echoed.kind, Outcome::Success);
    EXPECT_TRUE(echoed.value == arguments);

    const Outcome failed = call(bus, QStringLiteral("test/native"), QStringLiteral("fail"));
    ASSERT_EQ(failed.kind, Outcome::Error);
    EXPECT_EQ(failed.error->code(), QStringLiteral("bad_input"));
    EXPECT_EQ(failed.error->message(), QStringLiteral("Input refused"));
    EXPECT_TRUE(failed.error->details() == EncodableValue(EncodableMap{{"field", "name"}, {"limit", int32_t(3)}}));

    const struct {
        const char* name;
        QString channel;
        QString method;
    } notImplemented[] = {
        {"no handler on the channel", QStringLiteral("test/nobody"), QStringLiteral("echo")},
        {"handler answers notImplemented", QStringLiteral("test/native"), QStringLiteral("unknown")},
        {"handler drops the result", QStringLiteral("test/native"), QStringLiteral("drop")},
    };
    for (const auto& c : notImplemented) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(bus, c.channel, c.method).kind, Outcome::NotImplemented);
    }
}

TEST(MethodChannel, OnlyTheFirstAnswerCounts)
{
    MessageBus bus;
    installNativeSide(bus);
    int successes = 0;
    int errors = 0;
    EncodableValue value;
    MethodChannel(bus.applicationMessenger(), QStringLiteral("test/native"))
        .invokeMethod(
            QStringLiteral("twice"), {},
            [&](const EncodableValue& v) {
                ++successes;
                value = v;
            },
            [&](const PlatformException&) { ++errors; });
    ASSERT_TRUE(veltest::waitUntil([&] { return successes > 0; }));
    // A second answer would travel the bus as posted events, all delivered here.
    veltest::processPostedEvents();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(value == EncodableValue(int32_t(1)));
}

TEST(MethodChannel, InvokeAwaitsResultOrThrows)
{
    MessageBus bus;
    std::unique_ptr<MethodResult> parked;
    installNativeSide(bus, &parked);
    MethodChannel channel(bus.applicationMessenger(), QStringLiteral("test/native"));

    EXPECT_TRUE(veltest::waitOrThrow(channel.invoke(QStringLiteral("echo"), "hi")) == EncodableValue("hi"));

    try {
        veltest::waitOrThrow(channel.invoke(QStringLiteral("fail")));
        FAIL() << "an error answer must throw";
    } catch (const PlatformException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("bad_input"));
        EXPECT_EQ(e.message(), QStringLiteral("Input refused"));
    }
    EXPECT_THROW(veltest::waitOrThrow(channel.invoke(QStringLiteral("unknown"))), MissingPluginException);
    EXPECT_THROW(veltest::waitOrThrow(MethodChannel(bus.applicationMessenger(), QStringLiteral("test/nobody")).invoke(QStringLiteral("x"))),
                 MissingPluginException);

    // An answer given later, after the channel object is gone, still reaches the awaiter.
    std::optional<EncodableValue> late;
    auto task = [](BinaryMessenger* messenger, std::optional<EncodableValue>& out) -> QCoro::Task<> {
        auto channel = std::make_unique<MethodChannel>(messenger, QStringLiteral("test/native"));
        auto pending = channel->invoke(QStringLiteral("park"));
        channel.reset();
        out = co_await std::move(pending);
    }(bus.applicationMessenger(), late);
    ASSERT_TRUE(veltest::waitUntil([&] { return bool(parked); }));
    EXPECT_FALSE(late.has_value());
    parked->success(int64_t(99));
    ASSERT_TRUE(veltest::waitUntil([&] { return late.has_value(); }));
    EXPECT_TRUE(*late == EncodableValue(int64_t(99)));
}

TEST(MethodChannel, MalformedCallIsAnsweredWithAnError)
{
    MessageBus bus;
    installNativeSide(bus);
    std::optional<QByteArray> reply;
    bus.applicationMessenger()->send(QStringLiteral("test/native"), QByteArray("\x63", 1), [&](const QByteArray* r) {
        reply = r ? *r : QByteArray("null");
    });
    ASSERT_TRUE(veltest::waitUntil([&] { return reply.has_value(); }));
    ASSERT_FALSE(reply->isEmpty());
    EXPECT_EQ(reply->at(0), char(1)); // an error envelope
}

} // namespace method_channel_test
