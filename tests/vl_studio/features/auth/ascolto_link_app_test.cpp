// The program's links reach the Google sign-in return: the one it was launched with (asked once
// on the links channel) and each one a later start hands over (the links' event stream).
#include "vl_studio/core/auth/google_oauth.h"
#include "vl_studio/features/auth/ascolto_link_app.h"

#include "platform/quadro/event_channel.h"
#include "platform/quadro/message_bus.h"
#include "platform/quadro/method_channel.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace ascolto_link_app_test {

namespace {

// The native side of the links channels: answers the launch link and streams later ones.
struct LinkNativi {
    QString iniziale;
    int richiesteIniziale = 0;
    std::unique_ptr<quadro::EventSink> sink;

    void installa(quadro::BinaryMessenger* messenger)
    {
        quadro::MethodChannel(messenger, QStringLiteral("vl_studio/app_links"))
            .setMethodCallHandler([this](const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result) {
                if (call.method != QLatin1String("getInitialLink")) {
                    result->notImplemented();
                    return;
                }
                ++richiesteIniziale;
                result->success(iniziale.isEmpty() ? quadro::EncodableValue() : quadro::EncodableValue(iniziale));
            });
        quadro::EventChannel(messenger, QStringLiteral("vl_studio/app_links/events"))
            .setStreamHandler({[this](const quadro::EncodableValue&, std::unique_ptr<quadro::EventSink> s)
                                   -> std::optional<quadro::StreamError> {
                                   sink = std::move(s);
                                   return std::nullopt;
                               },
                               [this](const quadro::EncodableValue&) -> std::optional<quadro::StreamError> {
                                   sink.reset();
                                   return std::nullopt;
                               }});
    }
};

class AscoltoLinkAppTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        vl::auth::smettiDiAscoltareLinkApp();
        vl::GoogleOAuthLinkHandler::instance().dispose();
    }

    // A bound attempt whose return carries `state`.
    void attesa(const QString& state)
    {
        vl::GoogleOAuthPendingLogin& pending = vl::GoogleOAuthLinkHandler::instance().pending();
        m_nonce = pending.avvia();
        pending.confermaAvvio(state);
    }

    void ascolta()
    {
        vl::GoogleOAuthLinkHandler::instance().start(
            [this](const vl::GoogleOAuthCallbackAccettato& accettato) { m_accettati.append(accettato.code); });
        vl::auth::ascoltaLinkApp(m_bus.applicationMessenger());
    }

    quadro::MessageBus m_bus;
    LinkNativi m_nativi;
    QString m_nonce;
    QStringList m_accettati;
};

TEST_F(AscoltoLinkAppTest, TheLaunchLinkIsAskedOnceAndAcceptedForTheBoundAttempt)
{
    attesa(QStringLiteral("s1"));
    m_nativi.iniziale = QStringLiteral("vlstudio://oauth-callback?code=C0DE1&state=s1");
    m_nativi.installa(m_bus.platformMessenger());
    ascolta();
    ASSERT_TRUE(veltest::waitUntil([&] { return !m_accettati.isEmpty(); }));
    EXPECT_EQ(m_accettati, QStringList{QStringLiteral("C0DE1")});
    EXPECT_EQ(m_nativi.richiesteIniziale, 1);
}

TEST_F(AscoltoLinkAppTest, AHandedOverLinkIsAcceptedOnceAndOthersAreDropped)
{
    m_nativi.installa(m_bus.platformMessenger());
    ascolta();
    ASSERT_TRUE(veltest::waitUntil([&] { return bool(m_nativi.sink); }));
    attesa(QStringLiteral("s2"));
    // Another scheme's link, a link carrying a session token and a wrong state never sign in.
    m_nativi.sink->success(QStringLiteral("https://evil.example/oauth-callback?code=X&state=s2"));
    m_nativi.sink->success(QStringLiteral("vlstudio://oauth-callback?dash_token=T&code=X&state=s2"));
    m_nativi.sink->success(QStringLiteral("vlstudio://oauth-callback?code=X&state=altro"));
    m_nativi.sink->success(QStringLiteral("vlstudio://oauth-callback?code=C0DE2&state=s2"));
    // The same return replayed is refused: the attempt is consumed.
    m_nativi.sink->success(QStringLiteral("vlstudio://oauth-callback?code=C0DE2&state=s2"));
    // The links travel the bus in order, as posted events on this thread: once the good one is
    // in, those before it were handled, and the replay after it is delivered here.
    ASSERT_TRUE(veltest::waitUntil([&] { return !m_accettati.isEmpty(); }));
    veltest::processPostedEvents();
    EXPECT_EQ(m_accettati, QStringList{QStringLiteral("C0DE2")});
}

} // namespace

} // namespace ascolto_link_app_test
