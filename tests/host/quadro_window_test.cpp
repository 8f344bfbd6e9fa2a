#include "host/plugin_registrant.h"
#include "host/quadro_window.h"

#include "platform/quadro/method_channel.h"
#include "platform/quadro/quadro_engine.h"
#include "platform/quadro/quadro_view.h"
#include "platform/quadro/quadro_view_controller.h"

#include "tests/support/test_support.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

namespace quadro_window_test {

namespace {

// The application opens its preferences in the user's data folder: keep them in a temporary one.
const veltest::IsolatedHome g_home;

quadro::EngineProject appProject()
{
    quadro::EngineProject project;
    project.assetsPath = QStringLiteral(VEL_TEST_ASSETS);
    project.aotLibraryPath = QStringLiteral(VEL_TEST_APP_LIBRARY);
    project.entrypointArguments = {"a", "b c"};
    return project;
}

TEST(QuadroWindow, StaysHiddenUntilTheFirstFrameThenShowsTheApplication)
{
    velhost::QuadroWindow window(appProject());
    ASSERT_TRUE(window.create(QStringLiteral("Velarion Studio"), QPoint(10, 10), QSize(1280, 720)))
        << window.errorString().toStdString();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velarion Studio"));
    ASSERT_TRUE(veltest::waitUntil([&] { return window.isVisible(); }));
    // The application's root comes once its start-up steps have run.
    EXPECT_TRUE(veltest::waitUntil([&] { return window.findChild<QWidget*>(QStringLiteral("vl_studio_app")) != nullptr; }));
}

TEST(QuadroWindow, ViewFillsTheClientAreaAfterAResize)
{
    velhost::QuadroWindow window(appProject());
    ASSERT_TRUE(window.create(QStringLiteral("Velarion Studio"), QPoint(10, 10), QSize(1280, 720)));
    ASSERT_TRUE(veltest::waitUntil([&] { return window.isVisible(); }));
    window.resize(900, 500);
    QCoreApplication::processEvents();
    ASSERT_NE(window.content(), nullptr);
    EXPECT_EQ(window.content()->geometry(), window.clientArea());
    EXPECT_EQ(window.content()->size(), QSize(900, 500));
}

TEST(QuadroWindow, ClosingReleasesTheEngineAndEndsTheLoop)
{
    velhost::QuadroWindow window(appProject());
    ASSERT_TRUE(window.create(QStringLiteral("Velarion Studio"), QPoint(10, 10), QSize(1280, 720)));
    window.setQuitWhenClosed(true);
    ASSERT_TRUE(veltest::waitUntil([&] { return window.findChild<QWidget*>(QStringLiteral("vl_studio_app")) != nullptr; }));
    QPointer<QWidget> page = window.findChild<QWidget*>(QStringLiteral("vl_studio_app"));
    ASSERT_TRUE(page);

    QTimer::singleShot(50, &window, [&] { window.close(); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(7); }); // fails the test instead of hanging
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(window.controller(), nullptr);
    EXPECT_TRUE(page.isNull());
}

TEST(QuadroWindow, MissingApplicationLibraryFailsCreation)
{
    QTemporaryDir dir;
    quadro::EngineProject project = appProject();
    project.aotLibraryPath = dir.filePath(QStringLiteral("app.so"));
    velhost::QuadroWindow window(project);
    EXPECT_FALSE(window.create(QStringLiteral("Velarion Studio"), QPoint(10, 10), QSize(1280, 720)));
    EXPECT_EQ(window.controller(), nullptr);
    EXPECT_TRUE(window.errorString().contains(QStringLiteral("app.so"))) << window.errorString().toStdString();
    EXPECT_FALSE(window.isVisible());
}

TEST(QuadroWindow, ProgramWithoutItsDataFolderExitsWithOne)
{
    // The program looks for data/app.so beside itself: a copy alone in a folder has none.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("vl_studio"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEL_TEST_HOST_PROGRAM), program));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
}

TEST(PluginRegistrant, RegistersTheTenPluginsOnceEachInOrder)
{
    quadro::QuadroViewController controller(640, 480, appProject());
    ASSERT_NE(controller.engine(), nullptr) << controller.errorString().toStdString();

    QStringList asked;
    velhost::registerNativePlugins([&](const QString& name) {
        asked << name;
        return controller.engine()->registrarForPlugin(name);
    });
    const QStringList expected = {
        QStringLiteral("AppLinksPlugin"),  QStringLiteral("FileSelectorPlugin"),      QStringLiteral("FirebaseCorePlugin"),
        QStringLiteral("SecureStoragePlugin"), QStringLiteral("WebRtcPlugin"),        QStringLiteral("LocalAuthPlugin"),
        QStringLiteral("PermissionHandlerPlugin"), QStringLiteral("AudioRecorderPlugin"), QStringLiteral("SharePlugin"),
        QStringLiteral("UrlLauncherPlugin"),
    };
    EXPECT_EQ(asked, expected);
}

TEST(PluginRegistrant, RegisteredPluginsAnswerTheApplication)
{
    velhost::QuadroWindow window(appProject());
    ASSERT_TRUE(window.create(QStringLiteral("Velarion Studio"), QPoint(10, 10), QSize(640, 480)));
    quadro::MethodChannel permissions(window.controller()->engine()->messenger(), QStringLiteral("vl_studio/permissions"));
    const quadro::EncodableValue status = QCoro::waitFor(permissions.invoke(
        QStringLiteral("checkPermissionStatus"),
        quadro::EncodableValue(quadro::EncodableMap{{quadro::EncodableValue("permission"), quadro::EncodableValue("microphone")}})));
    ASSERT_NE(status.getIf<QString>(), nullptr);
    EXPECT_EQ(*status.getIf<QString>(), QStringLiteral("granted"));
}

} // namespace

} // namespace quadro_window_test
