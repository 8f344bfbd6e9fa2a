#include "vl_studio/features/overview/providers/overview_calculators.h"

#include "vl_studio/core/demo/testo_json.h"

#include <cmath>

namespace vl::overview {

using Json = nlohmann::ordered_json;

namespace {

// The member when present and not null.
const Json* presente(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

bool haChiave(const Json& object, const char* key)
{
    return object.is_object() && object.contains(key);
}

// The first of the keys that is present, read as a number; 0 when none is.
double primoNumero(const Json& object, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (const Json* value = presente(object, key))
            return asDouble(*value);
    }
    return 0;
}

double input(const Json& row)
{
    return primoNumero(row, {"input_tokens", "tokens_in"});
}

double output(const Json& row)
{
    return primoNumero(row, {"output_tokens", "tokens_out"});
}

// "2026-03-14" -> "03-14"; a shorter text is its own label.
QString dateLabel(const QString& text)
{
    if (text.size() < 10)
        return text;
    return text.mid(5, 5);
}

QString dayOf(const Json& row)
{
    const Json* date = presente(row, "date");
    return dateLabel(date ? overviewText(*date) : QString());
}

// The index of the row with the largest value above 0, the earliest winning a tie; -1 for none.
qsizetype busiest(const QList<double>& values)
{
    double peak = 0;
    qsizetype at = -1;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i] > peak) {
            peak = values[i];
            at = i;
        }
    }
    return at;
}

} // namespace

QString overviewText(const Json& value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

double asDouble(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    const QString text = value.is_null() ? QStringLiteral("null") : overviewText(value);
    bool ok = false;
    const double parsed = text.trimmed().toDouble(&ok);
    return ok ? parsed : 0.0;
}

QList<Json> overviewRows(const Json& list)
{
    QList<Json> rows;
    if (!list.is_array())
        return rows;
    for (const Json& element : list) {
        if (element.is_object())
            rows.append(element);
    }
    return rows;
}

double overviewMetricRowValue(const QString& metric, const Json& row, const Json& stats)
{
    const auto rowOrStats = [&](const char* rowKey, std::initializer_list<const char*> statsKeys) {
        if (haChiave(row, rowKey))
            return asDouble(row.at(rowKey));
        return primoNumero(stats, statsKeys);
    };
    const auto users = [&](const char* statsKey, const char* usersKey) {
        if (const Json* value = presente(stats, statsKey))
            return asDouble(*value);
        if (const Json* inner = presente(stats, "users"))
            return primoNumero(*inner, {usersKey});
        return 0.0;
    };
    if (metric == u"tokens_in")
        return input(row);
    if (metric == u"tokens_out")
        return output(row);
    if (metric == u"conversations")
        return rowOrStats("conversations", {"conversations_count", "total_clients"});
    if (metric == u"bookings")
        return haChiave(row, "bookings") ? asDouble(row.at("bookings")) : 0.0;
    if (metric == u"active")
        return rowOrStats("active", {"active_today", "today_clients"});
    if (metric == u"events") {
        if (haChiave(row, "events"))
            return asDouble(row.at("events"));
        return rowOrStats("turns", {"events_count", "error_count"});
    }
    if (metric == u"total_clients")
        return users("total_clients", "total");
    if (metric == u"booked_clients")
        return users("booked_clients", "booked");
    return 0;
}

OverviewActivitySummary summarizeActivityRows(const Json& rows)
{
    const QList<Json> list = overviewRows(rows);
    QList<double> values;
    for (const Json& row : list)
        values.append(input(row) + output(row));
    OverviewActivitySummary summary;
    for (const double value : values)
        summary.totalTokens += value;
    if (!list.isEmpty())
        summary.averagePerDay = summary.totalTokens / static_cast<double>(list.size());
    if (const qsizetype at = busiest(values); at >= 0) {
        summary.peakTokens = values[at];
        summary.peakDay = dayOf(list[at]);
    }
    return summary;
}

OverviewTokenSummary summarizeTokenRows(const Json& rows)
{
    OverviewTokenSummary summary;
    summary.rows = overviewRows(rows);
    QList<double> values;
    for (const Json& row : summary.rows) {
        const double in = input(row);
        const double out = output(row);
        summary.totalInput += in;
        summary.totalOutput += out;
        summary.costUsd += primoNumero(row, {"cost_usd"});
        values.append(in + out);
    }
    if (!summary.rows.isEmpty())
        summary.averagePerDay = (summary.totalInput + summary.totalOutput) / static_cast<double>(summary.rows.size());
    if (const qsizetype at = busiest(values); at >= 0)
        summary.peakDay = dayOf(summary.rows[at]);
    return summary;
}

QString formatOverviewCompact(double value)
{
    if (value >= 1'000'000)
        return QString::number(value / 1'000'000, 'f', 1) + QLatin1Char('M');
    if (value >= 1'000)
        return QString::number(value / 1'000, 'f', 1) + QLatin1Char('k');
    if (std::isnan(value))
        return QStringLiteral("0");
    double whole = std::trunc(value);
    if (whole == 0)
        whole = 0; // no "-0" for small negatives
    return QString::number(whole, 'f', 0);
}

Json filterOverviewEventsLast2Hours(const Json& events, const QDateTime& now)
{
    Json kept = Json::array();
    if (!events.is_array())
        return kept;
    const QDateTime limit = now.addSecs(-7200);
    for (const Json& event : events) {
        const Json* created = presente(event, "created_at");
        if (!created)
            continue;
        const std::optional<QDateTime> at = istanteIso(overviewText(*created));
        if (at && *at > limit)
            kept.push_back(event);
    }
    return kept;
}

} // namespace vl::overview
