// The brush registry, the built-in brush set, needle tip brushes and the pen presets.

#include "vel_design_core/src/design_brush_factory.h"
#include "vel_design_core/src/design_brush_preset.h"
#include "vel_design_core/src/stamp_brush.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <qcoro/qcorotask.h>

namespace brush_registry_test {

using namespace veldc;

namespace {

StampBrushPtr brushWithId(const QString& id, double spacing = 0.1)
{
    auto b = std::make_shared<StampBrush>();
    b->id = id;
    b->spacing = spacing;
    return b;
}

std::vector<QString> idsOf(const std::vector<StampBrushPtr>& brushes)
{
    std::vector<QString> ids;
    for (const auto& b : brushes)
        ids.push_back(b->id);
    return ids;
}

} // namespace

TEST(BrushRegistry, RegisterReplaceLookupRemove)
{
    auto& registry = BrushRegistry::instance();
    const QString a = QStringLiteral("test.registry.a");
    const QString b = QStringLiteral("test.registry.b");
    registry.registerBrush(brushWithId(a, 0.1));
    registry.registerBrush(brushWithId(b, 0.2));
    const auto before = idsOf(registry.all());
    registry.registerBrush(brushWithId(a, 0.3));
    EXPECT_EQ(idsOf(registry.all()), before); // replaced in place
    EXPECT_DOUBLE_EQ(registry.byId(a)->spacing, 0.3);

    EXPECT_EQ(registry.byId(std::nullopt), nullptr);
    EXPECT_EQ(registry.byId(QString()), nullptr);
    EXPECT_EQ(registry.byId(QStringLiteral("test.registry.none")), nullptr);

    registry.removeById(a);
    EXPECT_EQ(registry.byId(a), nullptr);
    EXPECT_DOUBLE_EQ(registry.byId(b)->spacing, 0.2);
    registry.removeById(b);
}

TEST(BrushRegistry, IdPredicates)
{
    struct Case {
        std::optional<QString> id;
        bool discrete;
        bool penTip;
    };
    const Case cases[] = {
        {std::nullopt, false, false},
        {QStringLiteral("pen.tip"), false, false},
        {QStringLiteral("pen.tip.rl7"), true, true},
        {QStringLiteral("machine.liner"), true, false},
        {QStringLiteral("blowout.x"), true, false},
        {QStringLiteral("imported.pack#mio"), true, false},
        {QStringLiteral("stamp.inker"), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isDiscreteNeedleTipBrushId(c.id), c.discrete) << c.id.value_or(QStringLiteral("<none>")).toStdString();
        if (c.id) {
            EXPECT_EQ(isPenRoundLinerTipBrushId(*c.id), c.penTip);
        }
    }
}

TEST(StampBrush, CopyWithSharesImagesAndGrain)
{
    StampBrush b;
    b.id = QStringLiteral("stamp.x");
    b.tipImage = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
    b.grainEnabled = true;
    b.grainFromImage = true;
    b.grainTileLuma = std::make_shared<const QByteArray>(256 * 256, '\x10');
    b.grainTileSize = 256;
    b.taperIn = 0.3;
    StampBrush::Changes changes;
    changes.name = QStringLiteral("Nuovo");
    const StampBrush copy = b.copyWith(changes);
    EXPECT_EQ(copy.name, QStringLiteral("Nuovo"));
    EXPECT_EQ(copy.id, b.id);
    EXPECT_EQ(copy.grainTileLuma, b.grainTileLuma);
    EXPECT_TRUE(copy.grainFromImage);
    EXPECT_DOUBLE_EQ(copy.taperIn, 0.3);
    EXPECT_EQ(copy.tipImage.constBits(), b.tipImage.constBits());
}

TEST(DesignBrushFactory, BuiltInSetAndTipBrushes)
{
    QCoro::waitFor(DesignBrushFactory::reloadBuiltInDefaults());
    auto& registry = BrushRegistry::instance();
    EXPECT_EQ(DesignBrushFactory::registeredDefaultsVersion(), 13);

    struct Expect {
        const char* id;
        const char* name;
        double spacing;
        int tipSide; // 0: no tip
        bool grainTile;
    };
    const Expect expects[] = {
        {"vector.classic", "Vector", 0.02, 0, false},
        {"stamp.inker", "Inker", 0.06, 64, true},
        {"stamp.airbrush", "Airbrush", 0.04, 96, false},
        {"stamp.charcoal", "Charcoal", 0.058, 82, true},
        {"stamp.watercolor", "Watercolor", 0.095, 108, true},
        {"machine.magnum", "Machine Magnum", 0.095, 256, false},
        {"machine.tip.rl7", "Machine RL 7", 0.065, 256, false},
        {"pen.tip.rl7", "Pen RL 7", 0.038, 264, false},  // set A
        {"pen.tip.rs7", "Pen RS 7", 0.038, 264, false},  // rs uses RL parity: set A
        {"pen.tip.fl7", "Pen F 7", 0.042, 288, true},    // flat single: set C, grained
        {"machine.tip.rs7", "Machine RS 7", 0.065, 256, false}, // parity: set L
        {"machine.tip.mg9", "Machine MG 9", 0.065, 256, false},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.id);
        const StampBrushPtr b = registry.byId(QString::fromLatin1(e.id));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->name, QString::fromLatin1(e.name));
        EXPECT_DOUBLE_EQ(b->spacing, e.spacing);
        EXPECT_EQ(b->tipImage.width(), e.tipSide);
        EXPECT_EQ(b->grainTileSize == 256, e.grainTile);
    }
    EXPECT_DOUBLE_EQ(registry.byId(QStringLiteral("stamp.wetbrush"))->pressureToSize, 1.05);

    // The built-ins come first, in table order.
    const auto ids = idsOf(registry.all());
    const auto pos = [&](const char* id) { return std::find(ids.begin(), ids.end(), QString::fromLatin1(id)) - ids.begin(); };
    EXPECT_LT(pos("vector.classic"), pos("stamp.inker"));
    EXPECT_LT(pos("stamp.watercolor"), pos("machine.liner"));

    // A user edit is undone by a reload; other ids stay.
    StampBrush::Changes edit;
    edit.spacing = 0.5;
    registry.registerBrush(std::make_shared<StampBrush>(registry.byId(QStringLiteral("stamp.inker"))->copyWith(edit)));
    registry.registerBrush(brushWithId(QStringLiteral("test.user#mio")));
    QCoro::waitFor(DesignBrushFactory::ensureDefaultsLoaded()); // loaded already: changes nothing
    EXPECT_DOUBLE_EQ(registry.byId(QStringLiteral("stamp.inker"))->spacing, 0.5);
    QCoro::waitFor(DesignBrushFactory::reloadBuiltInDefaults());
    EXPECT_DOUBLE_EQ(registry.byId(QStringLiteral("stamp.inker"))->spacing, 0.06);
    EXPECT_NE(registry.byId(QStringLiteral("test.user#mio")), nullptr);
    registry.removeById(QStringLiteral("test.user#mio"));
}

TEST(DesignBrushFactory, TipBrushVisualSets)
{
    struct Case {
        TattooNeedlePreset preset;
        bool pen;
        double spacing;
        int side;
    };
    const Case cases[] = {
        {TattooNeedlePreset::fm11, true, 0.042, 288},  // flat magnum without parity: set C
        {TattooNeedlePreset::mg9, true, 0.038, 264},   // parity: set A
        {TattooNeedlePreset::rl3, true, 0.038, 264},   // liner: set A
        {TattooNeedlePreset::fl9, false, 0.082, 304},  // set M
        {TattooNeedlePreset::fm5, false, 0.082, 304},  // legacy mg: set M
        {TattooNeedlePreset::rs11, false, 0.065, 256}, // parity: set L
        {TattooNeedlePreset::rl9, false, 0.065, 256},  // liner: set L
    };
    auto& registry = BrushRegistry::instance();
    for (const Case& c : cases) {
        const QString id = c.pen ? TattooNeedlePresetX::penBrushId(c.preset) : TattooNeedlePresetX::machineBrushId(c.preset);
        SCOPED_TRACE(id.toStdString());
        QCoro::waitFor(c.pen ? DesignBrushFactory::ensurePenTipBrush(c.preset) : DesignBrushFactory::ensureMachineTipBrush(c.preset));
        const StampBrushPtr b = registry.byId(id);
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->spacing, c.spacing);
        EXPECT_EQ(b->tipImage.width(), c.side);
        EXPECT_EQ(DesignBrushFactory::tipRasterVersion(id), 9);

        // Removed from the registry: made again although version 9 is recorded.
        registry.removeById(id);
        QCoro::waitFor(c.pen ? DesignBrushFactory::ensurePenTipBrush(c.preset) : DesignBrushFactory::ensureMachineTipBrush(c.preset));
        EXPECT_NE(registry.byId(id), nullptr);
    }
}

TEST(DesignBrushPreset, PenStateOfEachPreset)
{
    struct Case {
        DesignBrushPreset preset;
        double stabilization, minDistance;
        bool speedOpacity;
        double width;
        bool pressureWidth;
        double wetMix;
        const char* brushId;
    };
    const Case cases[] = {
        {DesignBrushPreset::classicPen, 0.32, 1.6, true, 2.5, false, 0, "vector.classic"},
        {DesignBrushPreset::charcoal, 0.26, 0.62, true, 5.4, true, 0.2, "stamp.charcoal"},
        {DesignBrushPreset::watercolor, 0.34, 0.85, true, 7.2, true, 0.4, "stamp.watercolor"},
        {DesignBrushPreset::pennarelloPelle, 0.4, 1.0, false, 2.2, false, 0, "stamp.pennarello_pelle"},
        {DesignBrushPreset::secchiello, 0.0, 0.0, false, 1.0, false, 0, "stamp.secchiello"},
        {DesignBrushPreset::sfumino, 0.3, 1.0, false, 16.0, false, 0, "stamp.sfumino"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        applyBrushPresetToPenState(
            [&](double s, double d, bool so, double w, bool pw) {
                calls.push_back("pen");
                EXPECT_DOUBLE_EQ(s, c.stabilization);
                EXPECT_DOUBLE_EQ(d, c.minDistance);
                EXPECT_EQ(so, c.speedOpacity);
                EXPECT_DOUBLE_EQ(w, c.width);
                EXPECT_EQ(pw, c.pressureWidth);
            },
            [&](double wet) {
                calls.push_back("wet");
                EXPECT_DOUBLE_EQ(wet, c.wetMix);
            },
            c.preset);
        EXPECT_EQ(calls, (std::vector<std::string>{"pen", "wet"}));
        EXPECT_EQ(designBrushPresetBrushId(c.preset), QString::fromLatin1(c.brushId));
    }
}

} // namespace brush_registry_test
