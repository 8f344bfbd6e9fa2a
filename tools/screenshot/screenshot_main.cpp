// Starts the application offscreen, waits for its first frame and writes a PNG of the view.
//
//   vel_screenshot --out shot.png [--location /path] [--size 1280x720] [--data <bundle>/data]
//                  [--settle-ms 300]

#include "platform/quadro/engine_project.h"
#include "platform/quadro/quadro_engine.h"
#include "platform/quadro/quadro_view.h"
#include "platform/quadro/quadro_view_controller.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a PNG of the application's window"));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("PNG file to write"), QStringLiteral("file"));
    const QCommandLineOption locationOption(QStringLiteral("location"), QStringLiteral("Location to open"),
                                            QStringLiteral("location"), QStringLiteral("/"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size"), QStringLiteral("WxH"),
                                        QStringLiteral("1280x720"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("The bundle's data folder"),
                                        QStringLiteral("folder"), QStringLiteral(VEL_DEFAULT_DATA_DIR));
    const QCommandLineOption settleOption(QStringLiteral("settle-ms"),
                                          QStringLiteral("Time given to the application after its first frame"),
                                          QStringLiteral("ms"), QStringLiteral("300"));
    parser.addOptions({outOption, locationOption, sizeOption, dataOption, settleOption});
    parser.process(app);

    if (!parser.isSet(outOption)) {
        std::fprintf(stderr, "[screenshot] --out is required\n");
        return 2;
    }
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "[screenshot] bad --size\n");
        return 2;
    }

    const QDir data(parser.value(dataOption));
    quadro::EngineProject project;
    project.assetsPath = data.filePath(QStringLiteral("assets"));
    project.icuDataPath = data.filePath(QStringLiteral("icudtl.dat"));
    project.aotLibraryPath = data.filePath(QStringLiteral("app.so"));

    quadro::QuadroViewController controller(width, height, project);
    if (!controller.engine() || !controller.view()) {
        std::fprintf(stderr, "[screenshot] the engine could not start: %s\n",
                     qPrintable(controller.errorString()));
        return 1;
    }
    quadro::QuadroView* view = controller.view();
    view->show();

    const QString out = parser.value(outOption);
    const int settle = parser.value(settleOption).toInt();
    int exitCode = 1;
    const QString location = parser.value(locationOption);
    auto grab = [&] {
        QTimer::singleShot(settle, &app, [&] {
            exitCode = view->grab().save(out, "PNG") ? 0 : 1;
            if (exitCode != 0)
                std::fprintf(stderr, "[screenshot] could not write %s\n", qPrintable(out));
            app.quit();
        });
    };
    // The application's root says when its interface is ready and goes to a location on
    // request; both through Qt's meta-object system, as the library exports no symbols.
    auto* poll = new QTimer(&app);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, &app, [&, poll] {
        QObject* root = view->findChild<QObject*>(QStringLiteral("vl_studio_app"));
        if (!root || !root->property("pronto").toBool())
            return;
        poll->stop();
        bool went = false;
        QMetaObject::invokeMethod(root, "vai", Q_RETURN_ARG(bool, went), Q_ARG(QString, location));
        if (!went)
            std::fprintf(stderr, "[screenshot] could not go to %s\n", qPrintable(location));
        controller.engine()->addNextFrameCallback(grab);
        controller.forceRedraw();
    });
    controller.engine()->addNextFrameCallback([poll] { poll->start(); });
    controller.forceRedraw();
    QTimer::singleShot(30000, &app, [&] {
        std::fprintf(stderr, "[screenshot] no frame within 30 s\n");
        app.exit(1);
    });
    app.exec();
    return exitCode;
}
