#include "vel_design_core/src/design_brush_factory.h"

#include "vel_design_core/src/brush_tips.h"
#include "vel_design_core/src/needle_tip_raster.h"
#include "vel_design_core/src/stamp_brush.h"
#include "vel_design_core/src/stamp_brush_grain.h"

#include <QHash>

namespace veldc {

namespace {

int g_defaultsVersion = 0;
QHash<QString, int> g_tipRasterVersions;
DesignBrushFactory::SmudgeShaderLoader g_smudgeLoader;

enum class Tip { none, solid, soft, grain, charcoal };

struct BuiltIn {
    const char* id;
    const char* name;
    Tip tip;
    int tipSize;
    double tipParam;
    double spacing, scatter, sizeJitter, angleJitter, flow, taperIn, taperOut, pressureToSize, pressureToOpacity,
        tiltToAngle;
    bool grainEnabled;
    double grainScale, grainDepth, grainBrightness, grainContrast;
};

const BuiltIn kBuiltIns[] = {
    {"vector.classic", "Vector", Tip::none, 0, 0, 0.02, 0, 0, 0, 1, 0, 0, 1, 0, 0, false, 1, 0.35, 0.5, 0.5},
    {"stamp.inker", "Inker", Tip::solid, 64, 0, 0.06, 0, 0, 0, 1, 0.08, 0.12, 0.9, 0.15, 0, true, 1.2, 0.12, 0.52, 0.45},
    {"stamp.airbrush", "Airbrush", Tip::soft, 96, 0.2, 0.04, 0, 0.08, 0, 0.22, 0, 0, 0.6, 0.7, 0, false, 1, 0.35, 0.5, 0.5},
    {"stamp.dryink", "Dry Ink", Tip::grain, 64, 0.55, 0.08, 0.12, 0.22, 0.35, 0.75, 0, 0, 0.85, 0.5, 0, true, 1.05, 0.42,
     0.48, 0.62},
    {"stamp.pencil6b", "Pencil 6B", Tip::grain, 56, 0.75, 0.05, 0.06, 0.1, 0.9, 0.6, 0, 0, 0.8, 0.7, 0.8, true, 0.9, 0.38,
     0.52, 0.55},
    {"stamp.wetbrush", "Wet Brush", Tip::soft, 112, 0.5, 0.09, 0, 0.06, 0, 0.5, 0, 0, 1.05, 0.35, 0.4, false, 1, 0.35, 0.5,
     0.5},
    {"stamp.charcoal", "Charcoal", Tip::charcoal, 82, 0, 0.058, 0.12, 0.18, 0.62, 0.64, 0, 0, 0.88, 0.62, 0.5, true, 0.86,
     0.68, 0.4, 0.82},
    {"stamp.watercolor", "Watercolor", Tip::soft, 108, 0.36, 0.095, 0.055, 0.08, 0, 0.16, 0, 0, 0.92, 0.5, 0.35, true, 0.78,
     0.46, 0.48, 0.6},
};

struct TipVisual {
    int tipSize;
    double spacing, flow, sizeJitter, scatter, angleJitter, pressureToSize, pressureToOpacity;
    bool followDirection;
    double taperIn, taperOut;
    bool grainEnabled;
    double grainDepth;
};

const TipVisual kPenA = {132, 0.038, 0.95, 0, 0, 0, 0.38, 0.82, false, 0.08, 0.22, false, 0};
const TipVisual kPenB = {140, 0.04, 0.92, 0.03, 0.06, 0.04, 0.4, 0.8, false, 0.08, 0.22, true, 0.1};
const TipVisual kPenC = {144, 0.042, 0.93, 0.02, 0.02, 0, 0.48, 0.73, true, 0.06, 0.2, true, 0.14};

struct MachineVisual {
    int tipSize;
    double spacing, scatter, sizeJitter, flow, pressureToOpacity;
};

const MachineVisual kMachineL = {120, 0.065, 0.09, 0.06, 0.9, 0.82};
const MachineVisual kMachineS = {132, 0.11, 0.26, 0.12, 0.6, 0.44};
const MachineVisual kMachineM = {152, 0.082, 0.11, 0.07, 0.78, 0.41};

struct MachineBrush {
    const char* id;
    const char* name;
    TattooNeedlePreset preset;
    MachineVisual set;
};

const MachineBrush kMachineBrushes[] = {
    {"machine.liner", "Machine Liner", TattooNeedlePreset::rl7, {96, 0.065, 0.09, 0.06, 0.9, 0.38}},
    {"machine.shader", "Machine Shader", TattooNeedlePreset::rs11, {104, 0.11, 0.26, 0.12, 0.6, 0.44}},
    {"machine.magnum", "Machine Magnum", TattooNeedlePreset::fm11, {112, 0.095, 0.16, 0.09, 0.72, 0.4}},
};

const TipVisual& penStampVisualParams(TattooNeedlePreset preset)
{
    if (TattooNeedlePresetX::usesRlEngineParity(preset))
        return kPenA;
    switch (TattooNeedlePresetX::tipFootprint(preset)) {
    case NeedleTipFootprint::roundShader: return kPenB;
    case NeedleTipFootprint::flatMagnum:
    case NeedleTipFootprint::flatSingle: return kPenC;
    case NeedleTipFootprint::roundLiner:
    case NeedleTipFootprint::roundMagnum: return kPenA;
    }
    return kPenA;
}

const MachineVisual& machineStampVisualParams(TattooNeedlePreset preset)
{
    if (!TattooNeedlePresetX::usesRlEngineParity(preset)) {
        const NeedleFamily family = TattooNeedlePresetX::family(preset);
        if (family == NeedleFamily::rs)
            return kMachineS;
        if (family == NeedleFamily::mg || family == NeedleFamily::fl)
            return kMachineM;
    }
    return kMachineL;
}

// The values every needle brush shares (the others are a fresh brush's); machine brushes and
// tips differ only in their sets.
StampBrush needleBrushBase(const QString& id, const QString& name, QImage tip)
{
    StampBrush b;
    b.id = id;
    b.name = name;
    b.tipImage = std::move(tip);
    b.pressureToSize = 0;
    b.followDirection = false;
    return b;
}

StampBrush machineBrush(const QString& id, const QString& name, QImage tip, const MachineVisual& set)
{
    StampBrush b = needleBrushBase(id, name, std::move(tip));
    b.spacing = set.spacing;
    b.scatter = set.scatter;
    b.sizeJitter = set.sizeJitter;
    b.flow = set.flow;
    b.pressureToOpacity = set.pressureToOpacity;
    return b;
}

QImage tipFor(const BuiltIn& row)
{
    switch (row.tip) {
    case Tip::none: return {};
    case Tip::solid: return BrushTips::solidCircle();
    case Tip::soft: return BrushTips::softCircle(row.tipSize, row.tipParam);
    case Tip::grain: return BrushTips::grain(row.tipSize, row.tipParam);
    case Tip::charcoal: return BrushTips::charcoal();
    }
    return {};
}

// The row's values over a fresh brush's.
StampBrush builtInBrush(const BuiltIn& row)
{
    StampBrush b;
    b.id = QString::fromLatin1(row.id);
    b.name = QString::fromLatin1(row.name);
    b.tipImage = tipFor(row);
    b.spacing = row.spacing;
    b.scatter = row.scatter;
    b.sizeJitter = row.sizeJitter;
    b.angleJitter = row.angleJitter;
    b.flow = row.flow;
    b.taperIn = row.taperIn;
    b.taperOut = row.taperOut;
    b.pressureToSize = row.pressureToSize;
    b.pressureToOpacity = row.pressureToOpacity;
    b.tiltToAngle = row.tiltToAngle;
    b.grainEnabled = row.grainEnabled;
    b.grainScale = row.grainScale;
    b.grainDepth = row.grainDepth;
    b.grainBrightness = row.grainBrightness;
    b.grainContrast = row.grainContrast;
    return b;
}

bool tipIsCurrent(const QString& id)
{
    if (g_tipRasterVersions.value(id, -1) != DesignBrushFactory::kTipRasterVersion)
        return false;
    const StampBrushPtr brush = BrushRegistry::instance().byId(id);
    return brush && !brush->tipImage.isNull();
}

} // namespace

void DesignBrushFactory::setSmudgeShaderLoader(SmudgeShaderLoader loader) { g_smudgeLoader = std::move(loader); }

int DesignBrushFactory::registeredDefaultsVersion() { return g_defaultsVersion; }

std::optional<int> DesignBrushFactory::tipRasterVersion(const QString& brushId)
{
    const auto it = g_tipRasterVersions.constFind(brushId);
    if (it == g_tipRasterVersions.constEnd())
        return std::nullopt;
    return *it;
}

QCoro::Task<void> DesignBrushFactory::ensureDefaultsLoaded()
{
    if (g_smudgeLoader) {
        const SmudgeShaderLoader loader = g_smudgeLoader;
        co_await loader();
    }
    if (g_defaultsVersion >= kDefaultsVersion)
        co_return;

    auto& registry = BrushRegistry::instance();
    for (const BuiltIn& row : kBuiltIns) {
        registry.registerBrush(std::make_shared<StampBrush>(builtInBrush(row)));
        if (row.grainEnabled)
            co_await ensureGrainResourcesForBrush(registry.byId(QString::fromLatin1(row.id)));
    }
    for (const MachineBrush& row : kMachineBrushes) {
        QImage tip = co_await makeNeedleClusterTipImage(row.set.tipSize, row.preset);
        registry.registerBrush(std::make_shared<StampBrush>(
            machineBrush(QString::fromLatin1(row.id), QString::fromLatin1(row.name), std::move(tip), row.set)));
    }
    using P = TattooNeedlePreset;
    co_await ensureMachineTipBrush(P::rl7);
    for (const P preset : {P::rl7, P::rs7, P::rm9, P::mg9, P::fl7})
        co_await ensurePenTipBrush(preset);
    for (const P preset : {P::rs7, P::rm9, P::mg9})
        co_await ensureMachineTipBrush(preset);
    g_defaultsVersion = kDefaultsVersion;
}

QCoro::Task<void> DesignBrushFactory::reloadBuiltInDefaults()
{
    g_defaultsVersion = 0;
    co_await ensureDefaultsLoaded();
}

QCoro::Task<void> DesignBrushFactory::ensurePenTipBrush(TattooNeedlePreset preset)
{
    const QString id = TattooNeedlePresetX::penBrushId(preset);
    if (tipIsCurrent(id))
        co_return;
    const TipVisual& set = penStampVisualParams(preset);
    QImage tip = co_await makeNeedleGpuFootprintTipImage(set.tipSize, preset);
    StampBrush b = needleBrushBase(id, QStringLiteral("Pen ") + TattooNeedlePresetX::label(preset), std::move(tip));
    b.spacing = set.spacing;
    b.flow = set.flow;
    b.sizeJitter = set.sizeJitter;
    b.scatter = set.scatter;
    b.angleJitter = set.angleJitter;
    b.pressureToSize = set.pressureToSize;
    b.pressureToOpacity = set.pressureToOpacity;
    b.followDirection = set.followDirection;
    b.taperIn = set.taperIn;
    b.taperOut = set.taperOut;
    b.grainEnabled = set.grainEnabled;
    b.grainDepth = set.grainDepth;
    auto brush = std::make_shared<StampBrush>(std::move(b));
    BrushRegistry::instance().registerBrush(brush);
    if (set.grainEnabled)
        co_await ensureGrainResourcesForBrush(brush);
    g_tipRasterVersions.insert(id, kTipRasterVersion);
}

QCoro::Task<void> DesignBrushFactory::ensureMachineTipBrush(TattooNeedlePreset preset)
{
    const QString id = TattooNeedlePresetX::machineBrushId(preset);
    if (tipIsCurrent(id))
        co_return;
    const MachineVisual& set = machineStampVisualParams(preset);
    QImage tip = co_await makeNeedleGpuFootprintTipImage(set.tipSize, preset);
    BrushRegistry::instance().registerBrush(std::make_shared<StampBrush>(
        machineBrush(id, QStringLiteral("Machine ") + TattooNeedlePresetX::label(preset), std::move(tip), set)));
    g_tipRasterVersions.insert(id, kTipRasterVersion);
}

} // namespace veldc
