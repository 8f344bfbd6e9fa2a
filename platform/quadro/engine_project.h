#pragma once
// Where the application lies: what the engine needs to start it.

#include <QString>

#include <string>
#include <vector>

namespace quadro {

struct EngineProject {
    // Relative paths are taken from the folder of the running program.
    QString assetsPath;           // "data/assets"
    QString icuDataPath;          // "data/icudtl.dat" (the system's ICU serves here; kept for the engine)
    QString aotLibraryPath;       // "data/app.so"
    QString entrypoint;           // empty: the application's default entry
    std::vector<std::string> entrypointArguments; // UTF-8, without the program path

    // The project of the folder `dataFolder` ("data"), in the layout of the bundle.
    static EngineProject fromDataFolder(const QString& dataFolder);
    // Resolves a path of the project against the program's folder.
    static QString resolve(const QString& path);
};

} // namespace quadro
