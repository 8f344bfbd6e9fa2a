#include "vl_studio/features/overview/providers/overview_kpi_values.h"

#include "vl_studio/features/overview/providers/overview_calculators.h"

#include <QString>

#include <cmath>
#include <limits>

namespace vl::overview {

using Json = nlohmann::ordered_json;

namespace {

qint64 asInt(const Json& value)
{
    if (value.is_number_integer())
        return value.is_number_unsigned()
                   ? static_cast<qint64>(std::min<quint64>(value.get<quint64>(), std::numeric_limits<qint64>::max()))
                   : value.get<qint64>();
    if (value.is_number_float()) {
        const double whole = std::trunc(value.get<double>());
        // Out of range (never sent in practice) saturates instead of overflowing.
        if (whole >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (whole <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return static_cast<qint64>(whole);
    }
    bool ok = false;
    const qint64 parsed = overviewText(value).trimmed().toLongLong(&ok);
    return ok ? parsed : 0;
}

const Json* firstPresent(const Json& stats, std::initializer_list<const char*> keys)
{
    if (!stats.is_object())
        return nullptr;
    for (const char* key : keys) {
        const auto it = stats.find(key);
        if (it != stats.end() && !it->is_null())
            return &*it;
    }
    return nullptr;
}

qint64 count(const Json& stats, std::initializer_list<const char*> keys)
{
    const Json* value = firstPresent(stats, keys);
    return value ? asInt(*value) : 0;
}

} // namespace

OverviewKpiValues OverviewKpiValues::fromStats(const Json& stats)
{
    OverviewKpiValues values;
    values.conversations = count(stats, {"conversations_count", "total_clients"});
    values.bookings = count(stats, {"bookings_count", "booked_clients"});
    values.activeToday = count(stats, {"active_today", "today_clients"});
    values.events = count(stats, {"events_count", "error_count"});
    if (const Json* ai = firstPresent(stats, {"ai_enabled"}); ai && ai->is_boolean())
        values.aiEnabled = ai->get<bool>();
    if (const Json* users = firstPresent(stats, {"users"}); users && users->is_object())
        values.users = *users;
    return values;
}

bool panoramicaSenzaNiente(const OverviewKpiValues& values)
{
    if (values.conversations != 0 || values.bookings != 0)
        return false;
    if (!values.users)
        return true;
    const auto total = values.users->find("total");
    if (total == values.users->end() || total->is_null())
        return true;
    return total->is_number() && total->get<double>() == 0;
}

} // namespace vl::overview
