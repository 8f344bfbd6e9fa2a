#include "vl_studio/features/conversations/calls/motore_web_rtc.h"

#include "plugins/webrtc/webrtc_plugin.h"

#include "platform/quadro/engine_plugin_registrar.h"
#include "platform/quadro/message_bus.h"
#include "platform/quadro/method_channel.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <vector>

namespace motore_web_rtc_test {

namespace {

using namespace vl::conversations;
using quadro::EncodableList;
using quadro::EncodableMap;
using quadro::EncodableValue;
using veltest::waitOrThrow;

EncodableValue mappa(std::initializer_list<std::pair<const char*, EncodableValue>> voci)
{
    EncodableMap m;
    for (const auto& [chiave, valore] : voci)
        m.emplace(EncodableValue(chiave), valore);
    return m;
}

EncodableValue membro(const EncodableValue& valore, const char* chiave)
{
    const auto* m = valore.getIf<EncodableMap>();
    if (!m)
        return {};
    const auto it = m->find(EncodableValue(chiave));
    return it == m->end() ? EncodableValue() : it->second;
}

MotivoNoAudio motivoDi(const std::function<void()>& azione)
{
    return veltest::attesoDa<ErroreAudioChiamata>(azione).motivo();
}

TEST(MotoreWebRtc, ThePlatformWithoutCallsFailsTheConnectionNotTheMicrophone)
{
    quadro::MessageBus bus;
    quadro::EnginePluginRegistrar registrar(bus.platformMessenger(), nullptr, nullptr);
    velplugins::registerWebRtcPlugin(&registrar);
    const auto motore = MotoreWebRtc::crea(bus.applicationMessenger());
    const auto errore = veltest::attesoDa<ErroreAudioChiamata>([&] { waitOrThrow(motore->preparaOfferta()); });
    EXPECT_EQ(errore.motivo(), MotivoNoAudio::connessione);
    EXPECT_TRUE(errore.dettaglio().startsWith(QStringLiteral("unavailable"))) << errore.dettaglio().toStdString();
    EXPECT_STREQ(errore.what(), "ErroreAudioChiamata(connessione)");
    EXPECT_EQ(motivoDi([&] { waitOrThrow(motore->rispondiAOfferta(QStringLiteral("v=0"))); }), MotivoNoAudio::connessione);
    // Nothing was opened, so closing, muting and the speaker neither fail nor hang.
    EXPECT_NO_THROW(waitOrThrow(motore->muto(true)));
    EXPECT_NO_THROW(waitOrThrow(motore->altoparlante(true)));
    EXPECT_NO_THROW(waitOrThrow(motore->chiudi()));

    // No channel at all is the same missing engine.
    const auto senzaCanale = MotoreWebRtc::crea(nullptr);
    EXPECT_EQ(motivoDi([&] { waitOrThrow(senzaCanale->preparaOfferta()); }), MotivoNoAudio::connessione);
}

// A native side that plays a WebRTC engine: it records every call and answers from a script.
class MotoreNativoTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_canale.setMethodCallHandler([this](const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result) {
            chiamate.push_back(call);
            if (call.method == QLatin1String("getUserMedia") && microfonoNegato) {
                result->error(QStringLiteral("NotAllowedError"), QStringLiteral("Permission denied"));
                return;
            }
            if (call.method == QLatin1String("getUserMedia"))
                result->success(mappa({{"streamId", "s1"}, {"audioTracks", EncodableList{EncodableValue("a1")}}}));
            else if (call.method == QLatin1String("createPeerConnection"))
                result->success(mappa({{"peerConnectionId", "p1"}}));
            else if (call.method == QLatin1String("createRenderer"))
                result->success(mappa({{"rendererId", "r1"}}));
            else if (call.method == QLatin1String("createOffer") || call.method == QLatin1String("createAnswer"))
                result->success(mappa({{"sdp", "v=0 primo"}, {"type", "offer"}}));
            else if (call.method == QLatin1String("getLocalDescription"))
                result->success(mappa({{"sdp", localeVuota ? "" : "v=0 con candidati"}, {"type", "offer"}}));
            else
                result->success();
        });
    }

    std::vector<QString> metodi() const
    {
        std::vector<QString> nomi;
        for (const quadro::MethodCall& call : chiamate)
            nomi.push_back(call.method);
        return nomi;
    }

    quadro::MessageBus bus;
    std::vector<quadro::MethodCall> chiamate;
    bool microfonoNegato = false;
    bool localeVuota = false;
    std::shared_ptr<MotoreWebRtc> motore = MotoreWebRtc::crea(bus.applicationMessenger(), {std::chrono::milliseconds(30)});

private:
    quadro::MethodChannel m_canale{bus.platformMessenger(), QString::fromLatin1(kCanaleWebRtc)};
};

TEST_F(MotoreNativoTest, AnOfferWithCandidatesAfterTheBoundedWaitThenEverythingReleasedOnce)
{
    EXPECT_EQ(waitOrThrow(motore->preparaOfferta()), QStringLiteral("v=0 con candidati"));
    const EncodableValue configurazione = membro(chiamate[1].arguments, "configuration");
    EXPECT_EQ(membro(configurazione, "sdpSemantics"), EncodableValue("unified-plan"));
    EXPECT_EQ(membro(membro(chiamate[0].arguments, "constraints"), "audio"), EncodableValue(true));

    waitOrThrow(motore->muto(true));
    EXPECT_EQ(chiamate.back().method, QStringLiteral("mediaStreamTrackSetEnable"));
    EXPECT_EQ(membro(chiamate.back().arguments, "enabled"), EncodableValue(false));

    chiamate.clear();
    waitOrThrow(motore->chiudi());
    const std::vector<QString> rilascio = {QStringLiteral("trackStop"), QStringLiteral("streamDispose"),
                                           QStringLiteral("peerConnectionClose"), QStringLiteral("rendererSetSrcObject"),
                                           QStringLiteral("rendererDispose")};
    EXPECT_EQ(metodi(), rilascio);
    // Closed is final: nothing more to release, an answer is ignored, a new offer fails.
    chiamate.clear();
    waitOrThrow(motore->chiudi());
    waitOrThrow(motore->applicaRisposta(QStringLiteral("v=0 risposta")));
    EXPECT_TRUE(chiamate.empty());
    EXPECT_EQ(veltest::attesoDa<ErroreAudioChiamata>([&] { waitOrThrow(motore->preparaOfferta()); }).dettaglio(),
              QStringLiteral("chiusa"));
}

TEST_F(MotoreNativoTest, ARefusedMicrophoneAndAnEmptyDescriptionFailAsSuch)
{
    microfonoNegato = true;
    EXPECT_EQ(motivoDi([&] { waitOrThrow(motore->rispondiAOfferta(QStringLiteral("v=0"))); }), MotivoNoAudio::microfono);
    microfonoNegato = false;
    localeVuota = true;
    const auto vuota = veltest::attesoDa<ErroreAudioChiamata>([&] { waitOrThrow(motore->preparaOfferta()); });
    EXPECT_EQ(vuota.motivo(), MotivoNoAudio::connessione);
    EXPECT_EQ(vuota.dettaglio(), QStringLiteral("sdp vuota"));
}

} // namespace
} // namespace motore_web_rtc_test
