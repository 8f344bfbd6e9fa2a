#include "vl_studio/core/realtime/sondaggio_di_riserva.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace sondaggio_di_riserva_test {

namespace {

using namespace std::chrono_literals;

class CicloFinto final : public vl::CicloDiVita {
public:
    explicit CicloFinto(vl::StatoApp stato)
        : m_stato(stato)
    {
    }
    vl::StatoApp stato() const override { return m_stato; }
    void vai(vl::StatoApp stato)
    {
        m_stato = stato;
        Q_EMIT cambiato(stato);
    }

private:
    vl::StatoApp m_stato;
};

TEST(SondaggioDiRiserva, RunsEveryIntervalInTheForegroundButNotAtOnce)
{
    CicloFinto ciclo(vl::StatoApp::resumed);
    int chiamate = 0;
    vl::SondaggioDiRiserva sondaggio(20ms, [&] { ++chiamate; }, true, &ciclo);
    EXPECT_TRUE(sondaggio.isActive());
    EXPECT_EQ(sondaggio.tick(), 0);
    ASSERT_TRUE(veltest::waitUntil([&] { return sondaggio.tick() >= 3; }));
    EXPECT_EQ(chiamate, sondaggio.tick());
}

TEST(SondaggioDiRiserva, WaitsInTheBackgroundAndRunsOnlyInTheForeground)
{
    CicloFinto ciclo(vl::StatoApp::hidden);
    vl::SondaggioDiRiserva sondaggio(20ms, [] {}, true, &ciclo);
    EXPECT_FALSE(sondaggio.isActive());
    ciclo.vai(vl::StatoApp::paused);
    EXPECT_FALSE(sondaggio.isActive());
    ciclo.vai(vl::StatoApp::resumed);
    EXPECT_TRUE(sondaggio.isActive());
    ASSERT_TRUE(veltest::waitUntil([&] { return sondaggio.tick() >= 2; }));
    ciclo.vai(vl::StatoApp::hidden);
    EXPECT_FALSE(sondaggio.isActive());
}

TEST(SondaggioDiRiserva, ReturningToTheForegroundRunsOnceWhenAsked)
{
    struct Case {
        bool subitoAlRitorno;
        vl::StatoApp via;
        int tickAlRitorno;
    };
    const Case cases[] = {
        {true, vl::StatoApp::hidden, 1},   {true, vl::StatoApp::paused, 1},
        {true, vl::StatoApp::detached, 1}, {false, vl::StatoApp::hidden, 0},
        {true, vl::StatoApp::inactive, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.via));
        CicloFinto ciclo(vl::StatoApp::resumed);
        int chiamate = 0;
        vl::SondaggioDiRiserva sondaggio(1h, [&] { ++chiamate; }, c.subitoAlRitorno, &ciclo);
        ciclo.vai(c.via);
        // Inactive (a system dialog over the window) neither stops nor restarts the timer.
        EXPECT_EQ(sondaggio.isActive(), c.via == vl::StatoApp::inactive);
        ciclo.vai(vl::StatoApp::resumed);
        EXPECT_EQ(sondaggio.tick(), c.tickAlRitorno);
        EXPECT_EQ(chiamate, c.tickAlRitorno);
        EXPECT_TRUE(sondaggio.isActive());
        // A second "resumed" while the timer runs changes nothing.
        ciclo.vai(vl::StatoApp::resumed);
        EXPECT_EQ(sondaggio.tick(), c.tickAlRitorno);
    }
}

TEST(SondaggioDiRiserva, NothingRunsAfterCancel)
{
    CicloFinto ciclo(vl::StatoApp::resumed);
    vl::SondaggioDiRiserva sondaggio(1h, [] {}, true, &ciclo);
    ciclo.vai(vl::StatoApp::hidden);
    sondaggio.cancel();
    ciclo.vai(vl::StatoApp::resumed);
    EXPECT_EQ(sondaggio.tick(), 0);
    EXPECT_FALSE(sondaggio.isActive());
}

TEST(SondaggioDiRiserva, WithoutALifecycleItStartsAtOnceAndNeverPauses)
{
    vl::SondaggioDiRiserva sondaggio(20ms, [] {}, true, nullptr);
    EXPECT_TRUE(sondaggio.isActive());
    ASSERT_TRUE(veltest::waitUntil([&] { return sondaggio.tick() >= 1; }));
}

} // namespace

} // namespace sondaggio_di_riserva_test
