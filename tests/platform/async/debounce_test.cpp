#include "platform/async/debounce.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <optional>
#include <vector>

namespace debounce_test {

using namespace std::chrono_literals;
using velplat::Debounce;

namespace {

// A timer on a clock the test moves by hand.
struct Orologio {
    std::chrono::milliseconds adesso{0};
    std::optional<std::chrono::milliseconds> scadenza;
    std::function<void()> allaScadenza;

    void avanza(std::chrono::milliseconds quanto)
    {
        adesso += quanto;
        if (scadenza && adesso >= *scadenza) {
            scadenza.reset();
            const std::function<void()> done = allaScadenza;
            done();
        }
    }
};

class TimerFinto final : public velplat::DebounceTimer {
public:
    explicit TimerFinto(std::shared_ptr<Orologio> orologio)
        : m_orologio(std::move(orologio))
    {
    }
    void start(std::chrono::milliseconds wait, std::function<void()> done) override
    {
        m_orologio->scadenza = m_orologio->adesso + wait;
        m_orologio->allaScadenza = std::move(done);
    }
    void stop() override { m_orologio->scadenza.reset(); }

private:
    std::shared_ptr<Orologio> m_orologio;
};

enum class Azione { trigger, avanza, annulla };

struct Passo {
    Azione azione;
    std::chrono::milliseconds quanto{0};
    // Runs of the action seen after this step.
    int corse;
};

struct Caso {
    const char* nome;
    Debounce::Mode modo;
    std::vector<Passo> passi;
};

} // namespace

class DebounceCasi : public ::testing::TestWithParam<Caso> {};

TEST_P(DebounceCasi, RunsAsTheModeSays)
{
    const Caso& caso = GetParam();
    auto orologio = std::make_shared<Orologio>();
    int corse = 0;
    Debounce debounce(100ms, caso.modo, [&] { ++corse; }, std::make_unique<TimerFinto>(orologio));
    int indice = 0;
    for (const Passo& passo : caso.passi) {
        switch (passo.azione) {
        case Azione::trigger:
            debounce.trigger();
            break;
        case Azione::avanza:
            orologio->avanza(passo.quanto);
            break;
        case Azione::annulla:
            debounce.cancel();
            break;
        }
        EXPECT_EQ(corse, passo.corse) << caso.nome << ", step " << indice;
        EXPECT_EQ(debounce.pending(), orologio->scadenza.has_value()) << caso.nome << ", step " << indice;
        ++indice;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Debounce, DebounceCasi,
    ::testing::Values(
        // A trigger inside the wait pushes the run to 100 ms after itself.
        Caso{"postpone", Debounce::Mode::Postpone,
             {{Azione::trigger, 0ms, 0}, {Azione::avanza, 60ms, 0}, {Azione::trigger, 0ms, 0},
              {Azione::avanza, 60ms, 0}, {Azione::avanza, 40ms, 1}, {Azione::avanza, 500ms, 1}}},
        // A trigger inside the wait joins the run 100 ms after the first.
        Caso{"throttle", Debounce::Mode::Throttle,
             {{Azione::trigger, 0ms, 0}, {Azione::avanza, 60ms, 0}, {Azione::trigger, 0ms, 0},
              {Azione::avanza, 40ms, 1}, {Azione::avanza, 500ms, 1}}},
        Caso{"cancel", Debounce::Mode::Postpone,
             {{Azione::trigger, 0ms, 0}, {Azione::avanza, 50ms, 0}, {Azione::annulla, 0ms, 0},
              {Azione::avanza, 500ms, 0}}},
        // After a run, the next trigger starts a new burst.
        Caso{"second burst", Debounce::Mode::Throttle,
             {{Azione::trigger, 0ms, 0}, {Azione::avanza, 100ms, 1}, {Azione::trigger, 0ms, 1},
              {Azione::avanza, 99ms, 1}, {Azione::avanza, 1ms, 2}}}),
    [](const ::testing::TestParamInfo<Caso>& info) {
        std::string nome = info.param.nome;
        std::replace(nome.begin(), nome.end(), ' ', '_');
        return nome;
    });

TEST(DebounceTest, NewIntervalCountsFromTheNextWait)
{
    auto orologio = std::make_shared<Orologio>();
    int corse = 0;
    Debounce debounce(100ms, Debounce::Mode::Postpone, [&] { ++corse; }, std::make_unique<TimerFinto>(orologio));
    debounce.setInterval(200ms);
    EXPECT_EQ(debounce.interval(), 200ms);
    debounce.trigger();
    orologio->avanza(199ms);
    EXPECT_EQ(corse, 0);
    orologio->avanza(1ms);
    EXPECT_EQ(corse, 1);
}

TEST(DebounceTest, ActionMayTriggerAgain)
{
    auto orologio = std::make_shared<Orologio>();
    int corse = 0;
    std::unique_ptr<Debounce> debounce;
    debounce = std::make_unique<Debounce>(
        100ms, Debounce::Mode::Throttle,
        [&] {
            if (++corse == 1)
                debounce->trigger();
        },
        std::make_unique<TimerFinto>(orologio));
    debounce->trigger();
    orologio->avanza(100ms);
    EXPECT_EQ(corse, 1);
    EXPECT_TRUE(debounce->pending());
    orologio->avanza(100ms);
    EXPECT_EQ(corse, 2);
    EXPECT_FALSE(debounce->pending());
}

// The real timer: the run comes from the event loop, once for the whole burst.
TEST(DebounceTest, RunsOnceFromTheEventLoop)
{
    for (const Debounce::Mode modo : {Debounce::Mode::Postpone, Debounce::Mode::Throttle}) {
        int corse = 0;
        Debounce debounce(5ms, modo, [&] { ++corse; });
        debounce.trigger();
        debounce.trigger();
        debounce.trigger();
        EXPECT_EQ(corse, 0);
        ASSERT_TRUE(veltest::waitUntil([&] { return corse > 0; }));
        EXPECT_EQ(corse, 1);
        EXPECT_FALSE(debounce.pending());
    }
}

TEST(DebounceTest, ActionMayDestroyTheDebounce)
{
    int corse = 0;
    std::unique_ptr<Debounce> debounce;
    debounce = std::make_unique<Debounce>(0ms, Debounce::Mode::Postpone, [&] {
        ++corse;
        debounce.reset();
    });
    debounce->trigger();
    ASSERT_TRUE(veltest::waitUntil([&] { return !debounce; }));
    EXPECT_EQ(corse, 1);
}

} // namespace debounce_test
