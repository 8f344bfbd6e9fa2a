#include "vl_studio/core/diagnostics/diagnostics_capture.h"

#include "platform/http/http_failure.h"
#include "vl_studio/core/diagnostics/diagnostics_context.h"
#include "vl_studio/core/diagnostics/diagnostics_log.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/async/delay.h"
#include "platform/async/zone_handler.h"
#include "platform/prefs/preferences.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace diagnostics_capture_test {

namespace {

const QRegularExpression kCodeForm(QStringLiteral("^VL-[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}$"));

QCoro::Task<> failLater(std::string message)
{
    co_await velplat::delay(std::chrono::milliseconds(1));
    throw std::runtime_error(message);
}

QCoro::Task<int> failWithHttp()
{
    co_await velplat::delay(std::chrono::milliseconds(0));
    throw vl::HttpFailure(vl::HttpFailureKind::ConnectionError, {QStringLiteral("GET"), QStringLiteral("https://h.test/a"), {}, {}});
    co_return 0;
}

class DiagnosticsCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        vl::installDiagnosticsCapture();
        vl::DiagnosticsLog::instance().clear();
        vl::DiagnosticsServerTrace::reset();
        vl::setUncaughtErrorTelemetry({});
    }
    void TearDown() override
    {
        vl::setUncaughtErrorTelemetry({});
        vl::DiagnosticsArea::remember(QString());
        vl::DevicePreferences::setInstance(nullptr);
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
};

TEST_F(DiagnosticsCaptureTest, AnExceptionEscapingAStartedTaskLandsInTheRing)
{
    vl::DiagnosticsLog& ring = vl::DiagnosticsLog::instance();
    vl::DiagnosticsArea::remember(QStringLiteral("/Cassa/ricevute"));
    vl::DiagnosticsServerTrace::remember(QStringLiteral("trace-42"));

    velplat::start(failLater("receipt for mario@example.com failed, password=hunter2"));
    ASSERT_TRUE(veltest::waitUntil([&] { return ring.count() == 1; }));
    velplat::start(failWithHttp());
    ASSERT_TRUE(veltest::waitUntil([&] { return ring.count() == 2; }));

    const vl::DiagnosticEntry first = ring.entries().at(0);
    EXPECT_EQ(first.kind(), QStringLiteral("std.runtime_error"));
    EXPECT_EQ(first.msg(), QStringLiteral("receipt for [email] failed, password=[token]"));
    EXPECT_EQ(first.area(), QStringLiteral("cassa"));
    EXPECT_EQ(first.trace(), QStringLiteral("trace-42"));
    EXPECT_TRUE(kCodeForm.match(first.code()).hasMatch()) << first.code().toStdString();

    const vl::DiagnosticEntry second = ring.entries().at(1);
    EXPECT_EQ(second.kind(), QStringLiteral("vl.HttpFailure"));
    EXPECT_TRUE(kCodeForm.match(second.code()).hasMatch());
    EXPECT_NE(second.code(), first.code());
}

TEST_F(DiagnosticsCaptureTest, AnExceptionInAGuardedEventHandlerLandsInTheRing)
{
    class Failing : public QWidget {
    protected:
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User)
                return QWidget::event(e);
            vl::guardEvent(this, [] { throw std::logic_error("layout broke at 3456789"); });
            return true;
        }
    };
    Failing widget;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&widget, &event);

    vl::DiagnosticsLog& ring = vl::DiagnosticsLog::instance();
    ASSERT_EQ(ring.count(), 1);
    EXPECT_EQ(ring.entries().first().kind(), QStringLiteral("std.logic_error"));
    EXPECT_EQ(ring.entries().first().msg(), QStringLiteral("layout broke at [numero] @ QWidget"));

    // The program goes on: the widget still handles events.
    EXPECT_TRUE(vl::guardEvent(&widget, [&] { widget.setObjectName(QStringLiteral("still_alive")); }));
    EXPECT_EQ(widget.objectName(), QStringLiteral("still_alive"));
}

TEST_F(DiagnosticsCaptureTest, AFailingTelemetryStepAddsNoSecondEntry)
{
    vl::DiagnosticsLog log;
    int reports = 0;
    vl::setUncaughtErrorTelemetry([&](const vl::DiagnosticEntry&) {
        ++reports;
        // An error raised while recording is dropped, not recorded again.
        vl::recordZoneError(std::make_exception_ptr(std::runtime_error("inner")), {}, log);
        throw std::runtime_error("telemetry down");
    });
    vl::recordZoneError(std::make_exception_ptr(std::runtime_error("outer")), {}, log);
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(log.count(), 1);
    EXPECT_EQ(log.entries().first().msg(), QStringLiteral("outer"));

    // The in-progress mark was cleared: the next error is recorded.
    vl::setUncaughtErrorTelemetry({});
    vl::recordZoneError(std::make_exception_ptr(42), {}, log);
    ASSERT_EQ(log.count(), 2);
    EXPECT_EQ(log.entries().last().kind(), QStringLiteral("int"));
}

TEST_F(DiagnosticsCaptureTest, FrameworkErrorsNameTheViewAndOwnFrames)
{
    const QString stack = QStringLiteral(
        "#0 vl::SideNav::paint() at /src/vl_studio/shared/side_nav_panel.cpp:120\n"
        "#1 vl::SideNav::paint() at /src/vl_studio/shared/side_nav_panel.cpp:120\n"
        "#2 QWidget::event(QEvent*) at /usr/include/qt6/QtWidgets/qwidget.h:700\n"
        "#3 velplat::Router::go() at /src/platform/routing/router.cpp:88\n"
        "#4 veldc::Layer::draw() at /src/vel_design_core/layers/layer_stack.cpp:9\n"
        "#5 velui::ToolBar::build() at /src/vel_canvas_ui/toolbar/tool_bar.cpp:31\n"
        "#6 vl::App::run() at /src/vl_studio/app/app_entry.cpp:40\n");
    vl::recordQuadroError({std::make_exception_ptr(std::out_of_range("index 7")), QStringLiteral("while building Side_Nav_Panel(dirty)"), stack});
    const vl::DiagnosticEntry entry = vl::DiagnosticsLog::instance().entries().last();
    EXPECT_EQ(entry.kind(), QStringLiteral("std.out_of_range"));
    EXPECT_EQ(entry.msg(),
              QStringLiteral("index 7 @ Side.Nav.Panel < side.nav.panel.cpp:120 < layer.stack.cpp:9 < tool.bar.cpp:31"));
}

TEST(WithErrorPlace, BuildsThePlaceFromViewAndStack)
{
    struct Case {
        const char* name;
        QString context;
        QString stack;
        QString expected;
    };
    const Case cases[] = {
        {"nothing of ours", QString(), QStringLiteral("#0 f() at /usr/lib/x.cpp:1\n#1 g() at /src/platform/a/b.cpp:2"),
         QStringLiteral("m")},
        {"empty", QString(), QString(), QStringLiteral("m")},
        {"view only", QStringLiteral("building Page_Header"), QString(), QStringLiteral("m @ Page.Header")},
        {"context without building", QStringLiteral("painting Page"), QString(), QStringLiteral("m")},
        {"same frame twice", QString(),
         QStringLiteral("/a/vl_studio/x/a_b.cpp:3\n/a/vl_studio/x/a_b.cpp:3\n/a/vl_studio/x/a_b.cpp:4"),
         QStringLiteral("m @ a.b.cpp:3 < a.b.cpp:4")},
        {"three at most", QString(),
         QStringLiteral("/vl_studio/a.cpp:1\n/vl_studio/b.cpp:2\n/vel_impronta/c.cpp:3\n/vl_studio/d.cpp:4"),
         QStringLiteral("m @ a.cpp:1 < b.cpp:2 < c.cpp:3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vl::withErrorPlace(QStringLiteral("m"), c.context, c.stack), c.expected);
    }
}

TEST_F(DiagnosticsCaptureTest, NoSecretReachesTheRingOrItsStore)
{
    vl::DiagnosticsLog log;
    veltest::waitOrThrow(log.attachStore());
    const char* secrets[] = {
        "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV",
        "s3cr3tValue!",
        "dXNlcjpwYXNzd29yZDEyMw",
        "0a1b2c3d4e5f60718293a4b5c6d7e8f9",
        "giulia.bianchi@example.org",
        "+39 347 555 0199",
        "9988776655",
        "Zq8xY2wV7uT6sR5qP4oN",
        "hunter2hunter2",
        "sk_live_51HxQ",
    };
    const QString messages[] = {
        QStringLiteral("X-Dash-Token: eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV"),
        QStringLiteral("login refused secret = \"s3cr3tValue!\""),
        QStringLiteral("Authorization: Basic dXNlcjpwYXNzd29yZDEyMw"),
        QStringLiteral("device key 0a1b2c3d4e5f60718293a4b5c6d7e8f9 rejected"),
        QStringLiteral("no account for giulia.bianchi@example.org"),
        QStringLiteral("sms to +39 347 555 0199 failed"),
        QStringLiteral("fiscal code 9988776655 unknown"),
        QStringLiteral("GET https://api.example.com/reset/Zq8xY2wV7uT6sR5qP4oN?token=abc failed"),
        QStringLiteral(R"(body {"password": "hunter2hunter2"})"),
        QStringLiteral("apiKey='sk_live_51HxQ' invalid"),
    };
    for (const QString& message : messages) {
        log.record(QStringLiteral("app"), QStringLiteral("Error"), message);
        vl::recordZoneError(std::make_exception_ptr(std::runtime_error(message.toStdString())), {}, log);
    }
    const QString stored = m_prefs->getString(QStringLiteral("vel_diagnostics_ring")).value_or(QString());
    ASSERT_EQ(log.count(), 20);
    ASSERT_FALSE(stored.isEmpty());
    for (const char* secret : secrets) {
        const QString s = QString::fromUtf8(secret);
        EXPECT_FALSE(stored.contains(s)) << secret;
        for (const vl::DiagnosticEntry& entry : log.entries())
            EXPECT_FALSE(entry.msg().contains(s)) << secret << " in " << entry.msg().toStdString();
    }
}

} // namespace

} // namespace diagnostics_capture_test
