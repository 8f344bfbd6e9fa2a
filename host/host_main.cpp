#include "host/host_main.h"

#include "host/command_line.h"
#include "host/quadro_window.h"

#include "plugins/app_links/app_links_plugin.h"

#include "platform/quadro/engine_project.h"
#include "platform/ui/startup_mark.h"

#include <QApplication>

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <objbase.h>
#include <windows.h>
#endif

namespace velhost {

namespace {

constexpr QPoint kWindowOrigin(10, 10);
constexpr QSize kWindowSize(1280, 720);

#ifdef _WIN32
void attachOrOpenConsole()
{
    if (!::AllocConsole())
        return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout))
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr))
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}
#endif

void prepareConsole()
{
#ifdef _WIN32
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        attachOrOpenConsole();
#else
    // A Linux program keeps the streams of whatever started it; there is no console to open.
#endif
}

} // namespace

int runHost(int argc, char** argv)
{
    velplat::markStartup("main");
    prepareConsole();
#ifdef _WIN32
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
#endif

    // Read before QApplication takes its own options out of argv.
#ifdef _WIN32
    std::vector<std::string> arguments = commandLineArguments();
#else
    std::vector<std::string> arguments = commandLineArguments(argc, argv);
#endif

    // Qt needs its application object before any window exists.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velarion Studio"));
    QApplication::setOrganizationName(QStringLiteral("Velarion"));
    QApplication::setApplicationVersion(QStringLiteral(VEL_PRODUCT_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    // A link opened while the program already runs goes to that instance.
    if (velplugins::AppLinksPlugin::handOverToRunningInstance(QApplication::arguments()))
        return 0;

    quadro::EngineProject project = quadro::EngineProject::fromDataFolder(QStringLiteral("data"));
    project.entrypointArguments = std::move(arguments);

    QuadroWindow window(project);
    if (!window.create(QStringLiteral("Velarion Studio"), kWindowOrigin, kWindowSize))
        return 1;
    window.setQuitWhenClosed(true);

    application.exec();

#ifdef _WIN32
    ::CoUninitialize();
#endif
    return 0;
}

} // namespace velhost
