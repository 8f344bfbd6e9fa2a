#pragma once
// The small readers behind the overview's chart blocks: lenient numbers, the rows of an answer,
// the value of a chart metric in a day's row, the summaries of the activity and token charts,
// the compact figure text and the recent events worth showing. Pure: no input or output, no
// state; missing or malformed values count as zero or are skipped.

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

namespace vl::overview {

// A number as it is; anything else read from its text (null reads as the text "null"); 0 when
// that is no number.
double asDouble(const nlohmann::ordered_json& value);

// The elements of a list that are JSON objects, in order; everything else is dropped.
QList<nlohmann::ordered_json> overviewRows(const nlohmann::ordered_json& list);

// The value of a chart metric ("tokens_in", "conversations", ...) in one day's row, falling
// back on the period's stats map where the row does not carry it; 0 for an unknown metric.
double overviewMetricRowValue(const QString& metric, const nlohmann::ordered_json& row,
                              const nlohmann::ordered_json& stats);

struct OverviewActivitySummary {
    double totalTokens = 0;
    double averagePerDay = 0;
    double peakTokens = 0;
    // "MM-DD" of the busiest day; empty when no day used any token.
    QString peakDay;

    bool operator==(const OverviewActivitySummary&) const = default;
};

struct OverviewTokenSummary {
    double totalInput = 0;
    double totalOutput = 0;
    double costUsd = 0;
    double averagePerDay = 0;
    QString peakDay;
    QList<nlohmann::ordered_json> rows;

    bool operator==(const OverviewTokenSummary&) const = default;
};

OverviewActivitySummary summarizeActivityRows(const nlohmann::ordered_json& rows);
OverviewTokenSummary summarizeTokenRows(const nlohmann::ordered_json& rows);

// 1.5k, 2.0M, 999: one decimal with a point above a thousand, whatever the interface language.
QString formatOverviewCompact(double value);

// The events whose "created_at" lies strictly within the two hours before `now`, in order.
nlohmann::ordered_json filterOverviewEventsLast2Hours(const nlohmann::ordered_json& events,
                                                      const QDateTime& now = QDateTime::currentDateTime());

// The text of a value: a string as it is, null as "", anything else as its JSON text.
QString overviewText(const nlohmann::ordered_json& value);

} // namespace vl::overview
