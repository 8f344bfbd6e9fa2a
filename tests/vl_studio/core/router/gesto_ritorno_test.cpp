#include "vl_studio/core/router/gesto_ritorno.h"

#include <gtest/gtest.h>

#include <vector>

namespace gesto_ritorno_test {

namespace {

using vl::Bordo;
using vl::EsitoRitorno;
using vl::GestoRitorno;
using vl::PermessiRitorno;

constexpr PermessiRitorno kPuoTornare{true, false};
constexpr PermessiRitorno kRiservato{false, true};
constexpr PermessiRitorno kNiente{false, false};

struct Caso {
    const char* nome;
    Bordo bordo;
    PermessiRitorno permessi;
    std::vector<double> spostamenti;
    double velocita;
    double larghezza;
    EsitoRitorno atteso;
};

const Caso kCasi[] = {
    // From the left edge the page goes right.
    {"oltre meta", Bordo::Sinistro, kPuoTornare, {250}, 0, 400, EsitoRitorno::Conferma},
    {"esattamente meta", Bordo::Sinistro, kPuoTornare, {120, 80}, 0, 400, EsitoRitorno::Conferma},
    {"prima di meta", Bordo::Sinistro, kPuoTornare, {150}, 0, 400, EsitoRitorno::Annulla},
    {"lancio verso la pagina", Bordo::Sinistro, kPuoTornare, {40}, 400, 400, EsitoRitorno::Conferma},
    {"appena sotto il lancio", Bordo::Sinistro, kPuoTornare, {40}, 399, 400, EsitoRitorno::Annulla},
    {"lancio indietro oltre meta", Bordo::Sinistro, kPuoTornare, {300}, -400, 400, EsitoRitorno::Annulla},
    {"lento indietro oltre meta", Bordo::Sinistro, kPuoTornare, {300}, -300, 400, EsitoRitorno::Conferma},
    {"verso il bordo", Bordo::Sinistro, kPuoTornare, {-300}, 0, 400, EsitoRitorno::Annulla},
    // Progress stays within 0..1: past the far edge and back three quarters is mostly shown.
    {"oltre il bordo e indietro", Bordo::Sinistro, kPuoTornare, {600, -300}, 0, 400, EsitoRitorno::Annulla},
    {"trascinamento annullato", Bordo::Sinistro, kPuoTornare, {100}, 0, 400, EsitoRitorno::Annulla},
    // From the right edge everything is mirrored.
    {"da destra oltre meta", Bordo::Destro, kPuoTornare, {-250}, 0, 400, EsitoRitorno::Conferma},
    {"da destra prima di meta", Bordo::Destro, kPuoTornare, {-150}, 0, 400, EsitoRitorno::Annulla},
    {"da destra lancio", Bordo::Destro, kPuoTornare, {-40}, -400, 400, EsitoRitorno::Conferma},
    {"da destra lancio indietro", Bordo::Destro, kPuoTornare, {-300}, 400, 400, EsitoRitorno::Annulla},
    {"da destra verso destra", Bordo::Destro, kPuoTornare, {250}, 0, 400, EsitoRitorno::Annulla},
    // Nothing to pop: the shell goes back instead.
    {"riservato meta", Bordo::Sinistro, kRiservato, {200}, 0, 400, EsitoRitorno::IndietroShell},
    {"riservato corto", Bordo::Sinistro, kRiservato, {100}, 0, 400, EsitoRitorno::Nessuno},
    {"riservato lancio", Bordo::Sinistro, kRiservato, {20}, 400, 400, EsitoRitorno::IndietroShell},
    {"riservato lancio indietro", Bordo::Sinistro, kRiservato, {300}, -400, 400, EsitoRitorno::Nessuno},
    {"riservato avanti e indietro", Bordo::Sinistro, kRiservato, {300, -150}, 0, 400, EsitoRitorno::Nessuno},
    {"riservato da destra", Bordo::Destro, kRiservato, {-200}, 0, 400, EsitoRitorno::IndietroShell},
    {"riservato da destra al contrario", Bordo::Destro, kRiservato, {200}, 0, 400, EsitoRitorno::Nessuno},
    {"riservato da destra lancio", Bordo::Destro, kRiservato, {-10}, -400, 400, EsitoRitorno::IndietroShell},
    // Neither: the drag is the page's own.
    {"nessun permesso", Bordo::Sinistro, kNiente, {300}, 1000, 400, EsitoRitorno::Nessuno},
    // A box with no width counts as one pixel wide.
    {"senza larghezza", Bordo::Sinistro, kPuoTornare, {0.6}, 0, 0, EsitoRitorno::Conferma},
    {"senza larghezza corto", Bordo::Sinistro, kPuoTornare, {0.4}, 0, 0.5, EsitoRitorno::Annulla},
};

TEST(GestoRitorno, DecidesFromEdgeDistanceSpeedAndWidth)
{
    for (const Caso& caso : kCasi) {
        SCOPED_TRACE(caso.nome);
        GestoRitorno gesto;
        gesto.inizia(caso.bordo, caso.permessi);
        for (double dx : caso.spostamenti)
            gesto.muovi(dx, caso.larghezza);
        EXPECT_EQ(gesto.finisci(caso.velocita, caso.larghezza), caso.atteso);
        EXPECT_FALSE(gesto.inCorso()) << "every end leaves the gesture idle";
        EXPECT_EQ(gesto.distanzaRiservata(), 0.0);
    }
}

TEST(GestoRitorno, ProgressFollowsTheDragIntoThePage)
{
    GestoRitorno gesto;
    ASSERT_EQ(gesto.inizia(Bordo::Destro, kPuoTornare), GestoRitorno::Stato::Ritorno);
    EXPECT_TRUE(gesto.daDestra());
    EXPECT_EQ(gesto.progresso(), 1.0);
    gesto.muovi(-100, 400);
    EXPECT_DOUBLE_EQ(gesto.progresso(), 0.75);
    gesto.muovi(200, 400);
    EXPECT_DOUBLE_EQ(gesto.progresso(), 1.0) << "never more than fully shown";
    gesto.muovi(-1000, 400);
    EXPECT_DOUBLE_EQ(gesto.progresso(), 0.0);
}

TEST(GestoRitorno, OneGestureAtATime)
{
    GestoRitorno gesto;
    ASSERT_EQ(gesto.inizia(Bordo::Sinistro, kRiservato), GestoRitorno::Stato::Riservato);
    EXPECT_EQ(gesto.inizia(Bordo::Destro, kPuoTornare), GestoRitorno::Stato::Fermo);
    EXPECT_EQ(gesto.stato(), GestoRitorno::Stato::Riservato);
    EXPECT_FALSE(gesto.daDestra());
    EXPECT_FALSE(gesto.accettaPressione(true, kPuoTornare));
    gesto.muovi(100, 400);
    EXPECT_FALSE(gesto.abbandona()) << "a reserved gesture has no page to release";
    EXPECT_EQ(gesto.distanzaRiservata(), 0.0);

    ASSERT_EQ(gesto.inizia(Bordo::Sinistro, kPuoTornare), GestoRitorno::Stato::Ritorno);
    EXPECT_TRUE(gesto.abbandona());
    EXPECT_FALSE(gesto.inCorso());
}

TEST(GestoRitorno, PressesNeedTouchOrStylusAndAPermission)
{
    struct Pressione {
        bool toccoOPenna;
        PermessiRitorno permessi;
        bool accettata;
    };
    const Pressione casi[] = {
        {true, kPuoTornare, true},   {true, kRiservato, true},  {true, kNiente, false},
        {false, kPuoTornare, false}, {false, kRiservato, false},
    };
    GestoRitorno gesto;
    for (const Pressione& p : casi)
        EXPECT_EQ(gesto.accettaPressione(p.toccoOPenna, p.permessi), p.accettata);
}

TEST(GestoRitorno, TheWidthIsTheBoxsOrOne)
{
    EXPECT_EQ(GestoRitorno::larghezza(320), 320.0);
    EXPECT_EQ(GestoRitorno::larghezza(1), 1.0);
    EXPECT_EQ(GestoRitorno::larghezza(0.5), 1.0);
    EXPECT_EQ(GestoRitorno::larghezza(0), 1.0);
    EXPECT_EQ(GestoRitorno::larghezza(-3), 1.0);
}

struct CasoVelocita {
    const char* nome;
    std::vector<std::pair<qint64, double>> campioni;
    std::pair<qint64, double> rilascio;
    double attesa;
};

TEST(StimaVelocita, RecentSteadyMotionGivesItsSpeed)
{
    const CasoVelocita casi[] = {
        {"costante", {{0, 0}, {10, 10}, {20, 20}, {30, 30}}, {40, 40}, 1000},
        {"verso sinistra", {{0, 100}, {10, 80}, {20, 60}}, {30, 40}, -2000},
        {"solo il recente", {{0, 0}, {50, 500}, {150, 510}, {160, 520}}, {170, 530}, 1000},
        {"fermo prima del rilascio", {{0, 0}, {10, 100}}, {200, 100}, 0},
        {"un solo punto", {}, {10, 50}, 0},
        {"nessun tempo trascorso", {{5, 0}}, {5, 80}, 0},
    };
    for (const CasoVelocita& caso : casi) {
        SCOPED_TRACE(caso.nome);
        vl::StimaVelocita stima;
        for (const auto& [ms, x] : caso.campioni)
            stima.aggiungi(ms, x);
        EXPECT_NEAR(stima.velocita(caso.rilascio.first, caso.rilascio.second), caso.attesa, 1e-6);
    }
}

} // namespace

} // namespace gesto_ritorno_test
