#pragma once
// The one way this application hands a local file to the system's default application.

#include <QString>

namespace vl {

// Opens the local file `path` through QDesktopServices (the system picks the application from
// the file's type); throws SystemOpenError when the system refuses.
void apriPercorsoConIlSistema(const QString& path);

} // namespace vl
