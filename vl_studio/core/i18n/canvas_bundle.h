#pragma once
// The design editor's own text table is filled from its language files, kept among the
// application's assets under "packages/vel_canvas_ui/assets/i18n/<lang>.json". Loading one
// never fails: a missing or malformed file gives an empty table (logged), and lookups then
// fall back as the studio's table does.

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace vl {

// The asset path of a language's editor file, below S::assetsFolder().
QString canvasBundlePath(const QString& language);

// The decoded key-value object of the language's file, or an empty object. Read on a worker.
// A code that is not a plain language code ("de", "pt-BR") is refused like a missing file, so
// it can never reach outside the language folder.
QCoro::Task<nlohmann::ordered_json> loadCanvasBundle(QString language);

} // namespace vl
