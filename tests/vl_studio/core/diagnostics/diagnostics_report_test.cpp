#include "vl_studio/core/diagnostics/diagnostics_report.h"

#include "tests/support/task_wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace diagnostics_report_test {

namespace {

const QDateTime kNow(QDate(2024, 5, 1), QTime(12, 30, 45, 100), Qt::UTC);

TEST(DiagnosticsReport, EmptyRingGivesTheHeaderOnly)
{
    EXPECT_EQ(vl::buildDiagnosticsReport(QStringLiteral("1.4.0+77"), {}, kNow, QStringLiteral("windows")),
              QStringLiteral("Velarion Studio — diagnostica locale\n"
                             "app=1.4.0+77\n"
                             "piattaforma=windows\n"
                             "generato=2024-05-01T12:30:45.100Z\n"
                             "voci=0/200\n"));
}

TEST(DiagnosticsReport, PrintsEachEntryInTheGivenOrder)
{
    const QList<vl::DiagnosticEntry> entries = {
        vl::DiagnosticEntry(kNow.addSecs(-60), QStringLiteral("agenda"), QStringLiteral("std.runtime_error"),
                            QStringLiteral("boom"), QStringLiteral("VL-7K2Q-M9XD"), QStringLiteral("tr-1")),
        // A local time is printed in UTC.
        vl::DiagnosticEntry(QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::OffsetFromUTC, 7200), QStringLiteral("app"),
                            QStringLiteral("Error"), QStringLiteral("quiet"), QStringLiteral("VL-0000-ZZZZ")),
    };
    EXPECT_EQ(vl::buildDiagnosticsReport(QStringLiteral("?"), entries, kNow, QStringLiteral("linux")),
              QStringLiteral("Velarion Studio — diagnostica locale\n"
                             "app=?\n"
                             "piattaforma=linux\n"
                             "generato=2024-05-01T12:30:45.100Z\n"
                             "voci=2/200\n"
                             "\n"
                             "[VL-7K2Q-M9XD] 2024-05-01T12:29:45.100Z\n"
                             "area=agenda\n"
                             "tipo=std.runtime_error\n"
                             "messaggio=boom\n"
                             "traccia=tr-1\n"
                             "\n"
                             "[VL-0000-ZZZZ] 2024-05-01T07:00:00.000Z\n"
                             "area=app\n"
                             "tipo=Error\n"
                             "messaggio=quiet\n"));
}

TEST(DiagnosticsAppVersion, ReadsTheProgramsVersion)
{
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.1+512"));
    EXPECT_EQ(veltest::waitOrThrow(vl::diagnosticsAppVersion()), QStringLiteral("2.3.1+512"));
    const vl::VersioneConMotore withEngine = [](const QString& v) { return v + QStringLiteral(" (metal-7)"); };
    EXPECT_EQ(veltest::waitOrThrow(vl::diagnosticsAppVersion(withEngine)), QStringLiteral("2.3.1+512 (metal-7)"));
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(veltest::waitOrThrow(vl::diagnosticsAppVersion(withEngine)), QStringLiteral("?"));
    QCoreApplication::setApplicationVersion(saved);
}

} // namespace

} // namespace diagnostics_report_test
