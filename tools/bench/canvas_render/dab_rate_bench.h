#pragma once
// Round dabs painted by our stamp strokes and by libmypaint's fixed tiled surface, and the
// report that ends the run with both dab rates and their ratio for each size and hardness.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

namespace velbench {

// The console report, then one line per dab size and hardness: our dabs per second,
// libmypaint's, and ours / libmypaint.
class DabRateReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // (size, hardness %) -> dabs per second of each engine.
    std::map<std::pair<int, int>, double> m_ours;
    std::map<std::pair<int, int>, double> m_mypaint;
};

} // namespace velbench
