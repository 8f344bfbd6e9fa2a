#include "screen_test_support.h"

#include "vl_studio/core/affiliations/affiliazioni_ospitanti.h"
#include "vl_studio/core/affiliations/affiliazioni_provider.h"
#include "vl_studio/features/overview/screen/panoramica_campanella.h"
#include "vl_studio/features/overview/screen/richieste_fra_studi.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"

namespace screen_avvisi_test {

using screentest::Json;

TEST(RichiesteFraStudiScelta, OnlyRequestsWaitingForThisStudio)
{
    const Json incoming = {{"pending",
                            {{{"id", "a"}}, {{"id", "b"}, {"initiated_by", "guest"}}, {{"id", "c"}, {"initiated_by", "host"}}, 7}}};
    const Json outgoing = {{{"id", "d"}, {"status", "pending"}, {"initiated_by", "guest"}},
                           {{"id", "e"}, {"status", "pending"}, {"initiated_by", "host"}},
                           {{"id", "f"}, {"status", "accepted"}, {"initiated_by", "guest"}}};
    const vl::overview::RichiesteFraStudi r = vl::overview::richiesteFraStudi(incoming, outgoing);
    ASSERT_EQ(r.inArrivo.size(), 2);
    EXPECT_EQ(r.inArrivo.at(0)["id"], "a");
    EXPECT_EQ(r.inArrivo.at(1)["id"], "c");
    ASSERT_EQ(r.inUscita.size(), 1);
    EXPECT_EQ(r.inUscita.at(0)["id"], "d");
    EXPECT_TRUE(vl::overview::richiesteFraStudi(Json::array(), Json::object()).vuote());
}

TEST(CampanellaNumero, AddsEverythingThatWaits)
{
    const struct {
        vl::overview::AvvisiConti conti;
        int richieste;
        int numero;
        const char* badge;
    } casi[] = {
        {{}, 0, 0, "0"},
        {{.daChiudere = 2, .nonLetti = 3, .sottoScorta = 1}, 1, 7, "7"},
        {{.nonLetti = 5, .nonLettiInAttesa = true}, 0, 0, "0"},
        {{.daChiudere = 4, .nonLetti = 4, .accordoScuola = 1, .emailFerme = 1}, 0, 10, "9+"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(vl::overview::numeroAvvisi(c.conti, c.richieste), c.numero);
        EXPECT_EQ(vl::overview::testoBadge(c.numero), QString::fromUtf8(c.badge));
    }
}

class Avvisi : public screentest::Schermo {
protected:
    void richieste()
    {
        backEnd->risposte.insert(QStringLiteral("GET /affiliations/incoming"),
                                 Json{{"pending", {{{"id", "r1"}, {"host_studio_name", "Nord"}, {"message", "ciao"}}}}});
        backEnd->risposte.insert(QStringLiteral("GET /affiliations/outgoing"),
                                 Json{{"affiliations", {{{"id", "r2"}, {"status", "pending"}, {"initiated_by", "guest"},
                                                         {"guest_studio_name", "Sud"}}}}});
    }
};

TEST_F(Avvisi, TheBellCountsIncomingAndOutgoingRequests)
{
    richieste();
    auto& c = avvia(screentest::studioEntrato());
    auto* bell = new vl::overview::PanoramicaCampanella(c, root.get());
    bell->show();
    ASSERT_TRUE(veltest::waitUntil([&] { return bell->numero() == 2; }));
    EXPECT_TRUE(bell->badge()->isVisible());
    bell->setConti({.accordoScuola = 1});
    EXPECT_EQ(bell->numero(), 3);
    delete bell;

    auto& artista = avvia(screentest::artistaEntrato());
    auto* suo = new vl::overview::PanoramicaCampanella(artista, root.get());
    suo->show();
    // The request lists, read here for the artist too: once both have arrived, a bell that
    // counted them would show them.
    ASSERT_TRUE(veltest::waitUntil([&] {
        return !artista.read(vl::affiliationsIncomingProvider).isLoading()
               && !artista.read(vl::affiliationsOutgoingProvider).isLoading();
    }));
    EXPECT_TRUE(artista.read(vl::affiliationsIncomingProvider).hasValue());
    EXPECT_EQ(suo->numero(), 0);
    EXPECT_FALSE(suo->badge()->isVisible());
}

TEST_F(Avvisi, TheDialogListsRowsAndAnswersRequests)
{
    richieste();
    auto& c = avvia(screentest::studioEntrato());
    auto* bell = new vl::overview::PanoramicaCampanella(c, root.get());
    bell->show();
    bell->setConti({.daChiudere = 2, .nonLetti = 4, .nonLettiInAttesa = true, .emailFerme = 1});
    ASSERT_TRUE(veltest::waitUntil([&] { return bell->numero() == 5; }));
    clicca(QStringLiteral("panoramica_campanella"));
    ASSERT_NE(trova(QStringLiteral("avvisi_appointments")), nullptr);
    EXPECT_NE(trova(QStringLiteral("avvisi_channels?canale=gmail")), nullptr);
    EXPECT_EQ(root->findChild<QWidget*>(QStringLiteral("avvisi_conversations")), nullptr) << "unread still counting";
    EXPECT_EQ(root->findChild<QWidget*>(QStringLiteral("avvisi_inventory")), nullptr);
    ASSERT_NE(trova(QStringLiteral("richiesta_affiliazione_r1")), nullptr);
    ASSERT_NE(trova(QStringLiteral("richiesta_affiliazione_r2")), nullptr);

    // Accepting posts the answer and reads the lists again: the request leaves.
    backEnd->risposte.insert(QStringLiteral("POST /affiliations/r1/accept"), Json{{"ok", true}});
    backEnd->risposte.insert(QStringLiteral("GET /affiliations/incoming"), Json{{"pending", Json::array()}});
    auto* tile = trova(QStringLiteral("richiesta_affiliazione_r1"));
    QTest::mouseClick(tile->findChild<vl::VelTastoPillola*>(QStringLiteral("richiesta_accetta")), Qt::LeftButton);
    ASSERT_TRUE(veltest::waitUntil([&] { return bell->numero() == 4; }));
    EXPECT_EQ(backEnd->quante(QStringLiteral("POST /affiliations/r1/accept")), 1);
    ASSERT_TRUE(veltest::waitUntil([&] {
        return root->findChild<QWidget*>(QStringLiteral("richiesta_affiliazione_r1")) == nullptr;
    }));

    // A refusal keeps the request and says why.
    auto* uscita = trova(QStringLiteral("richiesta_affiliazione_r2"));
    QTest::mouseClick(uscita->findChild<vl::VelTastoPillola*>(QStringLiteral("richiesta_rifiuta")), Qt::LeftButton);
    ASSERT_TRUE(veltest::waitUntil([&] { return !avviso().isEmpty(); }));
    EXPECT_NE(root->findChild<QWidget*>(QStringLiteral("richiesta_affiliazione_r2")), nullptr);
}

TEST_F(Avvisi, NothingWaitingShowsTheEmptyText)
{
    auto& c = avvia(screentest::studioEntrato());
    auto* bell = new vl::overview::PanoramicaCampanella(c, root.get());
    bell->show();
    bell->setConti({.accordoScuola = 1});
    EXPECT_EQ(bell->numero(), 1);
    clicca(QStringLiteral("panoramica_campanella"));
    EXPECT_NE(trova(QStringLiteral("avvisi_vuoto")), nullptr) << "the school agreement has no row here";
}

} // namespace screen_avvisi_test
