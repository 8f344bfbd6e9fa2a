#include "vl_studio/core/api/pausa_troppe_richieste.h"

#include <gtest/gtest.h>

namespace pausa_troppe_richieste_test {

namespace {

using namespace std::chrono_literals;

TEST(PausaTroppeRichieste, RetryAfterSecondsOrDoublingBackOffCappedAtAMinute)
{
    struct Case {
        const char* name;
        std::vector<std::optional<QString>> headers;
        std::chrono::milliseconds lastPause;
    };
    const Case cases[] = {
        {"seconds", {QStringLiteral(" 3 ")}, 3s},
        {"zero", {QStringLiteral("0")}, 0s},
        {"capped", {QStringLiteral("120")}, 60s},
        {"a date", {QStringLiteral("Wed, 21 Oct 2015 07:28:00 GMT")}, 5s},
        {"negative", {QStringLiteral("-4")}, 5s},
        {"second without header", {std::nullopt, std::nullopt}, 10s},
        {"fifth without header", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, 60s},
        {"header after back-off", {std::nullopt, std::nullopt, QStringLiteral("2")}, 2s},
    };
    for (const Case& c : cases) {
        vl::PausaTroppeRichieste pausa;
        std::chrono::milliseconds last{-1};
        for (const auto& header : c.headers)
            last = pausa.segna(header, 0ms);
        EXPECT_EQ(last, c.lastPause) << c.name;
    }
}

TEST(PausaTroppeRichieste, AShorterPauseNeverShortensARunningOne)
{
    vl::PausaTroppeRichieste pausa;
    pausa.segna(QStringLiteral("40"), 0ms);
    pausa.segna(QStringLiteral("2"), 1s);
    EXPECT_EQ(pausa.restante(1s), 39s);
    EXPECT_EQ(pausa.restante(50s), 0ms);
}

TEST(PausaTroppeRichieste, ASuccessStartsTheBackOffAgain)
{
    vl::PausaTroppeRichieste pausa;
    EXPECT_EQ(pausa.restante(0ms), 0ms);
    pausa.segna(std::nullopt, 0ms);
    pausa.segna(std::nullopt, 0ms);
    pausa.riuscita();
    EXPECT_EQ(pausa.segna(std::nullopt, 100s), 5s);
    EXPECT_EQ(pausa.restante(101s), 4s);
}

} // namespace

} // namespace pausa_troppe_richieste_test
