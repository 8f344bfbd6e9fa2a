#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/porte_prova.h"

#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace porte_prova_test {

namespace {

using vl::ModalitaProva;
using vl::PortaProva;

struct CasoPorta {
    const char* metodo;
    const char* rotta;
    std::optional<PortaProva> porta;
};

const CasoPorta kCasi[] = {
    {"GET", "/channels/whatsapp", std::nullopt},
    {"HEAD", "/tools/estimate", std::nullopt},
    {"get", "/instagram/ai/caption", std::nullopt},
    {"POST", "/channels/google/drive/token", PortaProva::fuori},
    {"DELETE", "/channels/gmail", PortaProva::fuori},
    {"POST", "/tools/estimate", PortaProva::ai},
    {"POST", "/instagram/ai/edit", PortaProva::ai},
    {"post", "/instagram/reel/compose", PortaProva::ai},
    {"POST", "/instagram/reel/compose/extra", std::nullopt},
    {"POST", "/instagram/comments/c1/reply", PortaProva::ai},
    {"POST", "/agent/test/turn", PortaProva::ai},
    {"POST", "/agent/test/reset", std::nullopt},
    {"POST", "/advertising/coach/adesso", PortaProva::ai},
    {"POST", "/advertising/ads/new", PortaProva::fuori},
    {"POST", "/artist/scuola/slide/s9/immagini", PortaProva::ai},
    {"POST", "/support/tickets", PortaProva::fuori},
    {"POST", "/support/tickets/t42/messages", std::nullopt},
    {"PATCH", "/social/post/p7", PortaProva::fuori},
    {"POST", "/magazzino/negozi/n1/ordini", PortaProva::fuori},
    {"POST", "/magazzino/ordini/o1/paga", PortaProva::fuori},
    {"POST", "/affiliations/invite", PortaProva::fuori},
    {"POST", "/affiliations/s1/accept", std::nullopt},
    {"POST", "/studio/rotate-api-key", PortaProva::fuori},
    {"POST", "/chat/send", std::nullopt},
    {"POST", "/chat/wa-call/start", PortaProva::fuori},
    // Every call write reaches WhatsApp: placing, answering, ending, asking, switching on.
    {"POST", "/chat/wa-call/avvia", PortaProva::fuori},
    {"POST", "/chat/wa-call/wacid.1/rispondi", PortaProva::fuori},
    {"POST", "/chat/wa-call/wacid.1/chiudi", PortaProva::fuori},
    {"POST", "/chat/wa-call/wacid.1/rifiuta", PortaProva::fuori},
    {"POST", "/chat/wa-call/chiedi-permesso", PortaProva::fuori},
    {"POST", "/chat/wa-call-impostazioni/attiva", PortaProva::fuori},
    {"GET", "/chat/wa-call/permesso", std::nullopt},
    {"POST", "/x/channels/y", std::nullopt},
    {"POST", "/Channels/y", std::nullopt},
};

TEST(PorteProva, EachRouteOpensItsDoor)
{
    for (const CasoPorta& caso : kCasi) {
        SCOPED_TRACE(std::string(caso.metodo) + " " + caso.rotta);
        EXPECT_EQ(vl::portaDellaRotta(QString::fromLatin1(caso.metodo), QString::fromLatin1(caso.rotta)), caso.porta);
    }
}

TEST(PorteProva, WritesTheApplicationMakesByItself)
{
    EXPECT_TRUE(vl::scritturaDaSola(QStringLiteral("/chat/read/abc123")));
    EXPECT_FALSE(vl::scritturaDaSola(QStringLiteral("/chat/send")));
    EXPECT_FALSE(vl::scritturaDaSola(QStringLiteral("/x/chat/read/abc")));
}

TEST(PorteProva, DoorTextForm)
{
    EXPECT_EQ(vl::testoPorta(PortaProva::ai), QStringLiteral("PortaProva.ai"));
    EXPECT_EQ(vl::testoPorta(PortaProva::fuori), QStringLiteral("PortaProva.fuori"));
    EXPECT_EQ(vl::testoPorta(PortaProva::primoCambio), QStringLiteral("PortaProva.primoCambio"));
}

TEST(ModalitaProvaTest, DoorsReachListenersLaterAndOnlyWhileOn)
{
    ModalitaProva::spegni();
    QCoreApplication::processEvents(); // doors queued by earlier tests
    QSignalSpy porte(&ModalitaProva::segnali(), &ModalitaProva::porta);
    ModalitaProva::apriPorta(PortaProva::ai);
    QCoreApplication::processEvents();
    EXPECT_EQ(porte.count(), 0);

    ModalitaProva::accendi();
    ModalitaProva::apriPorta(PortaProva::fuori);
    ModalitaProva::apriPorta(PortaProva::ai);
    EXPECT_EQ(porte.count(), 0) << "delivered after the emitting call returns";
    ASSERT_TRUE(veltest::waitUntil([&] { return porte.count() == 2; }));
    EXPECT_EQ(porte.at(0).at(0).value<PortaProva>(), PortaProva::fuori);
    EXPECT_EQ(porte.at(1).at(0).value<PortaProva>(), PortaProva::ai);
    ModalitaProva::spegni();
}

TEST(ModalitaProvaTest, SwitchingOnResetsWhatSwitchingOffKeeps)
{
    ModalitaProva::accendi();
    ModalitaProva::aggiungiScritturaFinta();
    ModalitaProva::aggiungiScritturaFinta();
    EXPECT_TRUE(ModalitaProva::segnaSenzaRisposta(QStringLiteral("GET /nulla")));
    EXPECT_FALSE(ModalitaProva::segnaSenzaRisposta(QStringLiteral("GET /nulla")));
    ModalitaProva::setDalTuoStudio(true);
    ModalitaProva::setGiroAperto(true);

    QSignalSpy attiva(&ModalitaProva::segnali(), &ModalitaProva::attivaCambiata);
    ModalitaProva::spegni();
    EXPECT_FALSE(ModalitaProva::attiva());
    EXPECT_EQ(attiva.count(), 1);
    EXPECT_EQ(ModalitaProva::scrittureFinte(), 2);
    EXPECT_EQ(ModalitaProva::rotteSenzaRisposta(), QStringList{QStringLiteral("GET /nulla")});
    EXPECT_FALSE(ModalitaProva::dalTuoStudio());
    EXPECT_FALSE(ModalitaProva::giroAperto());

    int scrittureVisteDaiListener = -1;
    const auto conn = QObject::connect(&ModalitaProva::segnali(), &ModalitaProva::attivaCambiata,
                                       [&](bool) { scrittureVisteDaiListener = ModalitaProva::scrittureFinte(); });
    ModalitaProva::accendi();
    QObject::disconnect(conn);
    EXPECT_TRUE(ModalitaProva::attiva());
    EXPECT_EQ(scrittureVisteDaiListener, 0);
    EXPECT_TRUE(ModalitaProva::rotteSenzaRisposta().isEmpty());
    ModalitaProva::spegni();
}

TEST(ModalitaProvaTest, TermsAcceptedOutliveTheDemo)
{
    auto store = velplat::Preferences::inMemory();
    vl::DevicePreferences::setInstance(store.get());
    EXPECT_FALSE(veltest::waitOrThrow(ModalitaProva::terminiAccettati()));
    store->setString(QStringLiteral("prova_termini_accettati"), QStringLiteral("si"));
    EXPECT_FALSE(veltest::waitOrThrow(ModalitaProva::terminiAccettati())) << "only a stored true counts";
    veltest::waitOrThrow(ModalitaProva::segnaTerminiAccettati());
    EXPECT_EQ(store->getBool(QStringLiteral("prova_termini_accettati")), true);
    ModalitaProva::accendi();
    ModalitaProva::spegni();
    EXPECT_TRUE(veltest::waitOrThrow(ModalitaProva::terminiAccettati()));
    vl::DevicePreferences::setInstance(nullptr);
}

} // namespace

} // namespace porte_prova_test
