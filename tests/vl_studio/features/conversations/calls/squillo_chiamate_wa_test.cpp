#include "tests/vl_studio/features/conversations/calls/banco_chiamate.h"

#include "vl_studio/features/conversations/calls/pannello_chiamata_entrata.h"
#include "vl_studio/features/conversations/calls/squillo_chiamate_wa.h"

#include "vl_studio/core/push/chiamate_di_sistema.h"
#include "vl_studio/core/services/segnale_tocco.h"

#include "tests/support/overlay_window_test.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace squillo_chiamate_wa_test {

namespace {

using namespace banco_chiamate;

// A system call screen under the test's control.
class SistemaFinto final : public vl::ChiamateDiSistema {
public:
    bool disponibile = false;
    bool mostraChiamate() const override { return disponibile; }
    QCoro::Task<> fine(QString callId, vl::FineSistema motivo) override
    {
        fini.push_back({callId, motivo});
        co_return;
    }
    void muovi(vl::MossaSistema::Tipo tipo, const char* callId)
    {
        vl::MossaSistema fatta;
        fatta.tipo = tipo;
        fatta.callId = QString::fromLatin1(callId);
        fatta.chiamante = QStringLiteral("393331112233");
        Q_EMIT mossa(fatta);
    }
    std::vector<std::pair<QString, vl::FineSistema>> fini;
};

class SquilloTest : public veltest::OverlayWindowTest {
protected:
    SquilloTest()
        : OverlayWindowTest(QSize(700, 700))
    {
    }

    void SetUp() override
    {
        OverlayWindowTest::SetUp();
        container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::apiClientProvider.overrideWithValue(banco.server.client()),
            vl::wsServiceProvider.overrideWithValue(banco.servizio),
            motoreAudioChiamataProvider.overrideWithValue(
                FabbricaMotoreAudio([] { return std::make_shared<MotoreFinto>(); })),
            tempiChiamateProvider.overrideWithValue(Banco::tempiBrevi()),
            vl::chiamateDiSistemaProvider.overrideWithValue(sistema)});
        squillo = new SquilloChiamateWa(*container, root());
    }

    void TearDown() override
    {
        vl::chiamataWaDaAprire().setValue(std::nullopt);
        OverlayWindowTest::TearDown();
        container.reset();
    }

    // The incoming-call panel on screen, for `callId`.
    PannelloChiamataEntrata* pannelloAperto(const char* callId)
    {
        return veltest::waitForWidget<PannelloChiamataEntrata>(root(), QString(), [&](const PannelloChiamataEntrata& p) {
            return p.isVisible() && p.chiamata().callId() == QString::fromLatin1(callId);
        });
    }

    int pannelli() const { return static_cast<int>(root()->findChildren<PannelloChiamataEntrata*>().size()); }

    Banco banco;
    std::shared_ptr<SistemaFinto> sistema = std::make_shared<SistemaFinto>();
    std::unique_ptr<velplat::ProviderContainer> container;
    QPointer<SquilloChiamateWa> squillo;
};

TEST_F(SquilloTest, AnIncomingCallRingsOnceAtATimeOnlyWhileSwitchedOn)
{
    banco.emetti("wa_call:incoming", {{"call_id", "c0"}, {"wa_user_id", "393331112233"}});
    veltest::processPostedEvents();
    EXPECT_EQ(pannelli(), 0);

    squillo->setAttivo(true);
    banco.emetti("wa_call:incoming", {{"call_id", "c1"}});
    banco.emetti("wa_call:incoming", {{"call_id", "c1"}, {"wa_user_id", "393331112233"}});
    ASSERT_NE(pannelloAperto("c1"), nullptr);
    EXPECT_EQ(squillo->callIdAperta(), QStringLiteral("c1"));
    const auto* chi = root()->findChild<QLabel*>(QStringLiteral("chiamata_entrata_chi"));
    EXPECT_EQ(chi->text(), QStringLiteral("393331112233"));

    // A second call while the panel is open opens nothing, but its end still reaches the system.
    banco.emetti("wa_call:incoming", {{"call_id", "c2"}, {"wa_user_id", "39000"}});
    banco.emetti("wa_call:update", {{"call_id", "c2"}, {"stato", "in_corso"}});
    ASSERT_TRUE(veltest::waitUntil([&] { return !sistema->fini.empty(); }));
    EXPECT_EQ(sistema->fini.front(), std::make_pair(QStringLiteral("c2"), vl::FineSistema::rispostaAltrove));
    EXPECT_EQ(pannelli(), 1);

    // The call taken elsewhere closes its panel, and the ringer is free again.
    banco.emetti("wa_call:update", {{"call_id", "c1"}, {"stato", "in_corso"}});
    ASSERT_TRUE(veltest::waitUntil([&] { return !squillo->callIdAperta(); }));
    EXPECT_TRUE(veltest::waitUntil([&] { return pannelli() == 0; }));

    squillo->setAttivo(false);
    EXPECT_FALSE(squillo->inAscolto());
    banco.emetti("wa_call:incoming", {{"call_id", "c3"}, {"wa_user_id", "393331112233"}});
    veltest::processPostedEvents();
    EXPECT_EQ(pannelli(), 0);
}

TEST_F(SquilloTest, ANotificationTapOpensOnlyACallThatStillRings)
{
    squillo->setAttivo(true);
    banco.server.rispondi("GET", "/dash/chat/wa-call/c-finita", 200,
                          R"({"chiamata":{"wa_user_id":"393331112233","direzione":"entrata","stato":"finita"}})");
    vl::chiamataWaDaAprire().setValue(QStringLiteral("c-finita"));
    EXPECT_FALSE(vl::chiamataWaDaAprire().value().has_value());

    banco.server.rispondi("GET", "/dash/chat/wa-call/c1", 200,
                          R"({"chiamata":{"wa_user_id":"393331112233","direzione":"entrata","stato":"squilla"}})");
    vl::chiamataWaDaAprire().setValue(QStringLiteral("c1"));
    ASSERT_NE(pannelloAperto("c1"), nullptr);
    EXPECT_EQ(pannelli(), 1);
    EXPECT_EQ(squillo->callIdAperta(), QStringLiteral("c1"));

    // A tap while a panel is open is taken without opening anything.
    vl::chiamataWaDaAprire().setValue(QStringLiteral("c1"));
    EXPECT_FALSE(vl::chiamataWaDaAprire().value().has_value());
    veltest::processPostedEvents();
    EXPECT_EQ(pannelli(), 1);
}

TEST_F(SquilloTest, TheSystemScreenMayTakeTheCallFirst)
{
    sistema->disponibile = true;
    squillo->setAttivo(true);
    banco.emetti("wa_call:incoming", {{"call_id", "c1"}, {"wa_user_id", "393331112233"}});
    sistema->muovi(vl::MossaSistema::Tipo::Mostrata, "c1");
    // Answered there: the panel opens answering at once.
    banco.server.rispondi("GET", "/dash/chat/wa-call/c1", 200,
                          Json{{"chiamata", {{"stato", "squilla"}, {"sdp_offerta", kOfferta.toStdString()}}}}.dump());
    sistema->muovi(vl::MossaSistema::Tipo::Risposta, "c1");
    auto* pannello = pannelloAperto("c1");
    ASSERT_NE(pannello, nullptr);
    ASSERT_TRUE(veltest::waitUntil([&] { return pannello->chiamata().stato() == StatoEntrata::inCorso; }));
    // The system screen was not told the call was answered elsewhere: it answered it.
    EXPECT_TRUE(sistema->fini.empty());
    // A rejection there for a call without a panel is posted.
    sistema->muovi(vl::MossaSistema::Tipo::Rifiutata, "c9");
    EXPECT_TRUE(veltest::waitUntil([&] { return !banco.server.viste("POST", "/dash/chat/wa-call/c9/rifiuta").empty(); }));
}

} // namespace
} // namespace squillo_chiamate_wa_test
