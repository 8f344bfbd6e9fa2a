// The overview body as a user meets it: which period's figures it asks, what stands in the
// dashboard's place while they load or fail, the old figures kept through a period change, the
// first-run page and the switched-off AI warning.

#include "vl_studio/features/overview/page/overview_dashboard_body.h"

#include "vl_studio/features/overview/blocks/overview_da_fare.h"
#include "vl_studio/features/overview/blocks/overview_dashboard_blocks.h"
#include "vl_studio/features/overview/page/overview_dashboard_list.h"
#include "vl_studio/features/overview/page/overview_error_view.h"
#include "vl_studio/features/overview/page/overview_tira_aggiorna.h"
#include "vl_studio/shared/empty_states/vel_sagome.h"
#include "vl_studio/shared/empty_states/vel_stato_vuoto.h"

#include "page_test_support.h"

#include <QAbstractButton>
#include <QDateTime>

namespace page_body_test {

using pagetest::Json;
using pagetest::Pagina;

const QSize kLargo(1400, 900);

Json figureDi(int prenotazioni)
{
    return {{"stats", {{"conversations_count", 4}, {"bookings_count", prenotazioni}, {"users", {{"total", 3}}}}}};
}

vl::overview::OverviewDashboardList* lista(vl::overview::OverviewDashboardBody* body)
{
    return body->lista();
}

bool ha(const vl::overview::OverviewDashboardList* l, auto predicato)
{
    for (QWidget* w : l->vociZona()) {
        if (predicato(w))
            return true;
    }
    return false;
}

TEST_F(Pagina, PageBodyAsksTheFiguresOfThePeriodName)
{
    struct Caso {
        int giorni;
        const char* richiesta;
    };
    const Caso casi[] = {{7, "/stats?period=week"}, {30, "/stats?period=month"}, {90, "/stats?period=year"},
                         {365, "/stats?period=year"}};
    retro->risposte.insert(QStringLiteral("/stats"), figureDi(1));
    auto* body = new vl::overview::OverviewDashboardBody(container());
    finestra(body, kLargo);
    for (const Caso& c : casi) {
        giorni(c.giorni);
        veltest::waitUntil([&] { return retro->quante(QString::fromLatin1(c.richiesta)) > 0; });
        EXPECT_GT(retro->quante(QString::fromLatin1(c.richiesta)), 0) << c.giorni;
        EXPECT_EQ(lista(body)->dati().giorni, c.giorni);
    }
    EXPECT_EQ(retro->quante(QStringLiteral("/stats?period=today")), 0);
}

TEST_F(Pagina, PageBodySkeletonAndToDoBeforeTheFirstFigures)
{
    retro->risposte.insert(QStringLiteral("/stats"), figureDi(2));
    retro->trattenute.append(QStringLiteral("/stats?period=week"));
    auto* body = new vl::overview::OverviewDashboardBody(container());
    finestra(body, kLargo);
    QCoreApplication::processEvents();
    auto* l = lista(body);
    EXPECT_EQ(l->zona(), vl::overview::OverviewDashboardList::Zona::slot);
    auto* attesa = body->findChild<QWidget*>(QStringLiteral("panoramica_attesa"));
    ASSERT_NE(attesa, nullptr);
    EXPECT_TRUE(l->vociZona().contains(attesa));
    const auto sagome = attesa->findChildren<vl::VelSagome*>();
    ASSERT_EQ(sagome.size(), 1);
    EXPECT_EQ(sagome.front()->righe(), 4);
    EXPECT_TRUE(ha(l, [](QWidget* w) { return qobject_cast<vl::overview::OverviewDaFare*>(w) != nullptr; }));
    EXPECT_EQ(l->blocchi(), nullptr);

    retro->trattenute.clear();
    veltest::waitUntil([&] { return l->blocchi() != nullptr; });
    ASSERT_NE(l->blocchi(), nullptr) << "the dashboard takes the skeleton's place";
    EXPECT_FALSE(l->vociZona().contains(attesa));
    EXPECT_EQ(l->dati().statistiche->value("bookings_count", 0), 2);
}

TEST_F(Pagina, PageBodyKeepsTheOldFiguresDuringAPeriodChange)
{
    retro->risposte.insert(QStringLiteral("/stats?period=week"), figureDi(2));
    retro->risposte.insert(QStringLiteral("/stats?period=month"), figureDi(9));
    retro->risposte.insert(QStringLiteral("/stats/tokens"), Json{{"rows", Json::array({{{"date", "2026-03-01"}}})}});
    auto* body = new vl::overview::OverviewDashboardBody(container());
    finestra(body, kLargo);
    auto* l = lista(body);
    veltest::waitUntil([&] { return l->blocchi() != nullptr && l->dati().righe.hasValue(); });
    ASSERT_NE(l->blocchi(), nullptr);
    vl::overview::OverviewDashboardBlocks* blocchi = l->blocchi();

    retro->trattenute = {QStringLiteral("/stats?period=month"), QStringLiteral("/stats/tokens?days=60")};
    giorni(30);
    veltest::waitUntil([&] { return retro->quante(QStringLiteral("/stats?period=month")) > 0; });
    QCoreApplication::processEvents();
    EXPECT_EQ(l->zona(), vl::overview::OverviewDashboardList::Zona::blocchi) << "no skeleton while the new figures load";
    EXPECT_EQ(l->blocchi(), blocchi);
    EXPECT_EQ(l->dati().statistiche->value("bookings_count", 0), 2);
    EXPECT_TRUE(l->dati().righe.hasValue()) << "the token rows stay too";
    EXPECT_FALSE(l->dati().righe.isLoading());

    retro->trattenute.clear();
    veltest::waitUntil([&] { return l->dati().statistiche->value("bookings_count", 0) == 9; });
    EXPECT_EQ(l->dati().statistiche->value("bookings_count", 0), 9);
}

TEST_F(Pagina, PageBodyAddsTheAffiliatedBookingsAndConversations)
{
    const qint64 adesso = QDateTime::currentMSecsSinceEpoch();
    const Json prenotazioni = Json::array({{{"date", adesso - 60 * 60 * 1000}}, {{"date", "not a date"}},
                                           {{"date", adesso - 20LL * 24 * 60 * 60 * 1000}}});
    const Json conversazioni = Json::array({{{"last_ts", adesso}}});
    retro->risposte.insert(QStringLiteral("/stats"), figureDi(3));
    auto& c = container({vl::affiliationBookingsProvider.overrideWithValue(prenotazioni),
                         vl::affiliationRelayConversationsProvider.overrideWithValue(conversazioni)});
    auto* body = new vl::overview::OverviewDashboardBody(c);
    finestra(body, kLargo);
    auto* l = lista(body);
    veltest::waitUntil([&] { return l->blocchi() != nullptr; });
    ASSERT_TRUE(l->dati().statistiche.has_value());
    EXPECT_EQ(l->dati().statistiche->value("bookings_count", 0), 5) << "two of three bookings fall in the week";
    EXPECT_EQ(l->dati().statistiche->value("conversations_count", 0), 5);
}

TEST_F(Pagina, PageBodyErrorViewRetryReloadsTheFigures)
{
    auto* body = new vl::overview::OverviewDashboardBody(container());
    finestra(body, kLargo);
    auto* l = lista(body);
    veltest::waitUntil([&] { return !body->findChildren<vl::overview::OverviewErrorView*>().isEmpty(); });
    ASSERT_EQ(l->zona(), vl::overview::OverviewDashboardList::Zona::slot);
    EXPECT_TRUE(ha(l, [](QWidget* w) { return qobject_cast<vl::overview::OverviewErrorView*>(w) != nullptr; }));
    EXPECT_TRUE(ha(l, [](QWidget* w) { return qobject_cast<vl::overview::OverviewDaFare*>(w) != nullptr; }));
    EXPECT_EQ(l->blocchi(), nullptr);

    retro->risposte.insert(QStringLiteral("/stats"), figureDi(3));
    auto* riprova = body->findChildren<vl::overview::OverviewErrorView*>().front()->findChild<QAbstractButton*>(
        QStringLiteral("errore_riprova"));
    ASSERT_NE(riprova, nullptr);
    const int prima = retro->quante(QStringLiteral("/stats?period=week"));
    riprova->click();
    veltest::waitUntil([&] { return l->blocchi() != nullptr; });
    EXPECT_GT(retro->quante(QStringLiteral("/stats?period=week")), prima);
    EXPECT_NE(l->blocchi(), nullptr);
}

TEST_F(Pagina, PageBodyFirstRunOnlyWhenAllTimeFiguresAreEmptyToo)
{
    const Json vuote = {{"stats", {{"conversations_count", 0}, {"bookings_count", 0}}}};
    struct Caso {
        const char* nome;
        bool tuttoRisponde;
        vl::overview::OverviewDashboardList::Zona attesa;
    };
    const Caso casi[] = {{"all-time empty too", true, vl::overview::OverviewDashboardList::Zona::vuota},
                         {"all-time figures fail", false, vl::overview::OverviewDashboardList::Zona::blocchi}};
    for (const Caso& c : casi) {
        retro->risposte.clear();
        retro->risposte.insert(QStringLiteral("/stats?period=week"), vuote);
        if (c.tuttoRisponde)
            retro->risposte.insert(QStringLiteral("/stats?period=all"), vuote);
        container().invalidate(vl::overview::overviewStatsProvider(QStringLiteral("all")));
        auto* body = new vl::overview::OverviewDashboardBody(container());
        finestra(body, kLargo);
        auto* l = lista(body);
        veltest::waitUntil([&] {
            return !container().read(vl::overview::overviewStatsProvider(QStringLiteral("all"))).isLoading()
                && retro->quante(QStringLiteral("/stats?period=all")) > 0;
        });
        EXPECT_EQ(l->zona(), c.attesa) << c.nome;
        const auto vuoto = body->findChildren<vl::VelStatoVuoto*>(QStringLiteral("panoramica_vuota"));
        EXPECT_EQ(vuoto.size(), c.tuttoRisponde ? 1 : 0) << c.nome;
        EXPECT_FALSE(ha(l, [](QWidget* w) { return qobject_cast<vl::overview::OverviewDaFare*>(w) != nullptr; }))
            << c.nome << ": nothing to do, no to-do card";
    }
}

TEST_F(Pagina, PageBodyWarnsOnlyWhenTheAssistantIsOff)
{
    struct Caso {
        const char* nome;
        Json figure;
        bool avviso;
    };
    const Caso casi[] = {
        {"off", {{"stats", {{"conversations_count", 1}, {"ai_enabled", false}}}}, true},
        {"on", {{"stats", {{"conversations_count", 1}, {"ai_enabled", true}}}}, false},
        {"missing", {{"stats", {{"conversations_count", 1}}}}, false},
    };
    for (const Caso& c : casi) {
        retro->risposte.insert(QStringLiteral("/stats"), c.figure);
        container().invalidate(vl::overview::overviewStatsProvider(QStringLiteral("week")));
        auto* body = new vl::overview::OverviewDashboardBody(container());
        finestra(body, kLargo);
        veltest::waitUntil([&] { return body->lista()->blocchi() != nullptr; });
        auto* riga = body->findChild<QWidget*>(QStringLiteral("panoramica_assistente_spento"));
        ASSERT_NE(riga, nullptr);
        EXPECT_EQ(riga->isVisibleTo(body), c.avviso) << c.nome;
    }
}

TEST_F(Pagina, PageBodyPullSpinsUntilTheFiguresAreBack)
{
    retro->risposte.insert(QStringLiteral("/stats"), figureDi(2));
    auto* body = new vl::overview::OverviewDashboardBody(container());
    finestra(body, kLargo);
    auto* l = lista(body);
    ASSERT_TRUE(veltest::waitUntil([&] { return l->blocchi() != nullptr; }));

    retro->trattenute = {QStringLiteral("/stats?period=week")};
    retro->risposte.insert(QStringLiteral("/stats"), figureDi(5));
    l->tira()->aggiorna();
    ASSERT_TRUE(veltest::waitUntil([&] { return retro->quante(QStringLiteral("/stats?period=week")) > 1; }));
    // However long the answer takes, the spinner keeps turning (a second is well past any
    // fixed spin).
    EXPECT_FALSE(veltest::waitUntil([&] { return !l->tira()->inCorso(); }, std::chrono::seconds(1)))
        << "still turning while the figures are on their way";

    retro->trattenute.clear();
    EXPECT_TRUE(veltest::waitUntil([&] { return !l->tira()->inCorso(); }));
    EXPECT_EQ(l->dati().statistiche->value("bookings_count", 0), 5) << "it stops with the new figures on screen";
}

TEST_F(Pagina, PageBodyNewBookingButtonOnlyWithABookingSheet)
{
    int aperti = 0;
    for (const bool foglio : {false, true}) {
        SCOPED_TRACE(foglio);
        TearDown();
        SetUp();
        retro->risposte.insert(QStringLiteral("/stats"), figureDi(2));
        vl::overview::OverviewPaginaServizi servizi;
        if (foglio)
            servizi.apriNuovoAppuntamento = [&aperti](QWidget*, std::function<void()>) { ++aperti; };
        auto* body = new vl::overview::OverviewDashboardBody(
            container({vl::overview::overviewPaginaServiziProvider.overrideWithValue(servizi)}));
        finestra(body, kLargo);
        ASSERT_TRUE(veltest::waitUntil([&] { return lista(body)->findChild<QWidget*>(QStringLiteral("panoramica_testata")) != nullptr; }));
        auto* nuovo = body->findChild<QAbstractButton*>(QStringLiteral("panoramica_nuovo"));
        if (!foglio) {
            EXPECT_EQ(nuovo, nullptr) << "no button that does nothing";
            continue;
        }
        ASSERT_NE(nuovo, nullptr);
        nuovo->click();
        EXPECT_TRUE(veltest::waitUntil([&] { return aperti == 1; }));
    }
}

} // namespace page_body_test
