#include "vl_studio/app/avvio.h"

#include "platform/async/delay.h"
#include "platform/async/zone_handler.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace avvio_test {

namespace {

using namespace std::chrono_literals;

// Every step records its name; started steps hang until the recorder ends, awaited ones take
// a loop turn. The recorder lets its hanging steps go and waits for them, so no step outlives
// the test that started it.
struct Recorder {
    QStringList steps;
    bool hanging = true;
    int stillHanging = 0;

    ~Recorder()
    {
        hanging = false;
        EXPECT_TRUE(veltest::waitUntil([this] { return stillHanging == 0; }));
    }

    std::function<void()> now(const char* name)
    {
        return [this, name] { steps << QString::fromUtf8(name); };
    }
    // The start-up drops a started step's function at once, so the hanging coroutine keeps
    // what it needs in its own parameters, not in the lambda's captures.
    static QCoro::Task<> hang(Recorder* r, const char* name)
    {
        r->steps << QString::fromUtf8(name);
        ++r->stillHanging;
        while (r->hanging)
            co_await velplat::delay(10ms);
        --r->stillHanging;
    }
    std::function<QCoro::Task<>()> hangs(const char* name)
    {
        return [this, name] { return hang(this, name); };
    }
    std::function<QCoro::Task<>()> waits(const char* name)
    {
        return [this, name]() -> QCoro::Task<> {
            co_await velplat::delay(1ms);
            steps << QString::fromUtf8(name);
        };
    }

    vl::PassiAvvio all()
    {
        vl::PassiAvvio p;
        p.installaCattura = now("capture");
        p.registraLicenzaCarattere = now("licence");
        p.ricordaAmbienteDiagnostico = hangs("environment");
        p.caricaDiagnostica = hangs("ring");
        p.datiDelleDate = waits("dates");
        p.versione = waits("version");
        p.linguaDiAvvio = [this]() -> QCoro::Task<QString> {
            co_await velplat::delay(1ms);
            steps << QStringLiteral("language");
            co_return QStringLiteral("de");
        };
        p.caricaTesti = [this](QString lingua) -> QCoro::Task<> {
            co_await velplat::delay(1ms);
            steps << QStringLiteral("texts ") + lingua;
        };
        p.notifiche = waits("notifications");
        p.motoreCanvasRichiesto = now("canvas");
        p.improntaStudio = waits("lock");
        p.ritornoAnalytics = now("analytics");
        p.avviaInterfaccia = now("interface");
        return p;
    }
};

TEST(AvvioTest, StepsRunInOrderAndStartedStepsAreNotAwaited)
{
    Recorder r;
    veltest::waitOrThrow(vl::bootstrap(r.all()));
    const QStringList expected = {
        QStringLiteral("capture"), QStringLiteral("licence"), QStringLiteral("environment"),
        QStringLiteral("ring"), QStringLiteral("dates"), QStringLiteral("version"),
        QStringLiteral("language"), QStringLiteral("texts de"), QStringLiteral("notifications"),
        QStringLiteral("canvas"), QStringLiteral("lock"), QStringLiteral("analytics"),
        QStringLiteral("interface"),
    };
    EXPECT_EQ(r.steps, expected);
}

TEST(AvvioTest, AFailingStepStopsTheStartUpAndReachesTheCaller)
{
    Recorder r;
    vl::PassiAvvio p = r.all();
    p.versione = []() -> QCoro::Task<> {
        co_await velplat::delay(1ms);
        throw std::runtime_error("disk gone");
    };
    const auto outcome = veltest::waitOrThrow(veltest::outcomeOf(vl::bootstrap(p)));
    ASSERT_TRUE(outcome.error);
    EXPECT_THROW(std::rethrow_exception(outcome.error), std::runtime_error);
    EXPECT_FALSE(r.steps.contains(QStringLiteral("interface")));
    EXPECT_FALSE(r.steps.contains(QStringLiteral("language")));
}

TEST(AvvioTest, AStartedStepThatFailsGoesToTheZoneAndTheStartUpGoesOn)
{
    std::vector<std::exception_ptr> zone;
    velplat::setZoneHandler([&](std::exception_ptr e) { zone.push_back(e); });
    Recorder r;
    vl::PassiAvvio p = r.all();
    p.caricaDiagnostica = []() -> QCoro::Task<> {
        co_await velplat::delay(1ms);
        throw std::runtime_error("ring unreadable");
    };
    veltest::waitOrThrow(vl::bootstrap(p));
    velplat::setZoneHandler({});
    EXPECT_TRUE(r.steps.contains(QStringLiteral("interface")));
    EXPECT_EQ(zone.size(), 1u);
}

TEST(AvvioTest, MissingStepsAreSkipped)
{
    Recorder r;
    vl::PassiAvvio p;
    p.avviaInterfaccia = r.now("interface");
    veltest::waitOrThrow(vl::bootstrap(p));
    EXPECT_EQ(r.steps, QStringList{QStringLiteral("interface")});
}

} // namespace

} // namespace avvio_test
