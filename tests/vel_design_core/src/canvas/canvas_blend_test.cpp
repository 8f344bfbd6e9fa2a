// The design's blend modes on the canvas, and what a blended layer does to the pixels below.
#include "vel_design_core/src/canvas/canvas_blend.h"

#include <gtest/gtest.h>

namespace veldc::canvas {
namespace canvas_blend_test {
namespace {

TEST(CanvasBlend, EveryDesignModeMapsOntoACanvasMode)
{
    using B = raster::BlendMode;
    using M = ImageBlendMode;
    const std::vector<std::pair<M, B>> table = {
        {M::normal, B::SourceOver},     {M::darken, B::Darken},         {M::multiply, B::Multiply},
        {M::colorBurn, B::ColorBurn},   {M::lighten, B::Lighten},       {M::screen, B::Screen},
        {M::colorDodge, B::ColorDodge}, {M::linearDodge, B::Plus},      {M::overlay, B::Overlay},
        {M::softLight, B::SoftLight},   {M::hardLight, B::HardLight},   {M::vividLight, B::HardLight},
        {M::linearLight, B::HardLight}, {M::pinLight, B::HardLight},    {M::difference, B::Difference},
        {M::exclusion, B::Exclusion},   {M::hue, B::Hue},               {M::saturation, B::Saturation},
        {M::color, B::Color},           {M::luminosity, B::Luminosity},
    };
    ASSERT_EQ(table.size(), 20u);
    for (const auto& [design, expected] : table)
        EXPECT_EQ(fusioneDi(design), expected) << blendModeName(design).toStdString();
}

TEST(CanvasBlend, FullOpacityThreshold)
{
    EXPECT_TRUE(isFullOpacity(1.0));
    EXPECT_TRUE(isFullOpacity(0.9999));
    EXPECT_FALSE(isFullOpacity(0.99989));
    EXPECT_FALSE(isFullOpacity(std::nan("")));
}

} // namespace
} // namespace canvas_blend_test
} // namespace veldc::canvas
