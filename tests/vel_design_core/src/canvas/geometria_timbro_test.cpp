// Stamp geometry by brush kind, as the GPU engine places its stamps.
#include "vel_design_core/src/canvas/geometria_timbro.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veldc::canvas {
namespace geometria_timbro_test {
namespace {

Timbro stampAt(double pressure, double tilt = 0, double rand = 0.37)
{
    Timbro t;
    t.x = 10;
    t.y = 20;
    t.pressure = pressure;
    t.tilt = tilt;
    t.rand = rand;
    t.direction = 0.5;
    return t;
}

ConfigTimbro config(GpuBrushKind kind, double radius = 10)
{
    ConfigTimbro c;
    c.kind = kind;
    c.baseRadius = radius;
    return c;
}

TEST(GeometriaTimbro, PressureIsClampedAndThePenGrowsAboveThreeQuarters)
{
    const ConfigTimbro pen = config(GpuBrushKind::technicalPen);
    EXPECT_DOUBLE_EQ(GeometriaTimbro::di(stampAt(0), pen).radius, GeometriaTimbro::di(stampAt(0.05), pen).radius);
    EXPECT_DOUBLE_EQ(GeometriaTimbro::di(stampAt(1.7), pen).radius, GeometriaTimbro::di(stampAt(1), pen).radius);
    EXPECT_NEAR(GeometriaTimbro::di(stampAt(1), pen).radius, 10 * 1.1, 1e-12);
    EXPECT_NEAR(GeometriaTimbro::di(stampAt(0.75), pen).radius, 10 * (0.45 * 0.75 + 0.55), 1e-12);
}

TEST(GeometriaTimbro, RoundLinerFootprintsAndAge)
{
    ConfigTimbro rl = config(GpuBrushKind::roundLiner);
    EXPECT_NEAR(GeometriaTimbro::di(stampAt(1), rl).radius, 10 * 1.54, 1e-12);
    rl.footprint = 4;
    rl.clusterSpread = 0.3;
    EXPECT_NEAR(GeometriaTimbro::di(stampAt(1), rl).radius, 10, 1e-12);
    ConfigTimbro aged = config(GpuBrushKind::roundLiner);
    aged.anni = 25;
    ConfigTimbro ten = config(GpuBrushKind::roundLiner);
    ten.anni = 10;
    EXPECT_DOUBLE_EQ(GeometriaTimbro::di(stampAt(1), aged).radius, GeometriaTimbro::di(stampAt(1), ten).radius);
    aged.anni = -4;
    EXPECT_NEAR(GeometriaTimbro::di(stampAt(1), aged).radius, 10 * 1.54, 1e-12);
}

TEST(GeometriaTimbro, BoxesTurnsAndJitter)
{
    const GeometriaTimbro nib = GeometriaTimbro::di(stampAt(1), config(GpuBrushKind::pennino, 0.4));
    EXPECT_NEAR(nib.riquadro().width(), 3, 1e-12);
    EXPECT_NEAR(nib.angle, 0.5235987755982988, 1e-15);
    GeometriaTimbro turned{{0, 0}, 10, M_PI / 4, 1, 0, 0};
    EXPECT_NEAR(turned.riquadro().width(), 2 * 10 * std::sqrt(2.0), 1e-9);
    const GeometriaTimbro plain = GeometriaTimbro::di(stampAt(1, 0, 0.91), config(GpuBrushKind::puntini));
    EXPECT_EQ(plain.centre, QPointF(10, 20));
    EXPECT_DOUBLE_EQ(plain.radius, 10);
    EXPECT_DOUBLE_EQ(plain.angle, 0);
    ConfigTimbro jittered = config(GpuBrushKind::puntini);
    jittered.scatter = 0.5;
    jittered.sizeJitter = 0.5;
    const GeometriaTimbro moved = GeometriaTimbro::di(stampAt(1, 0, 0.91), jittered);
    EXPECT_NE(moved.centre, QPointF(10, 20));
    EXPECT_LT(moved.radius, 10);
    // Kinds that always follow the stroke.
    EXPECT_DOUBLE_EQ(GeometriaTimbro::di(stampAt(1), config(GpuBrushKind::sumi)).angle, 0.5);
}

TEST(GeometriaTimbro, StyleStepsPatternIndexAndPencilTilt)
{
    EXPECT_EQ(indiceMotivo(27, 10), 2);
    EXPECT_DOUBLE_EQ(passoStile(GpuBrushKind::motivo, 0.3), 1);
    EXPECT_DOUBLE_EQ(passoStile(GpuBrushKind::motivo, 10), 18);
    EXPECT_THROW(passoStile(GpuBrushKind::pencil, 10), InvalidBrushKind);
    EXPECT_THROW(raggioTimbroStile(GpuBrushKind::airbrush, 10, 1), InvalidBrushKind);
    EXPECT_DOUBLE_EQ(inclinazioneMatita(0.3), 0);
    EXPECT_DOUBLE_EQ(inclinazioneMatita(1), 1);
    EXPECT_NEAR(raggioTimbroMatita(10, 1, 1), 10 * 3.5, 1e-12);
    EXPECT_EQ(stampAt(1.23456).toString(), QStringLiteral("Timbro(10.00, 20.00, p:1.235)"));
}

} // namespace
} // namespace geometria_timbro_test
} // namespace veldc::canvas
