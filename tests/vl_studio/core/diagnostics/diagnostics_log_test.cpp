#include "vl_studio/core/diagnostics/diagnostics_log.h"

#include "vl_studio/core/diagnostics/diagnostics_context.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"
#include "tests/support/task_wait.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace diagnostics_log_test {

using nlohmann::ordered_json;

namespace {

const QString kRingKey = QStringLiteral("vel_diagnostics_ring");

class DiagnosticsLogTest : public ::testing::Test {
protected:
    void SetUp() override { vl::DevicePreferences::setInstance(m_prefs.get()); }
    void TearDown() override { vl::DevicePreferences::setInstance(nullptr); }

    ordered_json storedList() const
    {
        const std::optional<QString> text = m_prefs->getString(kRingKey);
        return text ? ordered_json::parse(text->toStdString(), nullptr, false) : ordered_json();
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
};

TEST_F(DiagnosticsLogTest, RecordsSanitisedEntriesWithACode)
{
    vl::DiagnosticsLog log;
    QSignalSpy revisions(&log, &vl::DiagnosticsLog::revisionChanged);
    const vl::DiagnosticEntry entry = log.record(QStringLiteral("/Agenda/oggi"), QStringLiteral("vl::Oops"),
                                                 QStringLiteral("failed for mario@example.com"), QStringLiteral("tr-1"));
    EXPECT_EQ(entry.area(), QStringLiteral("agenda"));
    EXPECT_EQ(entry.kind(), QStringLiteral("vlOops"));
    EXPECT_EQ(entry.msg(), QStringLiteral("failed for [email]"));
    EXPECT_TRUE(entry.code().startsWith(QStringLiteral("VL-")));
    EXPECT_EQ(entry.trace(), QStringLiteral("tr-1"));
    EXPECT_EQ(entry.ts().timeSpec(), Qt::UTC);
    EXPECT_EQ(log.revision(), 1);
    EXPECT_EQ(revisions.count(), 1);
    ASSERT_EQ(log.count(), 1);
    EXPECT_EQ(log.entries().first(), entry);
    // Without an attached store nothing is written.
    EXPECT_FALSE(m_prefs->contains(kRingKey));
}

TEST_F(DiagnosticsLogTest, KeepsTheNewest200AndStoresEveryChange)
{
    vl::DiagnosticsLog log;
    veltest::waitOrThrow(log.attachStore());
    for (int i = 0; i < 201; ++i)
        log.record(QStringLiteral("app"), QStringLiteral("Error"), QStringLiteral("n%1").arg(i));
    ASSERT_EQ(log.count(), vl::DiagnosticsLog::maxEntries);
    EXPECT_EQ(log.entries().first().msg(), QStringLiteral("n1"));
    EXPECT_EQ(log.newestFirst().first().msg(), QStringLiteral("n200"));
    EXPECT_EQ(log.newestFirst().last().msg(), QStringLiteral("n1"));
    EXPECT_EQ(log.revision(), 201);

    const ordered_json stored = storedList();
    ASSERT_TRUE(stored.is_array());
    ASSERT_EQ(stored.size(), 200u);
    EXPECT_EQ(stored.front()["msg"], "n1");
    EXPECT_EQ(stored.back()["msg"], "n200");
    EXPECT_FALSE(stored.back().contains("trace"));

    log.clear();
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(log.revision(), 202);
    EXPECT_EQ(storedList(), ordered_json::array());
}

TEST_F(DiagnosticsLogTest, LoadsStoredEntriesBeforeThisRunsOnes)
{
    const ordered_json stored = {
        {{"ts", "2024-05-01T10:00:00.000Z"}, {"area", "agenda"}, {"kind", "Error"}, {"msg", "old"}, {"code", "VL-AAAA-0001"}},
        {{"ts", "not a time"}, {"code", "VL-AAAA-0002"}},
        {{"ts", "2024-05-01T11:00:00.000+02:00"}, {"msg", 5}, {"code", "VL-AAAA-0003"}, {"trace", "t-9"}},
        {{"ts", "2024-05-01T12:00:00.000Z"}, {"code", ""}},
        "not an object",
    };
    m_prefs->setString(kRingKey, QString::fromStdString(stored.dump()));

    vl::DiagnosticsLog log;
    log.record(QStringLiteral("cassa"), QStringLiteral("Error"), QStringLiteral("early"));
    veltest::waitOrThrow(log.attachStore());

    ASSERT_EQ(log.count(), 3);
    EXPECT_EQ(log.entries().at(0).msg(), QStringLiteral("old"));
    EXPECT_EQ(log.entries().at(0).ts(), QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(log.entries().at(1).code(), QStringLiteral("VL-AAAA-0003"));
    EXPECT_EQ(log.entries().at(1).ts(), QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(log.entries().at(1).msg(), QString());
    EXPECT_EQ(log.entries().at(1).trace(), QStringLiteral("t-9"));
    EXPECT_EQ(log.entries().at(2).msg(), QStringLiteral("early"));
    EXPECT_EQ(log.revision(), 2);
}

TEST_F(DiagnosticsLogTest, BadStoredTextLeavesTheRingAsItWas)
{
    const QString bad[] = {
        QStringLiteral("{not json"),
        QStringLiteral(R"({"ts": "2024-05-01T10:00:00Z"})"),
        QStringLiteral(R"([{"ts": "2024-05-01T10:00:00Z", "msg": "no code"}])"),
        QString(),
    };
    for (const QString& text : bad) {
        SCOPED_TRACE(text.toStdString());
        m_prefs->setString(kRingKey, text);
        vl::DiagnosticsLog log;
        log.record(QStringLiteral("app"), QStringLiteral("Error"), QStringLiteral("kept"));
        veltest::waitOrThrow(log.attachStore());
        ASSERT_EQ(log.count(), 1);
        EXPECT_EQ(log.entries().first().msg(), QStringLiteral("kept"));
        EXPECT_EQ(log.revision(), 1);
    }
}

TEST(DiagnosticsRing, SurvivesARestart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    QList<vl::DiagnosticEntry> before;
    {
        auto prefs = velplat::Preferences::open(path);
        vl::DevicePreferences::setInstance(prefs.get());
        vl::DiagnosticsLog log;
        veltest::waitOrThrow(log.attachStore());
        for (int i = 0; i < 205; ++i)
            log.record(QStringLiteral("/clienti"), QStringLiteral("Error"), QStringLiteral("voce %1").arg(i), QStringLiteral("t%1").arg(i));
        before = log.entries();
        vl::DevicePreferences::setInstance(nullptr);
    } // the store's destructor finishes its save

    auto reopened = velplat::Preferences::open(path);
    vl::DevicePreferences::setInstance(reopened.get());
    vl::DiagnosticsLog log;
    veltest::waitOrThrow(log.attachStore());
    vl::DevicePreferences::setInstance(nullptr);

    ASSERT_EQ(log.count(), 200);
    EXPECT_EQ(log.entries().first().msg(), QStringLiteral("voce 5"));
    EXPECT_EQ(log.entries().last().msg(), QStringLiteral("voce 204"));
    EXPECT_EQ(log.entries(), before);
}

TEST(DiagnosticEntry, RoundTripsThroughItsStoredForm)
{
    const vl::DiagnosticEntry with(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678), Qt::UTC), QStringLiteral("a"),
                                   QStringLiteral("K"), QStringLiteral("m"), QStringLiteral("VL-1234-5678"), QStringLiteral("tr"));
    const ordered_json json = with.toJson();
    EXPECT_EQ(json, (ordered_json{{"ts", "2024-01-02T03:04:05.678Z"}, {"area", "a"}, {"kind", "K"}, {"msg", "m"},
                                  {"code", "VL-1234-5678"}, {"trace", "tr"}}));
    EXPECT_EQ(vl::DiagnosticEntry::fromJson(json), with);

    const vl::DiagnosticEntry without(with.ts(), QStringLiteral("a"), QStringLiteral("K"), QStringLiteral("m"),
                                      QStringLiteral("VL-1234-5678"));
    EXPECT_FALSE(without.toJson().contains("trace"));
    ordered_json emptyTrace = without.toJson();
    emptyTrace["trace"] = "";
    EXPECT_EQ(vl::DiagnosticEntry::fromJson(emptyTrace), without);
}

TEST(DiagnosticsServerTrace, KeepsValidIdsFor120Seconds)
{
    vl::DiagnosticsServerTrace::reset();
    const QDateTime seen(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    vl::DiagnosticsServerTrace::remember(QStringLiteral(" abc_DEF-123 "), seen);
    EXPECT_EQ(vl::DiagnosticsServerTrace::current(seen.addSecs(120)), QStringLiteral("abc_DEF-123"));
    EXPECT_FALSE(vl::DiagnosticsServerTrace::current(seen.addSecs(121)));

    const std::optional<QString> ignored[] = {std::nullopt, QString(), QStringLiteral("has space"),
                                              QString(65, QLatin1Char('a')), QStringLiteral("semi;colon")};
    for (const auto& id : ignored) {
        vl::DiagnosticsServerTrace::remember(id, seen.addSecs(10));
        EXPECT_EQ(vl::DiagnosticsServerTrace::current(seen.addSecs(125)), std::nullopt);
        EXPECT_EQ(vl::DiagnosticsServerTrace::current(seen.addSecs(60)), QStringLiteral("abc_DEF-123"));
    }
    vl::DiagnosticsServerTrace::remember(QString(64, QLatin1Char('b')), seen.addSecs(10));
    EXPECT_EQ(vl::DiagnosticsServerTrace::current(seen.addSecs(125)), QString(64, QLatin1Char('b')));
    vl::DiagnosticsServerTrace::reset();
}

TEST(DiagnosticsArea, FollowsTheRememberedLocation)
{
    vl::DiagnosticsArea::remember(QStringLiteral("/Magazzino/ordini"));
    EXPECT_EQ(vl::DiagnosticsArea::current(), QStringLiteral("magazzino"));
    vl::DiagnosticsArea::remember(QStringLiteral("/"));
    EXPECT_EQ(vl::DiagnosticsArea::current(), QStringLiteral("home"));
    vl::DiagnosticsArea::remember(QString());
    EXPECT_EQ(vl::DiagnosticsArea::current(), QStringLiteral("app"));
}

} // namespace

} // namespace diagnostics_log_test
