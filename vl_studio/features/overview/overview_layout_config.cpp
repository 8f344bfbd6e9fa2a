#include "vl_studio/features/overview/overview_layout_config.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vl::overview {

using Json = nlohmann::ordered_json;

namespace {

constexpr int kVersion = 2;

using Flag = bool OverviewLayoutConfig::*;

// The visibility flag of each block id.
Flag visibilityFlag(const QString& blockId)
{
    static const std::pair<const char16_t*, Flag> kFlags[] = {
        {u"stats", &OverviewLayoutConfig::statsVisible},     {u"trend", &OverviewLayoutConfig::trendVisible},
        {u"revenue", &OverviewLayoutConfig::revenueVisible}, {u"ai_cost", &OverviewLayoutConfig::aiCostVisible},
        {u"funnel", &OverviewLayoutConfig::funnelVisible},   {u"activity", &OverviewLayoutConfig::activityVisible},
        {u"token", &OverviewLayoutConfig::tokenVisible},     {u"errors", &OverviewLayoutConfig::errorsVisible},
    };
    for (const auto& [id, flag] : kFlags) {
        if (blockId == QStringView(id))
            return flag;
    }
    return nullptr;
}

// The ids of `ids` found in `known`, first occurrence only, in their order.
QStringList known(const QStringList& ids, const QStringList& allowed)
{
    QStringList kept;
    for (const QString& id : ids) {
        if (allowed.contains(id) && !kept.contains(id))
            kept.append(id);
    }
    return kept;
}

QStringList completeOrder(QStringList order)
{
    order = known(order, overviewBlockIds());
    for (const QString& id : overviewBlockIds()) {
        if (!order.contains(id))
            order.append(id);
    }
    return order;
}

QStringList texts(const Json& array)
{
    QStringList list;
    for (const Json& element : array)
        list.append(element.is_string() ? QString::fromStdString(element.get<std::string>())
                                        : QString::fromStdString(element.dump()));
    return list;
}

[[noreturn]] void wrongType(const char* key)
{
    throw OverviewLayoutFormatError(std::string("overview layout: wrong type for \"") + key + '"');
}

// The member, or null when it is absent or null.
const Json* member(const Json& json, const char* key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return nullptr;
    return &*it;
}

bool readBool(const Json& json, const char* key, bool absent)
{
    const Json* value = member(json, key);
    if (!value)
        return absent;
    if (!value->is_boolean())
        wrongType(key);
    return value->get<bool>();
}

double readNumber(const Json& json, const char* key, double absent)
{
    const Json* value = member(json, key);
    if (!value)
        return absent;
    if (!value->is_number())
        wrongType(key);
    return value->get<double>();
}

// Truncated towards zero; the range keeps huge numbers from overflowing.
int truncated(double value)
{
    return static_cast<int>(std::clamp(std::trunc(value), -1.0e9, 1.0e9));
}

} // namespace

const QStringList& overviewBlockIds()
{
    static const QStringList ids = {QStringLiteral("stats"),   QStringLiteral("trend"),  QStringLiteral("revenue"),
                                    QStringLiteral("ai_cost"), QStringLiteral("funnel"), QStringLiteral("activity"),
                                    QStringLiteral("token"),   QStringLiteral("errors")};
    return ids;
}

const QStringList& overviewFigureIds()
{
    static const QStringList ids = {QStringLiteral("conversations"), QStringLiteral("bookings"),
                                    QStringLiteral("active_today"),  QStringLiteral("events"),
                                    QStringLiteral("revenue"),       QStringLiteral("ai_cost")};
    return ids;
}

OverviewLayoutConfig OverviewLayoutConfig::normalized() const
{
    OverviewLayoutConfig n = *this;
    n.statsKpis = known(statsKpis, overviewFigureIds());
    if (n.statsKpis.isEmpty())
        n.statsKpis = {QStringLiteral("conversations")};
    if (!n.tokenShowInput && !n.tokenShowOutput)
        n.tokenShowInput = n.tokenShowOutput = true;
    if (!n.funnelShowTotal && !n.funnelShowGhost && !n.funnelShowBooked)
        n.funnelShowTotal = n.funnelShowGhost = n.funnelShowBooked = true;
    n.order = completeOrder(order);
    n.statsColumns = std::clamp(n.statsColumns, 2, 4);
    n.tokenChartHeight = std::clamp(n.tokenChartHeight, 120.0, 360.0);
    n.activityChartHeight = std::clamp(n.activityChartHeight, 120.0, 360.0);
    n.activityBarWidthFactor = std::clamp(n.activityBarWidthFactor, 0.6, 1.4);
    n.errorsMaxRows = std::clamp(n.errorsMaxRows, 3, 10);
    n.errorsMinHeight = std::clamp(n.errorsMinHeight, 48.0, 400.0);
    return n;
}

bool OverviewLayoutConfig::visibile(const QString& blockId) const
{
    const Flag flag = visibilityFlag(blockId);
    return flag && this->*flag;
}

OverviewLayoutConfig OverviewLayoutConfig::conVisibile(const QString& blockId, bool visible) const
{
    OverviewLayoutConfig copy = *this;
    if (const Flag flag = visibilityFlag(blockId))
        copy.*flag = visible;
    return copy;
}

int OverviewLayoutConfig::visibleBlockCount() const
{
    return static_cast<int>(std::count_if(overviewBlockIds().begin(), overviewBlockIds().end(),
                                          [this](const QString& id) { return visibile(id); }));
}

Json OverviewLayoutConfig::toJson() const
{
    Json order_ = Json::array();
    for (const QString& id : order)
        order_.push_back(id.toStdString());
    Json kpis = Json::array();
    for (const QString& id : statsKpis)
        kpis.push_back(id.toStdString());
    return Json{
        {"v", kVersion},
        {"order", order_},
        {"statsVisible", statsVisible},
        {"statsColumns", statsColumns},
        {"statsKpis", kpis},
        {"trendVisible", trendVisible},
        {"revenueVisible", revenueVisible},
        {"aiCostVisible", aiCostVisible},
        {"tokenVisible", tokenVisible},
        {"tokenChartHeight", tokenChartHeight},
        {"tokenShowInput", tokenShowInput},
        {"tokenShowOutput", tokenShowOutput},
        {"activityVisible", activityVisible},
        {"activityChartHeight", activityChartHeight},
        {"activityStacked", activityStacked},
        {"activityBarWidthFactor", activityBarWidthFactor},
        {"activityAsLine", activityAsLine},
        {"funnelVisible", funnelVisible},
        {"funnelShowTotal", funnelShowTotal},
        {"funnelShowGhost", funnelShowGhost},
        {"funnelShowBooked", funnelShowBooked},
        {"errorsVisible", errorsVisible},
        {"errorsMaxRows", errorsMaxRows},
        {"errorsMinHeight", errorsMinHeight},
    };
}

QString OverviewLayoutConfig::toJsonString() const
{
    return QString::fromStdString(toJson().dump());
}

OverviewLayoutConfig OverviewLayoutConfig::fromJson(const Json& json)
{
    if (!json.is_object())
        throw OverviewLayoutFormatError("overview layout: not an object");
    const int version = truncated(readNumber(json, "v", 1));
    const bool firstFormat = version < kVersion;

    OverviewLayoutConfig c;
    const Json* order = member(json, "order");
    c.order = completeOrder(!firstFormat && order && order->is_array() ? texts(*order) : overviewBlockIds());
    if (const Json* kpis = member(json, "statsKpis"); kpis && kpis->is_array()) {
        c.statsKpis = known(texts(*kpis), overviewFigureIds());
        // The first format had no revenue or AI cost figures: show them once.
        for (const QString& added : {QStringLiteral("revenue"), QStringLiteral("ai_cost")}) {
            if (firstFormat && !c.statsKpis.contains(added))
                c.statsKpis.append(added);
        }
    }
    c.statsVisible = readBool(json, "statsVisible", true);
    c.trendVisible = readBool(json, "trendVisible", true);
    c.revenueVisible = readBool(json, "revenueVisible", true);
    c.aiCostVisible = readBool(json, "aiCostVisible", true);
    c.tokenVisible = readBool(json, "tokenVisible", true);
    c.tokenShowInput = readBool(json, "tokenShowInput", true);
    c.tokenShowOutput = readBool(json, "tokenShowOutput", true);
    // A layout stored before the block could be hidden shows it.
    c.activityVisible = readBool(json, "activityVisible", true);
    c.activityAsLine = readBool(json, "activityAsLine", true);
    c.activityStacked = readBool(json, "activityStacked", false);
    c.funnelVisible = readBool(json, "funnelVisible", true);
    c.funnelShowTotal = readBool(json, "funnelShowTotal", true);
    c.funnelShowGhost = readBool(json, "funnelShowGhost", true);
    c.funnelShowBooked = readBool(json, "funnelShowBooked", true);
    c.errorsVisible = readBool(json, "errorsVisible", true);
    c.statsColumns = std::clamp(truncated(readNumber(json, "statsColumns", 4)), 2, 4);
    c.errorsMaxRows = truncated(readNumber(json, "errorsMaxRows", 5));
    c.tokenChartHeight = readNumber(json, "tokenChartHeight", 190.0);
    c.activityChartHeight = readNumber(json, "activityChartHeight", 180.0);
    c.activityBarWidthFactor = readNumber(json, "activityBarWidthFactor", 1.0);
    c.errorsMinHeight = readNumber(json, "errorsMinHeight", 80.0);
    return c.normalized();
}

std::optional<OverviewLayoutConfig> OverviewLayoutConfig::tryParse(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // A stored layout thrown away leaves the user with the defaults: say so, and why.
    const Json json = Json::parse(text->toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        qInfo().noquote() << "[panoramica] layout salvato scartato: non è un oggetto JSON";
        return std::nullopt;
    }
    try {
        return fromJson(json);
    } catch (const OverviewLayoutFormatError& errore) {
        qInfo().noquote() << "[panoramica] layout salvato scartato:" << errore.what();
        return std::nullopt;
    }
}

} // namespace vl::overview
