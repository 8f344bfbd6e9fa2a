#include "vl_studio/app/azione_del_tocco.h"
#include "vl_studio/app/instradatore_tocchi.h"

#include "vl_studio/core/router/app_routes.h"
#include "vl_studio/core/services/segnale_tocco.h"

#include "platform/routing/router.h"
#include "tests/support/test_support.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tocco_test {

namespace {

using Tipo = vl::AzioneDelTocco::Tipo;

const QString kRef = QStringLiteral("cli_abcd_abcdefghijklmnopqrstuvwxyzab");

TEST(AzioneDelToccoTest, EachPayloadOpensItsPlace)
{
    struct Case {
        QString payload;
        Tipo tipo;
        QString luogo;
    };
    const Case cases[] = {
        {QStringLiteral("booking:new:c123:host:s9"), Tipo::vai, QStringLiteral("/conversations/c123?host=s9")},
        {QStringLiteral("booking:new"), Tipo::vai, QStringLiteral("/calendar")},
        {QStringLiteral("booking:new::host:s9"), Tipo::vai, QStringLiteral("/calendar")},
        {QStringLiteral("calendar:today"), Tipo::vai, QStringLiteral("/calendar")},
        {QStringLiteral("appuntamento: a 1 "), Tipo::vai, QStringLiteral("/appointments?apri=a%201")},
        {QStringLiteral("chat:elenco"), Tipo::vai, QStringLiteral("/conversations")},
        {QStringLiteral("settings:cloud"), Tipo::vai, QStringLiteral("/channels?canale=cloud")},
        {QStringLiteral("instagram:non_usciti"), Tipo::vai, QStringLiteral("/instagram?vista=insight")},
        {QStringLiteral("canali:pinterest"), Tipo::vai, QStringLiteral("/channels")},
        {QStringLiteral("canali:google"), Tipo::vai, QStringLiteral("/channels?canale=google")},
        {QStringLiteral("magazzino:sotto_soglia"), Tipo::vai, QStringLiteral("/inventory")},
        {QStringLiteral("gdpr:registro"), Tipo::vai, QStringLiteral("/consent?sezione=registry")},
        {QStringLiteral("marketing:recensioni"), Tipo::vai, QStringLiteral("/marketing?scheda=marketing&voce=recensioni")},
        {QStringLiteral("studio:elenco"), Tipo::chatStudio, QStringLiteral("/conversations")},
        {QStringLiteral("payment:39333:host:s9"), Tipo::vai, QStringLiteral("/conversations/39333?host=s9")},
        {QStringLiteral(":host:s9"), Tipo::vai, QStringLiteral("/conversations/:host:s9")},
        {QStringLiteral("payment:"), Tipo::nulla, QString()},
        {QStringLiteral("39333"), Tipo::vai, QStringLiteral("/conversations/39333")},
        // A malformed reference is not a reference: it ends as a chat key.
        {QStringLiteral("rif:cli_x"), Tipo::vai, QStringLiteral("/conversations/rif:cli_x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload.toStdString());
        const vl::AzioneDelTocco azione = vl::azioneDelTocco(c.payload);
        EXPECT_EQ(azione.tipo, c.tipo);
        EXPECT_EQ(azione.luogo, c.luogo);
        EXPECT_TRUE(azione.misuraSubito);
    }

    const vl::AzioneDelTocco call = vl::azioneDelTocco(QStringLiteral("chiamata_wa:wacid.123"));
    EXPECT_EQ(call.tipo, Tipo::chiamataWa);
    EXPECT_EQ(call.idChiamata, QStringLiteral("wacid.123"));
    EXPECT_TRUE(call.luogo.isEmpty());

    const vl::AzioneDelTocco chat = vl::azioneDelTocco(QStringLiteral("rif:") + kRef + QStringLiteral(":host:s9"));
    EXPECT_EQ(chat.tipo, Tipo::apriChat);
    EXPECT_EQ(chat.riferimento, kRef);
    EXPECT_EQ(chat.hostStudioId, QStringLiteral("s9"));
    EXPECT_FALSE(chat.misuraSubito);
    EXPECT_EQ(vl::azioneDelTocco(QStringLiteral("richiama:") + kRef).tipo, Tipo::richiama);
}

struct TapFixture {
    QWidget root;
    vl::SegnaleTocco signal;
    std::unique_ptr<velplat::Router> router = vl::creaRouter({});
    bool ready = false;
    std::vector<std::chrono::milliseconds> measured;
    std::vector<nlohmann::ordered_json> learned;
    QString call;
    int tab = -1;
    QStringList sheets;
    nlohmann::ordered_json answer = {{"wa_user_id", "39333"}};
    std::unique_ptr<vl::InstradatoreTocchi> taps;

    TapFixture()
    {
        vl::DipendenzeTocchi dip;
        dip.prontoPerIlTocco = [this] { return ready; };
        dip.router = [this] { return router.get(); };
        dip.post = [this](QString, nlohmann::ordered_json) -> QCoro::Task<nlohmann::ordered_json> {
            nlohmann::ordered_json copy = answer;
            co_return copy;
        };
        dip.imparaIndirizzo = [this](const nlohmann::ordered_json& j) { learned.push_back(j); };
        dip.chiamataWaDaAprire = [this](const QString& id) { call = id; };
        dip.schedaConversazioni = [this](int t) { tab = t; };
        dip.apriFoglioChiamata = [this](const QString& id) { sheets << id; return true; };
        dip.misura = [this](std::chrono::milliseconds ms) { measured.push_back(ms); };
        taps = std::make_unique<vl::InstradatoreTocchi>(&root, &signal, std::move(dip));
    }

    void tap(const QString& payload) { signal.setValue(payload); }
    bool landsOn(const QString& location)
    {
        return veltest::waitUntil([&] { return router->currentLocation() == location; });
    }
};

TEST(InstradatoreTocchiTest, TapBeforeReadyWaitsAndOnlyTheNewestIsRouted)
{
    TapFixture f;
    f.tap(QStringLiteral("calendar:today"));
    f.tap(QStringLiteral("magazzino:sotto_soglia"));
    EXPECT_FALSE(f.signal.value()) << "each tap is taken once";
    f.taps->apriToccoInAttesa();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.router->currentLocation(), QStringLiteral("/"));

    f.ready = true;
    f.taps->apriToccoInAttesa();
    EXPECT_TRUE(f.landsOn(QStringLiteral("/inventory")));
    ASSERT_EQ(f.measured.size(), 1u) << "the tap time is measured once, from the first tap";
}

TEST(InstradatoreTocchiTest, SignOutForgetsTheWaitingTap)
{
    TapFixture f;
    f.tap(QStringLiteral("calendar:today"));
    f.taps->dimentica();
    f.ready = true;
    f.taps->apriToccoInAttesa();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.router->currentLocation(), QStringLiteral("/"));
    EXPECT_TRUE(f.measured.empty());
}

TEST(InstradatoreTocchiTest, ReferenceOpensTheResolvedChatAndCallBackOpensTheSheet)
{
    TapFixture f;
    f.ready = true;
    f.tap(QStringLiteral("richiama:") + kRef + QStringLiteral(":host:s9"));
    EXPECT_TRUE(f.landsOn(QStringLiteral("/conversations/39333?host=s9")));
    EXPECT_TRUE(veltest::waitUntil([&] { return !f.sheets.isEmpty(); }));
    EXPECT_EQ(f.sheets, QStringList{QStringLiteral("39333")});
    ASSERT_EQ(f.learned.size(), 1u);
    EXPECT_EQ(f.learned[0].dump(), R"({"wa_user_id":"39333","client_ref":"cli_abcd_abcdefghijklmnopqrstuvwxyzab","host_studio_id":"s9"})");
    EXPECT_EQ(f.measured.size(), 1u);

    // Unresolved: the conversation list, no sheet.
    f.answer = nlohmann::ordered_json::object();
    f.router->go(QStringLiteral("/calendar"));
    f.tap(QStringLiteral("richiama:") + kRef);
    EXPECT_TRUE(f.landsOn(QStringLiteral("/conversations")));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.sheets.size(), 1);
}

TEST(InstradatoreTocchiTest, CallAndStudioChatTaps)
{
    TapFixture f;
    f.ready = true;
    f.router->go(QStringLiteral("/calendar"));
    f.tap(QStringLiteral("chiamata_wa:abc"));
    EXPECT_TRUE(veltest::waitUntil([&] { return !f.call.isEmpty(); }));
    EXPECT_EQ(f.call, QStringLiteral("abc"));
    EXPECT_EQ(f.router->currentLocation(), QStringLiteral("/calendar")) << "a call tap does not navigate";

    f.tap(QStringLiteral("studio:elenco"));
    EXPECT_TRUE(f.landsOn(QStringLiteral("/conversations")));
    EXPECT_EQ(f.tab, vl::kSchedaChatStudio);
}

TEST(InstradatoreTocchiTest, BlankTapIsIgnoredAndResetsTheSignal)
{
    TapFixture f;
    f.ready = true;
    f.tap(QStringLiteral("   "));
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.signal.value());
    EXPECT_EQ(f.router->currentLocation(), QStringLiteral("/"));
    EXPECT_TRUE(f.measured.empty());
}

} // namespace

} // namespace tocco_test
