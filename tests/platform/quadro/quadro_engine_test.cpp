#include "platform/quadro/method_channel.h"
#include "platform/quadro/quadro_engine.h"
#include "platform/quadro/quadro_view.h"
#include "platform/quadro/quadro_view_controller.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>

namespace quadro_engine_test {

using namespace quadro;

namespace {

const QString kTestApp = QStringLiteral(QUADRO_TEST_APP_PATH);

EngineProject testProject(const QString& library = kTestApp, const QString& entry = {})
{
    EngineProject project = EngineProject::fromDataFolder(QStringLiteral("data"));
    project.aotLibraryPath = library;
    project.entrypoint = entry;
    return project;
}

QLabel* appLabel(QuadroViewController& controller)
{
    return controller.view()->rootWidget()->findChild<QLabel*>(QStringLiteral("quadro_test_label"));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Frames are scheduled, painted and reported through posted events on this thread: delivering
// them all lets the frames already on their way end, so a count that should stay put would have
// changed by now.
void settle()
{
    veltest::processPostedEvents();
}

} // namespace

TEST(QuadroEngine, RunCallsTheEntryWithTheExactArguments)
{
    EngineProject project = testProject();
    project.entrypointArguments = {"--route=/home", "", "\xc3\xbc", "two words"};
    QuadroViewController controller(800, 600, project);
    ASSERT_NE(controller.engine(), nullptr) << controller.errorString().toStdString();
    ASSERT_NE(controller.view(), nullptr);

    QWidget* root = controller.view()->rootWidget();
    EXPECT_EQ(root->property("quadroTestArguments").toStringList(),
              QStringList({QStringLiteral("--route=/home"), QString(), QString::fromUtf8("ü"), QStringLiteral("two words")}));
    EXPECT_EQ(root->property("quadroTestAssets").toString(), QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets"));
    EXPECT_NE(appLabel(controller), nullptr);

    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    EXPECT_EQ(controller.view()->size(), QSize(qRound(800 / ratio), qRound(600 / ratio)));
    EXPECT_EQ(root->size(), controller.view()->size());

    // A hidden view resized: the root follows by the next frame.
    controller.view()->resize(300, 200);
    int frames = 0;
    QObject::connect(controller.engine(), &QuadroEngine::frameRendered, [&] { ++frames; });
    controller.forceRedraw();
    ASSERT_TRUE(veltest::waitUntil([&] { return frames > 0; }));
    EXPECT_EQ(root->size(), QSize(300, 200));
}

TEST(QuadroEngine, FailuresToStartAreClear)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("absent/app.so"));
    const QString notLibrary = dir.filePath(QStringLiteral("app.so"));
    QFile text(notLibrary);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a shared library\n");
    text.close();

    const struct {
        const char* name;
        EngineProject project;
        QString pathInMessage;
        QString reason;
    } cases[] = {
        {"missing file", testProject(missing), missing, QStringLiteral("not found")},
        {"not a library", testProject(notLibrary), notLibrary, QStringLiteral("could not be loaded")},
        {"no such entry", testProject(kTestApp, QStringLiteral("no_such_entry")), kTestApp, QStringLiteral("has no entry \"no_such_entry\"")},
        {"entry throws", testProject(kTestApp, QStringLiteral("quadro_app_throwing")), kTestApp, QStringLiteral("fixture refuses to start")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuadroViewController controller(400, 300, c.project);
        EXPECT_EQ(controller.engine(), nullptr);
        EXPECT_EQ(controller.view(), nullptr);
        EXPECT_TRUE(controller.errorString().contains(c.pathInMessage)) << controller.errorString().toStdString();
        EXPECT_TRUE(controller.errorString().contains(c.reason)) << controller.errorString().toStdString();
        controller.forceRedraw(); // harmless without an engine
    }
}

TEST(QuadroEngine, NextFrameCallbacksRunOnceAfterAFrameWhileTheWindowIsHidden)
{
    QuadroViewController controller(400, 300, testProject());
    ASSERT_NE(controller.engine(), nullptr);
    ASSERT_FALSE(controller.view()->isVisible());
    PaintCounter labelPaints(appLabel(controller));

    std::vector<int> paintsSeen;
    int first = 0;
    int second = 0;
    controller.engine()->addNextFrameCallback([&] {
        ++first;
        paintsSeen.push_back(labelPaints.paints);
    });
    controller.engine()->addNextFrameCallback([&] { ++second; });
    EXPECT_EQ(first, 0); // never synchronously
    ASSERT_TRUE(veltest::waitUntil([&] { return first > 0 && second > 0; }));
    EXPECT_GT(paintsSeen.at(0), 0); // the application's widgets were painted before

    controller.forceRedraw();
    // Callbacks run in the order they were added: one added now runs after the two above would
    // run again on the redraw's frame.
    bool redrawn = false;
    controller.engine()->addNextFrameCallback([&] { redrawn = true; });
    ASSERT_TRUE(veltest::waitUntil([&] { return redrawn; }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(QuadroEngine, ForceRedrawProducesAFrameHiddenOrShown)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        QuadroViewController controller(400, 300, testProject());
        ASSERT_NE(controller.engine(), nullptr);
        if (shown)
            controller.view()->show();
        int frames = 0;
        QObject::connect(controller.engine(), &QuadroEngine::frameRendered, [&] { ++frames; });
        ASSERT_TRUE(veltest::waitUntil([&] { return frames > 0; })); // the first frame
        settle();
        const int before = frames;
        controller.forceRedraw();
        ASSERT_TRUE(veltest::waitUntil([&] { return frames > before; }));
    }
}

TEST(QuadroEngine, FramesAreSeenWhenAnOpaquePageCoversTheShownView)
{
    // Qt skips painting a widget fully covered by an opaque child: the frame must still count,
    // with the view as its own window and inside a host window.
    for (const bool embedded : {false, true}) {
        SCOPED_TRACE(embedded ? "embedded" : "own window");
        QWidget host; // outlives the controller, which deletes its view first
        QuadroViewController controller(400, 300, testProject());
        ASSERT_NE(controller.engine(), nullptr);
        controller.view()->rootWidget()->setAutoFillBackground(true);
        if (embedded) {
            controller.view()->setParent(&host);
            host.resize(400, 300);
            host.show();
        } else {
            controller.view()->show();
        }
        int frames = 0;
        QObject::connect(controller.engine(), &QuadroEngine::frameRendered, [&] { ++frames; });
        ASSERT_TRUE(veltest::waitUntil([&] { return frames > 0; }));
        settle();
        bool called = false;
        const int before = frames;
        controller.engine()->addNextFrameCallback([&] { called = true; });
        controller.forceRedraw();
        ASSERT_TRUE(veltest::waitUntil([&] { return called; }));
        EXPECT_GT(frames, before);
    }
}

TEST(QuadroEngine, ShutdownRunsTheHookThenDropsTheApplicationBeforeThePlugins)
{
    qApp->setProperty("quadroTestHookRuns", 0);
    qApp->setProperty("quadroTestHookSawLabel", QVariant());

    struct RecordingPlugin : Plugin {
        QPointer<QLabel> label;
        bool* labelGoneFirst;
        ~RecordingPlugin() override { *labelGoneFirst = label.isNull(); }
    };
    bool labelGoneFirst = false;

    auto controller = std::make_unique<QuadroViewController>(400, 300, testProject());
    ASSERT_NE(controller->engine(), nullptr);
    QPointer<QLabel> label = appLabel(*controller);
    ASSERT_TRUE(label);
    auto plugin = std::make_unique<RecordingPlugin>();
    plugin->label = label;
    plugin->labelGoneFirst = &labelGoneFirst;
    controller->engine()->registrarForPlugin(QStringLiteral("recorder"))->addPlugin(std::move(plugin));

    QPointer<QuadroView> view = controller->view();
    controller->engine()->shutdown();
    EXPECT_EQ(qApp->property("quadroTestHookRuns").toInt(), 1);
    EXPECT_TRUE(qApp->property("quadroTestHookSawLabel").toBool());
    EXPECT_TRUE(label.isNull());
    EXPECT_TRUE(labelGoneFirst);
    EXPECT_TRUE(view->rootWidget()->children().isEmpty());

    controller->engine()->shutdown();
    controller.reset();
    EXPECT_EQ(qApp->property("quadroTestHookRuns").toInt(), 1);
    EXPECT_TRUE(view.isNull());
}

TEST(QuadroEngine, PluginRegistrarsServeTheApplicationsChannels)
{
    QuadroViewController controller(400, 300, testProject());
    QuadroEngine* engine = controller.engine();
    ASSERT_NE(engine, nullptr);
    PluginRegistrar* registrar = engine->registrarForPlugin(QStringLiteral("greeter"));
    EXPECT_EQ(engine->registrarForPlugin(QStringLiteral("greeter")), registrar);
    EXPECT_NE(engine->registrarForPlugin(QStringLiteral("other")), registrar);
    EXPECT_EQ(registrar->view(), controller.view());
    EXPECT_EQ(registrar->messenger(), engine->platformMessenger());
    EXPECT_EQ(registrar->textureRegistrar(), engine->textureRegistrar());

    MethodChannel(registrar->messenger(), QStringLiteral("test/greeter"))
        .setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
            result->success(QStringLiteral("hello ") + std::get<QString>(call.arguments));
        });
    EncodableValue answer;
    MethodChannel(engine->messenger(), QStringLiteral("test/greeter"))
        .invokeMethod(QStringLiteral("greet"), "Ada", [&](const EncodableValue& v) { answer = v; });
    ASSERT_TRUE(veltest::waitUntil([&] { return !answer.isNull(); }));
    EXPECT_TRUE(answer == EncodableValue("hello Ada"));
}

TEST(EngineProject, DataFolderLayoutResolvesAgainstTheProgramFolder)
{
    const EngineProject project = EngineProject::fromDataFolder(QStringLiteral("data"));
    EXPECT_EQ(project.assetsPath, QStringLiteral("data/assets"));
    EXPECT_EQ(project.icuDataPath, QStringLiteral("data/icudtl.dat"));
    EXPECT_EQ(project.aotLibraryPath, QStringLiteral("data/app.so"));
    EXPECT_TRUE(project.entrypoint.isEmpty());
    EXPECT_EQ(EngineProject::resolve(project.aotLibraryPath), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app.so")));
    EXPECT_EQ(EngineProject::resolve(QStringLiteral("/opt/app/data/app.so")), QStringLiteral("/opt/app/data/app.so"));
}

} // namespace quadro_engine_test
