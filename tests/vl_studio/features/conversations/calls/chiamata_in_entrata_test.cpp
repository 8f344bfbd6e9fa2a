#include "tests/vl_studio/features/conversations/calls/banco_chiamate.h"

#include "vl_studio/features/conversations/calls/controlli_chiamata.h"
#include "vl_studio/features/conversations/calls/pannello_chiamata_entrata.h"
#include "vl_studio/features/conversations/calls/tasto_chiamata.h"

#include "vl_studio/core/push/chiamate_di_sistema.h"

#include "tests/support/overlay_window_test.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace chiamata_in_entrata_test {

namespace {

using namespace banco_chiamate;

const std::string kDettaglio = "/dash/chat/wa-call/c1";

// A system call screen that records how it was told each call ended.
class SistemaRegistrato final : public vl::ChiamateDiSistema {
public:
    bool mostraChiamate() const override { return false; }
    QCoro::Task<> fine(QString callId, vl::FineSistema motivo) override
    {
        fini.push_back({callId, motivo});
        co_return;
    }
    std::vector<std::pair<QString, vl::FineSistema>> fini;
};

std::string dettaglioSquilla()
{
    return Json{{"chiamata", {{"wa_user_id", "393331112233"}, {"direzione", "entrata"}, {"stato", "squilla"},
                              {"sdp_offerta", kOfferta.toStdString()}}}}
        .dump();
}

class ChiamataInEntrataTest : public veltest::OverlayWindowTest {
protected:
    ChiamataInEntrataTest()
        : OverlayWindowTest(QSize(600, 700))
    {
    }

    void SetUp() override
    {
        OverlayWindowTest::SetUp();
        banco.server.rispondi("GET", kDettaglio, 200, dettaglioSquilla());
    }

    void TearDown() override
    {
        delete pannello;
        OverlayWindowTest::TearDown();
    }

    PannelloChiamataEntrata* apri(bool rispondiSubito = false)
    {
        pannello = new PannelloChiamataEntrata(*banco.container, QStringLiteral("c1"), QStringLiteral("393331112233"),
                                               rispondiSubito, root());
        pannello->show();
        return pannello;
    }

    // Waits until the panel shows `testo` as its state.
    bool mostra(const QString& testo)
    {
        return veltest::waitUntil([&] {
            const auto* stato = pannello->findChild<QLabel*>(QStringLiteral("chiamata_entrata_stato"));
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
    QPointer<PannelloChiamataEntrata> pannello;
};

TEST_F(ChiamataInEntrataTest, AnsweredWithTheCallersOfferThenHungUpOnce)
{
    apri();
    ASSERT_TRUE(mostra(QStringLiteral("conversations.chiamata_ti_chiama")));
    EXPECT_FALSE(pannello->findChild<ControlliChiamata*>()->isVisible());
    EXPECT_EQ(pannello->findChild<QAbstractButton*>(QStringLiteral("chiamata_entrata_rispondi"))->accessibleName(),
              QStringLiteral("conversations.chiamata_rispondi"));
    premi("chiamata_entrata_rispondi");
    ASSERT_TRUE(mostra(QStringLiteral("0:00")));
    EXPECT_EQ(banco.motore().offertaRicevuta, kOfferta);
    const auto risposte = banco.server.viste("POST", "/dash/chat/wa-call/c1/rispondi");
    ASSERT_EQ(risposte.size(), 1u);
    EXPECT_EQ(Json::parse(risposte.front().body)["sdp"], kRisposta.toStdString());
    EXPECT_TRUE(pannello->tickerAttivo());

    // Mute only in conversation; both toggles reach the engine.
    premi("chiamata_entrata_muto");
    premi("chiamata_entrata_altoparlante");
    EXPECT_TRUE(pannello->findChild<TastoChiamata*>(QStringLiteral("chiamata_entrata_muto"))->isChecked());
    EXPECT_EQ(banco.motore().ultimoMuto, true);
    EXPECT_EQ(banco.motore().ultimoAltoparlante, true);

    premi("chiamata_entrata_riaggancia");
    ASSERT_TRUE(mostra(QStringLiteral("conversations.chiamata_chiusa")));
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.server.chiusa("c1"); }));
    // Later ends change nothing and close nothing again.
    banco.emetti("wa_call:update", {{"call_id", "c1"}, {"stato", "finita"}});
    pannello->chiamata().riaggancia();
    veltest::processPostedEvents();
    EXPECT_EQ(banco.server.viste("POST", "/dash/chat/wa-call/c1/chiudi").size(), 1u);
    EXPECT_EQ(pannello->chiamata().stato(), StatoEntrata::finita);
    EXPECT_EQ(banco.motore().chiusure, 1);
    EXPECT_FALSE(pannello->tickerAttivo());
}

TEST_F(ChiamataInEntrataTest, RejectedHereIsPostedAndNeverHungUp)
{
    apri();
    premi("chiamata_entrata_rifiuta");
    ASSERT_TRUE(mostra(QStringLiteral("conversations.chiamata_entrata_rifiutata")));
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.motore().chiusure == 1; }));
    EXPECT_EQ(banco.server.viste("POST", "/dash/chat/wa-call/c1/rifiuta").size(), 1u);
    EXPECT_FALSE(banco.server.chiusa("c1"));
    EXPECT_FALSE(pannello->findChild<QWidget*>(QStringLiteral("chiamata_entrata_rifiuta"))->isVisible());
}

TEST_F(ChiamataInEntrataTest, UpdatesEndTheCallByTheirState)
{
    struct Caso {
        const char* nome;
        bool rispondiPrima;
        const char* callId;
        const char* stato;
        StatoEntrata atteso;
        bool chiusura;
    } casi[] = {
        {"taken elsewhere while ringing", false, "c1", "in_corso", StatoEntrata::rispostaAltrove, false},
        {"rejected elsewhere while ringing", false, "c1", "rifiutata", StatoEntrata::rispostaAltrove, false},
        {"rejected after our answer", true, "c1", "rifiutata", StatoEntrata::finita, true},
        {"failed at the back end", false, "c1", "fallita", StatoEntrata::errore, false},
        {"missed", false, "c1", "persa", StatoEntrata::persa, false},
        {"another call", false, "c2", "finita", StatoEntrata::squilla, false},
        {"still ringing", false, "c1", "squilla", StatoEntrata::squilla, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Banco locale;
        locale.server.rispondi("GET", kDettaglio, 200, dettaglioSquilla());
        auto chiamata = ChiamataInEntrata::crea(QStringLiteral("c1"), locale.container->read(eventiChiamataProvider),
                                                std::make_shared<MotoreFinto>(),
                                                locale.container->read(chiamateWaRepositoryProvider), {});
        if (caso.rispondiPrima) {
            velplat::start(chiamata->rispondi());
            ASSERT_TRUE(veltest::waitUntil([&] { return chiamata->stato() == StatoEntrata::inCorso; }));
        }
        // A second, unrelated type never counts.
        locale.emetti("wa_call:answer", {{"call_id", "c1"}, {"stato", "finita"}});
        locale.emetti("wa_call:update", {{"call_id", caso.callId}, {"stato", caso.stato}});
        if (caso.atteso == StatoEntrata::squilla) {
            veltest::processPostedEvents();
            EXPECT_EQ(chiamata->stato(), StatoEntrata::squilla);
        } else {
            ASSERT_TRUE(veltest::waitUntil([&] { return chiamata->stato() == caso.atteso; }));
        }
        if (caso.chiusura) {
            EXPECT_TRUE(veltest::waitUntil([&] { return locale.server.chiusa("c1"); }));
        }
        veltest::processPostedEvents();
        EXPECT_EQ(locale.server.chiusa("c1"), caso.chiusura);
        chiamata->dispose();
    }
}

TEST_F(ChiamataInEntrataTest, AnsweringACallAlreadyTakenOrAMicrophoneFailure)
{
    banco.server.rispondi("GET", kDettaglio, 200, R"({"chiamata":{"stato":"in_corso","sdp_offerta":"v=0"}})");
    apri();
    premi("chiamata_entrata_rispondi");
    ASSERT_TRUE(mostra(QStringLiteral("conversations.chiamata_risposta_altrove")));
    EXPECT_TRUE(banco.server.viste("POST", "/dash/chat/wa-call/c1/rispondi").empty());
    delete pannello;

    banco.server.rispondi("GET", kDettaglio, 200, dettaglioSquilla());
    *banco.preparaMotore = [](MotoreFinto& motore) { motore.guasto = MotivoNoAudio::microfono; };
    apri();
    premi("chiamata_entrata_rispondi");
    ASSERT_TRUE(mostra(QStringLiteral("conversations.chiamata_err_microfono")));
    const auto* stato = pannello->findChild<QLabel*>(QStringLiteral("chiamata_entrata_stato"));
    EXPECT_EQ(stato->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFEF4444));
    EXPECT_TRUE(banco.server.viste("POST", "/dash/chat/wa-call/c1/rispondi").empty());
}

TEST_F(ChiamataInEntrataTest, MissedAtTheRingLimitAndItsDialogClosesByItself)
{
    Banco breve([] {
        TempiChiamate tempi = Banco::tempiBrevi();
        tempi.squillo = std::chrono::milliseconds(150);
        return tempi;
    }());
    auto sistema = std::make_shared<SistemaRegistrato>();
    velplat::ProviderContainer container({vl::apiClientProvider.overrideWithValue(breve.server.client()),
                                          vl::wsServiceProvider.overrideWithValue(breve.servizio),
                                          motoreAudioChiamataProvider.overrideWithValue(
                                              FabbricaMotoreAudio([] { return std::make_shared<MotoreFinto>(); })),
                                          tempiChiamateProvider.overrideWithValue(breve.container->read(tempiChiamateProvider)),
                                          vl::chiamateDiSistemaProvider.overrideWithValue(sistema)});
    bool chiuso = false;
    auto apertura = [&]() -> QCoro::Task<> {
        co_await apriChiamataInEntrata(root(), container, QStringLiteral("c1"), false, QStringLiteral("393331112233"));
        chiuso = true;
    };
    velplat::start(apertura());
    auto* stato = veltest::waitForWidget<QLabel>(root(), QStringLiteral("chiamata_entrata_stato"), [](const QLabel& l) {
        return l.text() == QStringLiteral("conversations.chiamata_entrata_persa");
    });
    ASSERT_NE(stato, nullptr);
    ASSERT_TRUE(veltest::waitUntil([&] { return chiuso; }));
    EXPECT_TRUE(chiamateInEntrataAperte().empty());
    ASSERT_EQ(sistema->fini.size(), 1u);
    EXPECT_EQ(sistema->fini.front().second, vl::FineSistema::persa);
    // A missed call was never answered here: nothing is posted.
    EXPECT_TRUE(breve.server.server.seen().empty());
}

TEST(PannelloChiamataEntrataTesti, DurationInConversationAndPhrasesElsewhere)
{
    const vl::S testi;
    EXPECT_EQ(PannelloChiamataEntrataTesti::testo(testi, StatoEntrata::inCorso, std::chrono::seconds(75)),
              QStringLiteral("1:15"));
    EXPECT_EQ(PannelloChiamataEntrataTesti::testo(testi, StatoEntrata::inCorso, std::chrono::milliseconds(999)),
              QStringLiteral("0:00"));
    EXPECT_EQ(PannelloChiamataEntrataTesti::testo(testi, StatoEntrata::errore, std::chrono::seconds(75)),
              QStringLiteral("conversations.chiamata_err_altro"));
}

} // namespace
} // namespace chiamata_in_entrata_test
