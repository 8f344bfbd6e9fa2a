#include "platform/quadro/message_bus.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace message_bus_test {

using namespace quadro;

namespace {

// What a sender heard back: nothing yet, a null reply, or bytes.
struct Heard {
    bool replied = false;
    std::optional<QByteArray> reply;
    int calls = 0;

    BinaryReply callback()
    {
        return [this](const QByteArray* r) {
            replied = true;
            ++calls;
            if (r)
                reply = *r;
        };
    }
};

} // namespace

TEST(MessageBus, DeliversToTheOtherEndOnALaterTurnAndQueuesTheReply)
{
    MessageBus bus;
    QStringList log;
    bus.platformMessenger()->setMessageHandler(QStringLiteral("ch"), [&](const QByteArray& message, BinaryReply reply) {
        log << QStringLiteral("native got ") + QString::fromUtf8(message);
        const QByteArray answer("pong");
        reply(&answer);
        log << QStringLiteral("native answered");
    });
    // A handler on the sending end for the same channel must not receive its own message.
    bus.applicationMessenger()->setMessageHandler(QStringLiteral("ch"), [&](const QByteArray&, BinaryReply reply) {
        log << QStringLiteral("application end got it");
        reply(nullptr);
    });

    Heard heard;
    bus.applicationMessenger()->send(QStringLiteral("ch"), "ping", heard.callback());
    log << QStringLiteral("sent");
    ASSERT_TRUE(veltest::waitUntil([&] { return heard.replied; }));
    log << QStringLiteral("reply");
    EXPECT_EQ(log, QStringList({"sent", "native got ping", "native answered", "reply"}));
    EXPECT_EQ(heard.reply, QByteArray("pong"));
}

TEST(MessageBus, ChannelWithoutHandlerRepliesNull)
{
    MessageBus bus;
    bus.platformMessenger()->setMessageHandler(QStringLiteral("other"), [](const QByteArray&, BinaryReply reply) {
        const QByteArray a("x");
        reply(&a);
    });
    bus.platformMessenger()->setMessageHandler(QStringLiteral("removed"), [](const QByteArray&, BinaryReply reply) {
        const QByteArray a("x");
        reply(&a);
    });
    bus.platformMessenger()->setMessageHandler(QStringLiteral("removed"), {});

    for (const QString& channel : {QStringLiteral("missing"), QStringLiteral("removed")}) {
        SCOPED_TRACE(channel.toStdString());
        Heard heard;
        bus.applicationMessenger()->send(channel, "hi", heard.callback());
        ASSERT_TRUE(veltest::waitUntil([&] { return heard.replied; }));
        EXPECT_FALSE(heard.reply.has_value());
    }
}

TEST(MessageBus, LateRepliesArriveAndDroppedRepliesAnswerNull)
{
    MessageBus bus;
    BinaryReply kept;
    bus.applicationMessenger()->setMessageHandler(QStringLiteral("late"),
                                                  [&](const QByteArray&, BinaryReply reply) { kept = std::move(reply); });
    bus.applicationMessenger()->setMessageHandler(QStringLiteral("drop"), [](const QByteArray&, BinaryReply) {});

    Heard late;
    Heard dropped;
    bus.platformMessenger()->send(QStringLiteral("late"), "a", late.callback());
    bus.platformMessenger()->send(QStringLiteral("drop"), "b", dropped.callback());
    ASSERT_TRUE(veltest::waitUntil([&] { return bool(kept) && dropped.replied; }));
    EXPECT_FALSE(dropped.reply.has_value());
    EXPECT_FALSE(late.replied);

    const QByteArray answer("later");
    kept(&answer);
    kept(&answer); // a second answer is ignored
    ASSERT_TRUE(veltest::waitUntil([&] { return late.replied; }));
    // Replies are posted events on this thread: a second one would be delivered here.
    veltest::processPostedEvents();
    EXPECT_EQ(late.reply, QByteArray("later"));
    EXPECT_EQ(late.calls, 1);
}

TEST(MessageBus, NoReplyRunsAfterTheBusDied)
{
    BinaryReply kept;
    Heard heard;
    Heard queued;
    {
        MessageBus bus;
        bus.platformMessenger()->setMessageHandler(QStringLiteral("ch"),
                                                   [&](const QByteArray&, BinaryReply reply) { kept = std::move(reply); });
        bus.applicationMessenger()->send(QStringLiteral("ch"), "a", heard.callback());
        ASSERT_TRUE(veltest::waitUntil([&] { return bool(kept); }));
        // Sent but not yet delivered when the bus goes.
        bus.applicationMessenger()->send(QStringLiteral("ch"), "b", queued.callback());
    }
    const QByteArray answer("too late");
    kept(&answer);
    kept = {};
    // Deliveries and replies are posted events on this thread: any left would run here.
    veltest::processPostedEvents();
    EXPECT_FALSE(heard.replied);
    EXPECT_FALSE(queued.replied);
}

} // namespace message_bus_test
