#include "vl_studio/shared/connections/striscia_collegamenti_persi.h"

#include "vl_studio/core/connections/collegamenti_provider.h"
#include "vl_studio/shared/connections/riquadro_in_arrivo.h"

#include "platform/routing/router.h"
#include "platform/state/provider_container.h"
#include "tests/support/test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace striscia_collegamenti_persi_test {

namespace {

// The back end's answer as the test sets it, and how often it was asked.
struct Risposte {
    QStringList persi;
    int letture = 0;
};

QCoro::Task<QStringList> rispondi(std::shared_ptr<Risposte> risposte)
{
    ++risposte->letture;
    co_return risposte->persi;
}

class StrisciaTest : public testing::Test {
protected:
    StrisciaTest()
    {
        std::vector<velplat::Route> routes;
        for (const char* path : {"/", "/channels", "/finance"})
            routes.push_back(velplat::Route{.path = QString::fromUtf8(path),
                                            .builder = [](const velplat::RouteState&) -> QWidget* { return new QWidget; }});
        router = std::make_unique<velplat::Router>(velplat::RouteTable(std::move(routes)));
        router->go(QStringLiteral("/"));
        auto r = risposte;
        container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::collegamentiPersiProvider.overrideWith([r](velplat::Ref&) { return rispondi(r); })});
        pagina = new QLabel(QStringLiteral("page"));
        striscia = std::make_unique<vl::StrisciaCollegamentiPersi>(*container, router.get(), pagina);
        striscia->resize(900, 600);
        striscia->show();
    }

    QWidget* banda() const
    {
        return striscia->findChild<QWidget*>(QStringLiteral("striscia_collegamento_perso"));
    }
    QString testoBanda() const
    {
        return striscia->findChild<QLabel*>(QStringLiteral("striscia_collegamento_perso_testo"))->text();
    }

    std::shared_ptr<Risposte> risposte = std::make_shared<Risposte>();
    std::unique_ptr<velplat::Router> router;
    std::unique_ptr<velplat::ProviderContainer> container;
    QLabel* pagina = nullptr;
    std::unique_ptr<vl::StrisciaCollegamentiPersi> striscia;
};

TEST_F(StrisciaTest, InactiveItAsksNothingAndShowsThePageAlone)
{
    risposte->persi = {QStringLiteral("google")};
    striscia->rileggi();
    QCoreApplication::processEvents();
    EXPECT_EQ(risposte->letture, 0);
    EXPECT_EQ(banda(), nullptr);
    EXPECT_TRUE(pagina->isVisible());
}

TEST_F(StrisciaTest, OneLostGroupNamesItAndLeadsToItsChannel)
{
    risposte->persi = {QStringLiteral("google")};
    striscia->setAttivo(true);
    ASSERT_TRUE(veltest::waitUntil([&] { return banda() != nullptr; }));
    EXPECT_EQ(testoBanda(), QStringLiteral("collegamenti_persi.google"));
    EXPECT_TRUE(veltest::waitUntil([&] { return banda()->geometry().bottom() < pagina->geometry().top(); }))
        << "the band sits above the page";
    auto* ricollega = striscia->findChild<QAbstractButton*>(QStringLiteral("striscia_collegamento_perso_ricollega"));
    ASSERT_NE(ricollega, nullptr);
    QTest::mouseClick(ricollega, Qt::LeftButton);
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/channels?canale=google"));
}

TEST_F(StrisciaTest, SeveralLostGroupsSaySoAndLeadToTheChannels)
{
    risposte->persi = {QStringLiteral("whatsapp"), QStringLiteral("instagram")};
    striscia->setAttivo(true);
    ASSERT_TRUE(veltest::waitUntil([&] { return banda() != nullptr; }));
    EXPECT_EQ(testoBanda(), QStringLiteral("collegamenti_persi.piu"));
    QTest::mouseClick(striscia->findChild<QAbstractButton*>(QStringLiteral("striscia_collegamento_perso_ricollega")),
                      Qt::LeftButton);
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/channels"));
}

TEST_F(StrisciaTest, LeavingTheChannelsReadsAgainAndTheBandGoesWhenReconnected)
{
    risposte->persi = {QStringLiteral("whatsapp")};
    striscia->setLocation(QStringLiteral("/channels"));
    striscia->setAttivo(true);
    ASSERT_TRUE(veltest::waitUntil([&] { return banda() != nullptr; }));
    const int prima = risposte->letture;

    // Moving inside the channels screens does not ask again.
    striscia->setLocation(QStringLiteral("/channels?canale=whatsapp"));
    QCoreApplication::processEvents();
    EXPECT_EQ(risposte->letture, prima);

    risposte->persi.clear();
    striscia->setLocation(QStringLiteral("/finance"));
    ASSERT_TRUE(veltest::waitUntil([&] { return banda() == nullptr; }));
    EXPECT_EQ(risposte->letture, prima + 1);
}

TEST_F(StrisciaTest, ThePeriodicReadAsksAgain)
{
    striscia->setAttivo(true);
    ASSERT_TRUE(veltest::waitUntil([&] { return risposte->letture == 1; }));
    striscia->setIntervalloRilettura(std::chrono::milliseconds(10));
    ASSERT_TRUE(veltest::waitUntil([&] { return risposte->letture >= 3; }));
}

TEST(RiquadroInArrivo, ExplainsTheAnnouncedConnection)
{
    const struct {
        const char* nome;
        const char* spiegazione;
    } casi[] = {{"meta_ads", "marketing.in_arrivo_meta_ads"},
                {"google_analytics", "marketing.in_arrivo_google_analytics"},
                {"tiktok", "marketing.in_arrivo_google_analytics"}};
    for (const auto& caso : casi) {
        vl::RiquadroInArrivo riquadro(QString::fromUtf8(caso.nome));
        EXPECT_EQ(riquadro.objectName(), QStringLiteral("in_arrivo_") + QString::fromUtf8(caso.nome));
        EXPECT_EQ(riquadro.findChild<QLabel*>(QStringLiteral("in_arrivo_spiegazione"))->text(),
                  QString::fromUtf8(caso.spiegazione));
        EXPECT_EQ(riquadro.findChild<QLabel*>(QStringLiteral("in_arrivo_pillola"))->text(),
                  QStringLiteral("marketing.in_arrivo"));
    }
}

} // namespace

} // namespace striscia_collegamenti_persi_test
