// The to-do card as a user sees it: its rows and counts, which rows appear only when they
// apply, the sum other views share, taps that open places, and the school agreement opening by
// itself once per run.

#include "vl_studio/features/overview/blocks/overview_da_fare.h"

#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/features/overview/widgets/panoramica_da_fare.h"

#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"
#include "vl_studio/features/overview/screen/richieste_fra_studi.h"

#include "platform/routing/router.h"
#include "platform/state/provider_container.h"
#include "platform/routing/router_view.h"
#include "platform/ui/after_frame.h"

#include "block_test_support.h"
#include "tests/support/test_support.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace block_da_fare_test {

using blocktest::Blocchi;
using Conti = vl::overview::OverviewDaFareConti;

// Counts a test changes while the card is on screen.
const velplat::NotifierProvider<vl::overview::OverviewValueNotifier<int>> daLeggereDiProva(
    QStringLiteral("test_da_leggere"), [] { return std::make_unique<vl::overview::OverviewValueNotifier<int>>(0); });
const velplat::NotifierProvider<vl::overview::OverviewValueNotifier<bool>> licenzaDiProva(
    QStringLiteral("test_licenza"), [] { return std::make_unique<vl::overview::OverviewValueNotifier<bool>>(false); });

QStringList chiavi(const QWidget* card)
{
    QStringList out;
    for (auto* riga : card->findChildren<vl::overview::PanoramicaRigaDaFare*>())
        out.append(riga->objectName());
    return out;
}

vl::overview::PanoramicaRigaDaFare* riga(const QWidget* card, const char* chiave)
{
    return card->findChild<vl::overview::PanoramicaRigaDaFare*>(QString::fromLatin1(chiave));
}

TEST(BlockDaFareConti, TheSumLeavesOutUnreadWhileItIsWorkedOut)
{
    struct Caso {
        Conti conti;
        int somma;
    };
    const Caso casi[] = {
        {{}, 0},
        {{2, 3, false, 1, 4, 1, 1}, 12},
        {{2, 3, true, 1, 4, 1, 1}, 9},
        {{0, 5, false, 0, 0, 0, 0}, 5},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(vl::overview::sommaDaFare(caso.conti), caso.somma) << caso.somma;
}

TEST(BlockDaFareConti, AppointmentsToCloseComeFromTheNavigationsCount)
{
    int daChiudere = 2;
    velplat::ProviderContainer container({
        vl::calendarCompletionCountProvider.overrideWith([&daChiudere](velplat::Ref&) { return daChiudere; }),
        vl::overview::richiesteFraStudiProvider.overrideWithValue(vl::overview::RichiesteFraStudi{}),
    });
    EXPECT_EQ(vl::overview::contaDaFare(container).appuntamentiDaChiudere, 2);
    daChiudere = 5;
    container.invalidate(vl::calendarCompletionCountProvider);
    EXPECT_EQ(vl::overview::contaDaFare(container).appuntamentiDaChiudere, 5);
}

TEST_F(Blocchi, BlockDaFareRowsAppearOnlyWhenTheyApply)
{
    struct Caso {
        Conti conti;
        QStringList chiavi;
    };
    const QStringList base = {QStringLiteral("overview_da_fare_appointments"), QStringLiteral("overview_da_fare_conversations"),
                              QStringLiteral("overview_da_fare_inventory")};
    const Caso casi[] = {
        {{}, base},
        {{.richiesteFraStudi = 2}, base + QStringList{QStringLiteral("overview_da_fare_artists?voce=richieste")}},
        {{.licenzaDaAccettare = 1, .emailFerme = 1},
         base + QStringList{QStringLiteral("overview_da_fare_email_ferme"), QStringLiteral("overview_da_fare_licenza")}},
    };
    for (const Caso& caso : casi) {
        QWidget card;
        vl::overview::PanoramicaDaFare scheda(t("overview.todo_title"), vl::overview::overviewRigheDaFare(caso.conti, s(), {}, {}),
                                    t("overview.todo_empty"), &card);
        EXPECT_EQ(chiavi(&card), caso.chiavi);
    }
}

TEST_F(Blocchi, BlockDaFareCardFollowsTheCounts)
{
    vl::overview::OverviewDaFareFonti fonti;
    fonti.appuntamentiDaChiudere = [](velplat::Ref&) { return std::optional<int>(2); };
    fonti.daLeggereTotale = [](velplat::Ref& ref) { return std::optional<int>(ref.watch(daLeggereDiProva)); };
    fonti.daLeggerePronto = [](velplat::Ref& ref) { return ref.watch(daLeggereDiProva) >= 0; };
    fonti.scorteBasse = [](velplat::Ref&) { return std::optional<int>(); };
    fonti.richiesteFraStudi = [](velplat::Ref&) { return std::optional<int>(0); };
    auto& c = container(fonti);
    c.readNotifier(daLeggereDiProva).set(-1);

    vl::overview::OverviewDaFare card(c);
    ASSERT_NE(card.scheda(), nullptr);
    EXPECT_EQ(card.scheda()->objectName(), QStringLiteral("guida_panoramica_da_fare"));
    EXPECT_EQ(riga(&card, "overview_da_fare_appointments")->testoConteggio(), QStringLiteral("2"));
    EXPECT_EQ(riga(&card, "overview_da_fare_conversations")->testoConteggio(), QStringLiteral("–"))
        << "unread still being worked out";
    EXPECT_EQ(riga(&card, "overview_da_fare_inventory")->testoConteggio(), QStringLiteral("0"));
    EXPECT_EQ(riga(&card, "overview_da_fare_artists?voce=richieste"), nullptr);
    EXPECT_EQ(vl::overview::sommaDaFare(vl::overview::contaDaFare(c)), 2);

    c.readNotifier(daLeggereDiProva).set(4);
    EXPECT_EQ(riga(&card, "overview_da_fare_conversations")->testoConteggio(), QStringLiteral("4"));
    EXPECT_EQ(vl::overview::sommaDaFare(card.conti()), 6);
    auto* totale = card.findChild<QWidget*>(QStringLiteral("panoramica_da_fare_totale"));
    ASSERT_NE(totale, nullptr);
}

TEST_F(Blocchi, BlockDaFareRowsReplaceTheLocation)
{
    auto& c = container();
    velplat::Router router(velplat::RouteTable({
        velplat::Route{.path = "/", .builder = [&c](const velplat::RouteState&) -> QWidget* { return new vl::overview::OverviewDaFare(c); }},
        velplat::Route{.path = "/conversations", .builder = [](const velplat::RouteState&) -> QWidget* { return new QLabel; }},
        velplat::Route{.path = "/inventory", .builder = [](const velplat::RouteState&) -> QWidget* { return new QLabel; }},
    }));
    QWidget finestra;
    auto* colonna = new QVBoxLayout(&finestra);
    auto* view = new velplat::RouterView(&router, &finestra);
    colonna->addWidget(view);
    finestra.resize(700, 700);
    router.go(QStringLiteral("/"));
    finestra.show();

    for (const char* chiave : {"overview_da_fare_conversations", "overview_da_fare_inventory"}) {
        router.go(QStringLiteral("/"));
        vl::overview::PanoramicaRigaDaFare* tasto = nullptr;
        ASSERT_TRUE(veltest::waitUntil([&] { return (tasto = riga(&finestra, chiave)) != nullptr; }));
        QTest::mouseClick(tasto, Qt::LeftButton);
        const QString attesa = QStringLiteral("/") + QString::fromLatin1(chiave).mid(17);
        EXPECT_TRUE(veltest::waitUntil([&] { return router.stack() == QStringList{attesa}; })) << chiave;
    }
}

TEST_F(Blocchi, BlockDaFareAgreementOpensByItselfOncePerRun)
{
    int aperture = 0;
    vl::overview::OverviewDaFareFonti fonti;
    fonti.licenzaDaAccettare = [](velplat::Ref& ref) { return std::optional<bool>(ref.watch(licenzaDiProva)); };
    fonti.apriFoglioLicenzaScuola = [&aperture](QWidget*) { ++aperture; };
    auto& c = container(fonti);

    QWidget finestra;
    auto* colonna = new QVBoxLayout(&finestra);
    auto* card = new vl::overview::OverviewDaFare(c);
    colonna->addWidget(card);
    finestra.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(aperture, 0);

    c.readNotifier(licenzaDiProva).set(true);
    ASSERT_TRUE(veltest::waitUntil([&] { return aperture == 1; }));
    ASSERT_NE(riga(card, "overview_da_fare_licenza"), nullptr);

    // A second card, and the agreement coming back, open nothing more; the row still opens it.
    c.readNotifier(licenzaDiProva).set(false);
    auto* altra = new vl::overview::OverviewDaFare(c);
    colonna->addWidget(altra);
    c.readNotifier(licenzaDiProva).set(true);
    // An opening by itself would come on the turn after a card's next frame: let both cards
    // paint and what their paint queued run.
    ASSERT_TRUE(veltest::waitUntil([&] { return altra->isVisible(); }));
    for (QWidget* scheda : {static_cast<QWidget*>(card), static_cast<QWidget*>(altra)}) {
        auto dipinta = std::make_shared<bool>(false);
        velplat::afterFrame(scheda, [dipinta] { *dipinta = true; });
        ASSERT_TRUE(veltest::waitUntil([&] { return *dipinta; }));
    }
    veltest::processPostedEvents();
    EXPECT_EQ(aperture, 1);
    QTest::mouseClick(riga(altra, "overview_da_fare_licenza"), Qt::LeftButton);
    EXPECT_EQ(aperture, 2);
}

} // namespace block_da_fare_test
