#include "platform/quadro/engine_project.h"

#include <QCoreApplication>
#include <QDir>

namespace quadro {

EngineProject EngineProject::fromDataFolder(const QString& dataFolder)
{
    EngineProject project;
    project.assetsPath = dataFolder + QStringLiteral("/assets");
    project.icuDataPath = dataFolder + QStringLiteral("/icudtl.dat");
    project.aotLibraryPath = dataFolder + QStringLiteral("/app.so");
    return project;
}

QString EngineProject::resolve(const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(path));
}

} // namespace quadro
