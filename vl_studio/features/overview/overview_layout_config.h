#pragma once
// Which of the overview's eight blocks show, in which order, and how each is tuned: one value,
// copied whole on every change, stored as JSON (format version 2) per account.
//
//   auto next = config.copyWith([](vl::OverviewLayoutConfig& c) { c.statsColumns = 3; });
//   notifier.setConfig(next);           // normalised on the way in
//   vl::OverviewLayoutConfig::tryParse(storedText);   // none for anything unreadable

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace vl::overview {

// A stored layout with a value of the wrong type: the whole layout is ignored.
class OverviewLayoutFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "stats", "trend", "revenue", "ai_cost", "funnel", "activity", "token", "errors": the default order.
const QStringList& overviewBlockIds();
// "conversations", "bookings", "active_today", "events", "revenue", "ai_cost".
const QStringList& overviewFigureIds();

struct OverviewLayoutConfig {
    QStringList order = overviewBlockIds();
    bool statsVisible = true;
    int statsColumns = 4;
    // Figure ids, no repeats, in the order shown.
    QStringList statsKpis = {QStringLiteral("conversations"), QStringLiteral("bookings"), QStringLiteral("revenue"),
                             QStringLiteral("ai_cost")};
    bool trendVisible = true;
    bool revenueVisible = true;
    bool aiCostVisible = true;
    bool tokenVisible = true;
    double tokenChartHeight = 190.0;
    bool tokenShowInput = true;
    bool tokenShowOutput = true;
    bool activityVisible = false;
    double activityChartHeight = 180.0;
    bool activityStacked = false;
    double activityBarWidthFactor = 1.0;
    bool activityAsLine = true;
    bool funnelVisible = true;
    bool funnelShowTotal = true;
    bool funnelShowGhost = true;
    bool funnelShowBooked = true;
    bool errorsVisible = true;
    int errorsMaxRows = 5;
    double errorsMinHeight = 80.0;

    static OverviewLayoutConfig defaults() { return {}; }

    // A copy changed by `change`; unchecked, callers normalise.
    template<class Change>
    OverviewLayoutConfig copyWith(Change&& change) const
    {
        OverviewLayoutConfig copy = *this;
        change(copy);
        return copy;
    }

    // Known figures and blocks only, every block in the order, at least one token series and
    // one funnel row, sizes within their ranges. Visibility is left as it is.
    OverviewLayoutConfig normalized() const;

    // The visibility of a block; false for a text that is no block id.
    bool visibile(const QString& blockId) const;
    // A copy with that block shown or hidden; unchanged for a text that is no block id.
    OverviewLayoutConfig conVisibile(const QString& blockId, bool visible) const;
    int visibleBlockCount() const;
    bool canRemoveAnyBlock() const { return visibleBlockCount() > 1; }

    nlohmann::ordered_json toJson() const;
    QString toJsonString() const;
    // Reads a stored layout (version 1 or 2), normalised; throws OverviewLayoutFormatError
    // when a value has the wrong type.
    static OverviewLayoutConfig fromJson(const nlohmann::ordered_json& json);
    // None for no text, empty text, or anything fromJson would not read.
    static std::optional<OverviewLayoutConfig> tryParse(const std::optional<QString>& text);

    bool operator==(const OverviewLayoutConfig&) const = default;
};

} // namespace vl::overview
