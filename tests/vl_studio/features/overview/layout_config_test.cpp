#include "vl_studio/features/overview/overview_layout_config.h"

#include <gtest/gtest.h>

namespace layout_config_test {

namespace {

using Json = nlohmann::ordered_json;
using vl::overview::OverviewLayoutConfig;

QStringList L(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

OverviewLayoutConfig read(const char* text)
{
    const auto config = OverviewLayoutConfig::tryParse(QString::fromUtf8(text));
    if (!config)
        ADD_FAILURE() << "not read: " << text;
    return config.value_or(OverviewLayoutConfig::defaults());
}

TEST(LayoutConfig, DefaultsAsStoredText)
{
    const QString text = OverviewLayoutConfig::defaults().toJsonString();
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        R"({"v":2,"order":["stats","trend","revenue","ai_cost","funnel","activity","token","errors"],)")))
        << text.toStdString();
    const Json json = Json::parse(text.toStdString());
    EXPECT_EQ(json.size(), 24u) << "the version and the 23 fields";
    EXPECT_EQ(json["activityVisible"], false);
    EXPECT_EQ(json["statsKpis"], Json({"conversations", "bookings", "revenue", "ai_cost"}));
    EXPECT_TRUE(text.contains(QStringLiteral(R"("tokenChartHeight":190.0)"))) << "heights keep their decimal point";
    EXPECT_TRUE(text.contains(QStringLiteral(R"("statsColumns":4,)")));
    EXPECT_EQ(OverviewLayoutConfig::fromJson(json), OverviewLayoutConfig::defaults()) << "it reads back the same";
}

TEST(LayoutConfig, ReadingKeepsValuesInTheirRanges)
{
    struct Case {
        const char* text;
        std::function<bool(const OverviewLayoutConfig&)> holds;
        const char* what;
    };
    const Case cases[] = {
        {R"({"v":2,"statsColumns":3})", [](const auto& c) { return c.statsColumns == 3; }, "3 columns stay"},
        {R"({"v":2,"statsColumns":1})", [](const auto& c) { return c.statsColumns == 2; }, "1 column becomes 2"},
        {R"({"v":2,"statsColumns":9.7})", [](const auto& c) { return c.statsColumns == 4; }, "9 columns become 4"},
        {R"({"v":2,"errorsMaxRows":20})", [](const auto& c) { return c.errorsMaxRows == 10; }, "rows up to 10"},
        {R"({"v":2,"errorsMaxRows":1})", [](const auto& c) { return c.errorsMaxRows == 3; }, "rows from 3"},
        {R"({"v":2,"errorsMinHeight":10})", [](const auto& c) { return c.errorsMinHeight == 48.0; }, "height from 48"},
        {R"({"v":2,"tokenChartHeight":500})", [](const auto& c) { return c.tokenChartHeight == 360.0; }, "up to 360"},
        {R"({"v":2,"activityChartHeight":100})", [](const auto& c) { return c.activityChartHeight == 120.0; }, "from 120"},
        {R"({"v":2,"activityBarWidthFactor":0.2})", [](const auto& c) { return c.activityBarWidthFactor == 0.6; }, "0.6"},
        {R"({"v":2,"statsKpis":["nope",3]})", [](const auto& c) { return c.statsKpis == L({"conversations"}); }, "no figure"},
        {R"({"v":2,"statsKpis":[]})", [](const auto& c) { return c.statsKpis == L({"conversations"}); }, "empty figures"},
        {R"({"v":2,"statsKpis":["events","events","bookings"]})",
         [](const auto& c) { return c.statsKpis == L({"events", "bookings"}); }, "a figure counts once"},
        {R"({"v":2,"statsKpis":"events"})",
         [](const auto& c) { return c.statsKpis == OverviewLayoutConfig::defaults().statsKpis; }, "not a list"},
        {R"({"v":2,"tokenShowInput":false,"tokenShowOutput":false})",
         [](const auto& c) { return c.tokenShowInput && c.tokenShowOutput; }, "no token series"},
        {R"({"v":2,"tokenShowInput":false})", [](const auto& c) { return !c.tokenShowInput && c.tokenShowOutput; },
         "one token series"},
        {R"({"v":2,"funnelShowTotal":false,"funnelShowGhost":false,"funnelShowBooked":false})",
         [](const auto& c) { return c.funnelShowTotal && c.funnelShowGhost && c.funnelShowBooked; }, "no funnel row"},
        {R"({"v":2})", [](const auto& c) { return c.activityVisible && !c.activityStacked; },
         "a layout without the activity flag shows it"},
        {R"({"v":2,"statsVisible":null,"activityStacked":null,"statsColumns":null})",
         [](const auto& c) { return c.statsVisible && !c.activityStacked && c.statsColumns == 4; }, "null is absent"},
        {R"({"v":2,"whatever":"x","statsVisible":false})", [](const auto& c) { return !c.statsVisible; },
         "unknown keys are ignored"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(read(c.text))) << c.what << ": " << c.text;
}

TEST(LayoutConfig, OrderReading)
{
    struct Case {
        const char* text;
        QStringList order;
    };
    const Case cases[] = {
        {R"({"v":2,"order":["errors","stats","nope"]})",
         L({"errors", "stats", "trend", "revenue", "ai_cost", "funnel", "activity", "token"})},
        {R"({"v":2,"order":["token","token","stats"]})",
         L({"token", "stats", "trend", "revenue", "ai_cost", "funnel", "activity", "errors"})},
        {R"({"v":2,"order":"errors"})", vl::overview::overviewBlockIds()},
        {R"({"v":1,"order":["errors","stats"]})", vl::overview::overviewBlockIds()},
        {R"({"order":["errors","stats"]})", vl::overview::overviewBlockIds()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.text).order, c.order) << c.text;
}

TEST(LayoutConfig, FirstFormatKeepsItsOptionsAndGainsTheNewFigures)
{
    for (const char* text : {R"({"statsKpis":["bookings"],"trendVisible":false,"statsColumns":3})",
                             R"({"v":1,"statsKpis":["bookings"],"trendVisible":false,"statsColumns":3})"}) {
        const OverviewLayoutConfig c = read(text);
        EXPECT_EQ(c.statsKpis, L({"bookings", "revenue", "ai_cost"})) << text;
        EXPECT_FALSE(c.trendVisible);
        EXPECT_EQ(c.statsColumns, 3);
        EXPECT_EQ(c.order, vl::overview::overviewBlockIds());
    }
    EXPECT_EQ(read(R"({"v":1,"statsKpis":["ai_cost","revenue"]})").statsKpis, L({"ai_cost", "revenue"}));
    EXPECT_EQ(read(R"({"v":2,"statsKpis":["bookings"]})").statsKpis, L({"bookings"})) << "only the first format";
}

TEST(LayoutConfig, WrongTypesThrowAwayTheWholeLayout)
{
    const char* const cases[] = {
        R"({"v":2,"statsVisible":"true"})", R"({"v":"2"})", R"({"v":2,"statsColumns":"3"})",
        R"({"v":2,"tokenChartHeight":[190]})", R"({"v":2,"funnelShowGhost":1})", R"({"v":2,"errorsMinHeight":{}})",
        "[1,2]", "not json", "", "42",
    };
    for (const char* text : cases)
        EXPECT_FALSE(OverviewLayoutConfig::tryParse(QString::fromUtf8(text)).has_value()) << text;
    EXPECT_FALSE(OverviewLayoutConfig::tryParse(std::nullopt).has_value());
    EXPECT_THROW(OverviewLayoutConfig::fromJson(Json{{"statsVisible", "yes"}}), vl::overview::OverviewLayoutFormatError);
}

QStringList righeDelLog;

void raccogli(QtMsgType, const QMessageLogContext&, const QString& riga)
{
    righeDelLog.append(riga);
}

TEST(LayoutConfig, AThrownAwayLayoutIsLoggedWithItsReason)
{
    struct Caso {
        std::optional<QString> testo;
        bool scartato;
    };
    const Caso casi[] = {
        {QStringLiteral(R"({"v":2,"statsVisible":"true"})"), true},
        {QStringLiteral("not json"), true},
        {QStringLiteral(R"({"v":2})"), false},
        {QString(), false},
        {std::nullopt, false},
    };
    for (const Caso& caso : casi) {
        righeDelLog.clear();
        const QtMessageHandler prima = qInstallMessageHandler(&raccogli);
        OverviewLayoutConfig::tryParse(caso.testo);
        qInstallMessageHandler(prima);
        SCOPED_TRACE(caso.testo.value_or(QStringLiteral("(none)")).toStdString());
        const QStringList scarti = righeDelLog.filter(QStringLiteral("[panoramica] layout salvato scartato"));
        EXPECT_EQ(scarti.size(), caso.scartato ? 1 : 0) << righeDelLog.join('\n').toStdString();
    }
}

TEST(LayoutConfig, EveryBlockHiddenIsAccepted)
{
    OverviewLayoutConfig hidden = OverviewLayoutConfig::defaults();
    for (const QString& id : vl::overview::overviewBlockIds())
        hidden = hidden.conVisibile(id, false);
    const OverviewLayoutConfig c = read(hidden.toJsonString().toUtf8().constData());
    EXPECT_EQ(c.visibleBlockCount(), 0);
    EXPECT_FALSE(c.canRemoveAnyBlock());
}

TEST(LayoutConfig, VisibilityByBlockId)
{
    const OverviewLayoutConfig d = OverviewLayoutConfig::defaults();
    EXPECT_EQ(d.visibleBlockCount(), 7);
    EXPECT_FALSE(d.visibile(QStringLiteral("activity")));
    EXPECT_TRUE(d.visibile(QStringLiteral("ai_cost")));
    EXPECT_FALSE(d.visibile(QStringLiteral("nope")));
    EXPECT_TRUE(d.conVisibile(QStringLiteral("activity"), true).activityVisible);
    EXPECT_FALSE(d.conVisibile(QStringLiteral("errors"), false).errorsVisible);
    EXPECT_EQ(d.conVisibile(QStringLiteral("nope"), false), d);
    const OverviewLayoutConfig changed = d.copyWith([](OverviewLayoutConfig& c) { c.statsColumns = 9; });
    EXPECT_EQ(changed.statsColumns, 9) << "copyWith does not check";
    EXPECT_EQ(changed.normalized().statsColumns, 4);
    EXPECT_EQ(d.statsColumns, 4) << "the original stays";
}

} // namespace

} // namespace layout_config_test
