#include "vel_design_core/src/machine_session_summary.h"

#include <gtest/gtest.h>

namespace machine_session_summary_test {

using namespace veldc;
using namespace std::chrono_literals;

namespace {

MachineSessionRecord record(double pressure, double fluidity, double overall, double length,
                            std::vector<double> pressures = {}, double blowout = 0)
{
    MachineSessionRecord r;
    r.analysis.pressureScore = pressure;
    r.analysis.fluidityScore = fluidity;
    r.analysis.tremorScore = 50;
    r.analysis.overallScore = overall;
    r.analysis.lengthPx = length;
    r.analysis.pressures = std::move(pressures);
    r.blowoutRatio = blowout;
    return r;
}

} // namespace

TEST(MachineSessionSummary, EmptySessionIsAllZeroAndGradedF)
{
    const MachineSessionSummary s({}, 5s);
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.avgPressureScore(), 0);
    EXPECT_EQ(s.avgFluidityScore(), 0);
    EXPECT_EQ(s.avgTremorScore(), 0);
    EXPECT_EQ(s.avgOverallScore(), 0);
    EXPECT_EQ(s.totalLengthPx(), 0);
    EXPECT_EQ(s.avgPressure01(), 0);
    EXPECT_EQ(s.blowoutFrequency(), 0);
    EXPECT_EQ(s.lostImpactsRatio(), 0);
    EXPECT_TRUE(s.detectedTechniques().isEmpty());
    EXPECT_EQ(s.sessionGrade(), "F");
    EXPECT_EQ(s.duration(), 5s);
}

TEST(MachineSessionSummary, Grades)
{
    struct Case {
        std::vector<double> overall;
        const char* grade;
    };
    const Case cases[] = {
        {{90, 89}, "A"}, {{90, 90}, "S"}, {{36}, "D"}, {{35.9}, "F"}, {{78}, "A"},
        {{77.9}, "B"}, {{64}, "B"}, {{50}, "C"}, {{49}, "D"},
    };
    for (const Case& c : cases) {
        std::vector<MachineSessionRecord> records;
        for (double o : c.overall)
            records.push_back(record(80, 80, o, 100));
        EXPECT_EQ(MachineSessionSummary(records, 1s).sessionGrade(), c.grade) << c.overall.front();
    }
    EXPECT_EQ(machineScoreGrade(90), "S");
    EXPECT_DOUBLE_EQ(MachineSessionSummary({record(0, 0, 90, 0), record(0, 0, 89, 0)}, 1s).avgOverallScore(), 89.5);
}

TEST(MachineSessionSummary, DetectedTechniques)
{
    struct Case {
        const char* name;
        int count;
        double length;
        double pressure;
        double fluidity;
        QStringList expected;
    };
    const Case cases[] = {
        {"short soft strokes", 3, 100, 60, 90, {"Sfumatura wipe"}},
        {"long steady strokes", 5, 150, 80, 60, {"Linea", "Campitura"}},
        {"all three", 5, 150, 65, 60, {"Linea", "Sfumatura wipe", "Campitura"}},
        {"nothing matches", 2, 100, 90, 90, {"Libero"}},
        {"long but jerky", 1, 300, 90, 59, {"Libero"}},
    };
    for (const Case& c : cases) {
        std::vector<MachineSessionRecord> records;
        for (int i = 0; i < c.count; ++i)
            records.push_back(record(c.pressure, c.fluidity, 70, c.length));
        EXPECT_EQ(MachineSessionSummary(records, 1s).detectedTechniques(), c.expected) << c.name;
    }
}

TEST(MachineSessionSummary, BlowoutFrequencyAndLostImpacts)
{
    const MachineSessionSummary blown({record(0, 0, 0, 0, {}, 0.1), record(0, 0, 0, 0, {}, 0.2),
                                       record(0, 0, 0, 0, {}, 0.05), record(0, 0, 0, 0, {}, 0.4)},
                                      1s);
    EXPECT_DOUBLE_EQ(blown.blowoutFrequency(), 0.5);

    // Pooled over all values, not a mean of per-stroke shares; 0.15 itself is not lost; a
    // record without pressures adds nothing.
    const MachineSessionSummary lost({record(0, 0, 0, 10, {0.1, 0.5}), record(0, 0, 0, 20, {0.14, 0.15, 0.9}),
                                      record(0, 0, 0, 30, {})},
                                     1s);
    EXPECT_DOUBLE_EQ(lost.lostImpactsRatio(), 0.4);
    EXPECT_DOUBLE_EQ(lost.avgPressure01(), (0.1 + 0.5 + 0.14 + 0.15 + 0.9) / 5);
    EXPECT_DOUBLE_EQ(lost.totalLengthPx(), 60);
}

} // namespace machine_session_summary_test
