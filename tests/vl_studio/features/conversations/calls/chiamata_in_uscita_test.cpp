#include "tests/vl_studio/features/conversations/calls/banco_chiamate.h"

#include "vl_studio/features/conversations/calls/motore_web_rtc.h"
#include "vl_studio/features/conversations/calls/pannello_chiamata_uscita.h"

#include "plugins/webrtc/webrtc_plugin.h"

#include "platform/async/zone_handler.h"
#include "platform/quadro/engine_plugin_registrar.h"
#include "platform/quadro/message_bus.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace chiamata_in_uscita_test {

namespace {

using namespace banco_chiamate;

const std::string kAvvia = "/dash/chat/wa-call/avvia";

class ChiamataInUscitaTest : public testing::Test {
protected:
    void TearDown() override { delete pannello; }

    PannelloChiamataUscita* apri(Banco& b)
    {
        pannello = new PannelloChiamataUscita(*b.container, QStringLiteral("393331112233"));
        pannello->resize(400, 300);
        pannello->show();
        return pannello;
    }

    bool mostra(const QString& testo)
    {
        return veltest::waitUntil([&] {
            const auto* stato = pannello->findChild<QLabel*>(QStringLiteral("chiamata_uscita_stato"));
            return stato && stato->text() == testo;
        });
    }

    void premi(const char* chiave)
    {
        auto* tasto = pannello->findChild<QAbstractButton*>(QString::fromLatin1(chiave));
        ASSERT_TRUE(tasto && tasto->isVisible() && tasto->isEnabled()) << chiave;
        QTest::mouseClick(tasto, Qt::LeftButton);
    }

    Banco banco;
    QPointer<PannelloChiamataUscita> pannello;
};

TEST_F(ChiamataInUscitaTest, PlacedRingingAnsweredThenHungUp)
{
    apri(banco);
    ASSERT_TRUE(mostra(QStringLiteral("conversations.chiamata_squilla")));
    const auto avvii = banco.server.viste("POST", kAvvia);
    ASSERT_EQ(avvii.size(), 1u);
    EXPECT_EQ(Json::parse(avvii.front().body)["sdp"], kOfferta.toStdString());
    // Mute waits for the conversation; hang up and speaker work while ringing.
    EXPECT_FALSE(pannello->findChild<QAbstractButton*>(QStringLiteral("chiamata_uscita_muto"))->isEnabled());
    premi("chiamata_uscita_altoparlante");
    EXPECT_EQ(banco.motore().ultimoAltoparlante, true);

    // Another client's answer and an empty one are ignored.
    banco.emetti("wa_call:answer", {{"call_id", "c-altra"}, {"wa_user_id", "39000"}, {"sdp", "v=0 altra"}});
    banco.emetti("wa_call:answer", {{"call_id", "c-out-1"}, {"wa_user_id", "393331112233"}, {"sdp", ""}});
    banco.emetti("wa_call:answer", {{"call_id", "c-out-1"}, {"wa_user_id", "393331112233"}, {"sdp", kRisposta.toStdString()}});
    ASSERT_TRUE(mostra(QStringLiteral("0:00")));
    EXPECT_EQ(banco.motore().rispostaApplicata, kRisposta);
    EXPECT_TRUE(pannello->tickerAttivo());
    premi("chiamata_uscita_muto");
    EXPECT_EQ(banco.motore().ultimoMuto, true);
    // Progress reports change nothing.
    banco.emetti("wa_call:update", {{"call_id", "c-out-1"}, {"stato", "in_corso"}});

    premi("chiamata_uscita_riaggancia");
    ASSERT_TRUE(mostra(QStringLiteral("conversations.chiamata_chiusa")));
    EXPECT_FALSE(pannello->findChild<QWidget*>(QStringLiteral("chiamata_uscita_controlli"))->isVisible());
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.server.chiusa("c-out-1"); }));
    // The back end's own end report does not close it again.
    banco.emetti("wa_call:update", {{"call_id", "c-out-1"}, {"stato", "finita"}});
    veltest::processPostedEvents();
    EXPECT_EQ(banco.server.viste("POST", "/dash/chat/wa-call/c-out-1/chiudi").size(), 1u);
    EXPECT_EQ(banco.motore().chiusure, 1);
}

TEST_F(ChiamataInUscitaTest, AnAnswerThatOvertakesThePlacingReplyIsKept)
{
    banco.server.rispondi("POST", kAvvia, 200, R"({"call_id":"c-out-1"})", std::chrono::milliseconds(400));
    apri(banco);
    ASSERT_TRUE(veltest::waitUntil([&] { return !banco.server.viste("POST", kAvvia).empty(); }));
    banco.emetti("wa_call:update", {{"call_id", "c-vecchia"}, {"wa_user_id", "393331112233"}, {"stato", "finita"}});
    banco.emetti("wa_call:answer", {{"call_id", "c-out-1"}, {"wa_user_id", "393331112233"}, {"sdp", kRisposta.toStdString()}});
    ASSERT_TRUE(mostra(QStringLiteral("0:00")));
    EXPECT_EQ(pannello->chiamata().stato(), StatoUscita::inCorso);
    EXPECT_EQ(banco.motore().rispostaApplicata, kRisposta);
}

TEST_F(ChiamataInUscitaTest, RefusedPlacingShowsItsReasonInRed)
{
    struct Caso {
        int status;
        const char* corpo;
        const char* testo;
    } casi[] = {
        {409, R"({"error":"whatsapp_non_collegato"})", "conversations.chiamata_err_non_collegato"},
        {422, R"({"error":"x","detail":"no","code":138})", "conversations.chiamata_err_meta"},
        {500, "{}", "conversations.chiamata_err_altro"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.testo);
        Banco locale;
        locale.server.rispondi("POST", kAvvia, caso.status, caso.corpo);
        apri(locale);
        ASSERT_TRUE(mostra(QString::fromLatin1(caso.testo)));
        const auto* stato = pannello->findChild<QLabel*>(QStringLiteral("chiamata_uscita_stato"));
        EXPECT_EQ(stato->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFEF4444));
        EXPECT_FALSE(pannello->findChild<QWidget*>(QStringLiteral("chiamata_uscita_controlli"))->isVisible());
        EXPECT_EQ(locale.motore().chiusure, 1);
        delete pannello;
    }
}

TEST_F(ChiamataInUscitaTest, NoAnswerAtTheRingLimitIsHungUp)
{
    TempiChiamate tempi = Banco::tempiBrevi();
    tempi.squillo = std::chrono::milliseconds(150);
    Banco breve(tempi);
    apri(breve);
    ASSERT_TRUE(mostra(QStringLiteral("conversations.chiamata_uscita_senza_risposta")));
    ASSERT_TRUE(veltest::waitUntil([&] { return breve.server.chiusa("c-out-1"); }));
    delete pannello; // before the bench it talks to
}

TEST_F(ChiamataInUscitaTest, HangingUpWhilePreparingPlacesNothing)
{
    auto cancello = std::make_shared<vl::CaricoCondiviso>();
    *banco.preparaMotore = [cancello](MotoreFinto& motore) { motore.cancello = cancello; };
    apri(banco);
    ASSERT_TRUE(mostra(QStringLiteral("conversations.chiamata_preparo")));
    premi("chiamata_uscita_riaggancia");
    ASSERT_TRUE(mostra(QStringLiteral("conversations.chiamata_chiusa")));
    cancello->concludi(nullptr);
    veltest::processPostedEvents();
    EXPECT_TRUE(banco.server.server.seen().empty());
}

TEST_F(ChiamataInUscitaTest, ClosingThePanelWhilePlacingHangsUpTheCallThatArrives)
{
    banco.server.rispondi("POST", kAvvia, 200, R"({"call_id":"c-out-1"})", std::chrono::milliseconds(300));
    apri(banco);
    ASSERT_TRUE(veltest::waitUntil([&] { return !banco.server.viste("POST", kAvvia).empty(); }));
    delete pannello;
    EXPECT_TRUE(veltest::waitUntil([&] { return banco.server.chiusa("c-out-1"); }));
}

TEST_F(ChiamataInUscitaTest, WithoutACallStackOnThisPlatformThePanelShowsTheFailure)
{
    quadro::MessageBus bus;
    quadro::EnginePluginRegistrar registrar(bus.platformMessenger(), nullptr, nullptr);
    velplugins::registerWebRtcPlugin(&registrar);
    Banco reale;
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(reale.server.client()),
                                          vl::wsServiceProvider.overrideWithValue(reale.servizio),
                                          motoreAudioChiamataProvider.overrideWithValue(
                                              fabbricaMotoreWebRtc(bus.applicationMessenger()))});
    pannello = new PannelloChiamataUscita(container, QStringLiteral("393331112233"));
    pannello->show();
    ASSERT_TRUE(mostra(QStringLiteral("conversations.chiamata_err_altro")));
    EXPECT_EQ(pannello->chiamata().stato(), StatoUscita::errore);
    EXPECT_TRUE(reale.server.server.seen().empty());
    delete pannello; // before the bench it talks to
}

} // namespace
} // namespace chiamata_in_uscita_test
