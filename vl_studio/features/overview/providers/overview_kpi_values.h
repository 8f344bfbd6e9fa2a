#pragma once
// The headline counts of one "/stats" answer, and whether the studio has nothing yet.

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::overview {

struct OverviewKpiValues {
    qint64 conversations = 0;
    qint64 bookings = 0;
    qint64 activeToday = 0;
    qint64 events = 0;
    // The AI assistant answers clients; on unless the figures say otherwise.
    bool aiEnabled = true;
    std::optional<nlohmann::ordered_json> users;

    // Each count from its key, else from the older key the back end also sends; numbers as
    // text are read, fractions truncated, anything else is 0.
    static OverviewKpiValues fromStats(const nlohmann::ordered_json& stats);

    bool operator==(const OverviewKpiValues&) const = default;
};

// No conversations, no bookings and no users yet: the first-run page instead of the dashboard.
bool panoramicaSenzaNiente(const OverviewKpiValues& values);

} // namespace vl::overview
