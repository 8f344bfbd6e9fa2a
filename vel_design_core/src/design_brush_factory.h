#pragma once
// Registers the built-in brushes once per process and, on demand, the pen and machine tip
// brushes of the needle presets. Callers await ensureDefaultsLoaded before they look up a
// built-in id. UI thread only.

#include "vel_design_core/src/tattoo_needle_preset.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace veldc {

class DesignBrushFactory {
public:
    static constexpr int kDefaultsVersion = 13;
    static constexpr int kTipRasterVersion = 9;

    static QCoro::Task<void> ensureDefaultsLoaded();
    // Registers every built-in again over the entries with the same ids.
    static QCoro::Task<void> reloadBuiltInDefaults();
    static QCoro::Task<void> ensurePenTipBrush(TattooNeedlePreset preset);
    static QCoro::Task<void> ensureMachineTipBrush(TattooNeedlePreset preset);

    // The GPU engine's loader of the smudge program for the CPU painter, awaited at the start
    // of every ensureDefaultsLoaded; none until the engine installs it.
    using SmudgeShaderLoader = std::function<QCoro::Task<void>()>;
    static void setSmudgeShaderLoader(SmudgeShaderLoader loader);

    static int registeredDefaultsVersion();
    static std::optional<int> tipRasterVersion(const QString& brushId);
};

} // namespace veldc
