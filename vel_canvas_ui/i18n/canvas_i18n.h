#pragma once
// The editor's canvas texts: one process-wide table read from
// "packages/vel_canvas_ui/assets/i18n/canvas_<lang>.json" below the asset folder. It has no
// fallback languages: a key it lacks is shown as itself. Lookups never throw.
//
//   co_await velui::CanvasI18n::instance().load(QStringLiteral("de"));
//   label->setText(velui::CanvasI18n::of(this).t(QStringLiteral("migration.title")));
//
// A CanvasI18n is a cheap handle on an immutable table: a copy keeps the table it was taken
// with, which is how dialogs carry the texts of the place that opened them. UI thread only.

#include "vel_kit/i18n/s.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>

class QObject;

namespace velui {

class CanvasI18n {
public:
    using Params = vl::S::Params;

    // An empty table: every lookup gives the key back.
    CanvasI18n();

    // The process-wide table, replaced in place by each load.
    static CanvasI18n& instance();

    // The table carried by `object` or its nearest ancestor (see setScope), else the instance.
    static CanvasI18n of(const QObject* object);
    // Makes `table` the texts of `owner` and everything below it.
    static void setScope(QObject* owner, const CanvasI18n& table);

    // The asset path of a language's canvas file, below vl::S::assetsFolder().
    static QString assetPath(const QString& language);

    // Reads the language's file on a worker (a code outside the six becomes "it"); when that
    // fails in any way, the Italian file; when that fails too, an empty table. Never fails.
    QCoro::Task<> load(QString language);

    // The text at a dotted key, its "{name}" placeholders filled from `params` in order; the key
    // itself when the table has no text there.
    QString t(const QString& key, const Params& params = {}) const;

    bool isEmpty() const;

private:
    std::shared_ptr<const nlohmann::ordered_json> m_table;
};

} // namespace velui
