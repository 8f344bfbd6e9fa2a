// Compositing a layer onto a backdrop with each blend mode, checked pixel by pixel against
// values worked out from the blend formulas, with opacity below 1 and half-transparent pixels.
#include "vel_design_core/src/raster/blend_mode.h"
#include "vel_design_core/src/raster/layer_stack.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace veldc::raster {
namespace blend_mode_test {
namespace {

// Premultiplied ARGB, as the pixels are stored.
constexpr QRgb px(int r, int g, int b, int a)
{
    return qRgba(r, g, b, a);
}

QRgb rawPixel(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

std::string describe(QRgb p)
{
    return "(" + std::to_string(qRed(p)) + ", " + std::to_string(qGreen(p)) + ", " + std::to_string(qBlue(p)) + ", "
           + std::to_string(qAlpha(p)) + ")";
}

// The backdrop `dst` everywhere, a layer filled with `src` composited over all of it.
QRgb composite(BlendMode mode, QRgb dst, QRgb src, double opacity)
{
    QImage image(3, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(dst);
    {
        LayerStack stack(image);
        stack.saveLayer(std::nullopt, opacity, mode);
        stack.currentImage().fill(src);
        stack.restore();
    }
    return rawPixel(image, 1, 1);
}

struct BlendCase {
    BlendMode mode;
    QRgb dst;
    QRgb src;
    double opacity;
    QRgb expected;
};

// Backdrops and sources: opaque, half-transparent (alpha 128), a layer at opacity 0.5 and an
// empty backdrop; a few extra rows reach the special branches (dodge of black by white, burn of
// white by black, soft light of a dark backdrop).
const BlendCase kCases[] = {
    {BlendMode::Clear, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(0, 0, 0, 0)},
    {BlendMode::Clear, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(0, 0, 0, 0)},
    {BlendMode::Clear, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(0, 0, 0, 0)},
    {BlendMode::Clear, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(0, 0, 0, 0)},
    {BlendMode::Clear, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(0, 0, 0, 0)},
    {BlendMode::Source, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::Source, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(96, 32, 64, 128)},
    {BlendMode::Source, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::Source, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(96, 32, 64, 128)},
    {BlendMode::Source, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::SourceOver, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::SourceOver, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(128, 96, 160, 255)},
    {BlendMode::SourceOver, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::SourceOver, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(128, 96, 160, 255)},
    {BlendMode::SourceOver, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::DestinationOver, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(64, 128, 192, 255)},
    {BlendMode::DestinationOver, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(64, 128, 192, 255)},
    {BlendMode::DestinationOver, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(128, 96, 160, 255)},
    {BlendMode::DestinationOver, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(64, 128, 192, 255)},
    {BlendMode::DestinationOver, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::SourceAtop, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::SourceAtop, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(128, 96, 160, 255)},
    {BlendMode::SourceAtop, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(96, 32, 64, 128)},
    {BlendMode::SourceAtop, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(128, 96, 160, 255)},
    {BlendMode::SourceAtop, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(0, 0, 0, 0)},
    {BlendMode::DestinationIn, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(64, 128, 192, 255)},
    {BlendMode::DestinationIn, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(32, 64, 96, 128)},
    {BlendMode::DestinationIn, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(32, 64, 96, 128)},
    {BlendMode::DestinationIn, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(32, 64, 96, 128)},
    {BlendMode::DestinationIn, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(0, 0, 0, 0)},
    {BlendMode::DestinationOut, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(0, 0, 0, 0)},
    {BlendMode::DestinationOut, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(32, 64, 96, 127)},
    {BlendMode::DestinationOut, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(0, 0, 0, 0)},
    {BlendMode::DestinationOut, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(32, 64, 96, 128)},
    {BlendMode::DestinationOut, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(0, 0, 0, 0)},
    {BlendMode::Plus, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(255, 192, 255, 255)},
    {BlendMode::Plus, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(160, 160, 255, 255)},
    {BlendMode::Plus, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(224, 128, 224, 255)},
    {BlendMode::Plus, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(160, 160, 255, 255)},
    {BlendMode::Plus, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::Multiply, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(48, 32, 96, 255)},
    {BlendMode::Multiply, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(56, 80, 144, 255)},
    {BlendMode::Multiply, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(120, 48, 112, 255)},
    {BlendMode::Multiply, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(56, 80, 144, 255)},
    {BlendMode::Multiply, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::Screen, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(208, 160, 224, 255)},
    {BlendMode::Screen, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(136, 144, 208, 255)},
    {BlendMode::Screen, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(200, 112, 176, 255)},
    {BlendMode::Screen, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(136, 144, 208, 255)},
    {BlendMode::Screen, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::Overlay, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(96, 65, 192, 255)},
    {BlendMode::Overlay, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(80, 96, 192, 255)},
    {BlendMode::Overlay, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(144, 64, 160, 255)},
    {BlendMode::Overlay, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(80, 96, 192, 255)},
    {BlendMode::Overlay, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::Darken, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(64, 64, 128, 255)},
    {BlendMode::Darken, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(64, 96, 160, 255)},
    {BlendMode::Darken, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(128, 64, 128, 255)},
    {BlendMode::Darken, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(64, 96, 160, 255)},
    {BlendMode::Darken, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::Lighten, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(192, 128, 192, 255)},
    {BlendMode::Lighten, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(128, 128, 192, 255)},
    {BlendMode::Lighten, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(192, 96, 160, 255)},
    {BlendMode::Lighten, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(128, 128, 192, 255)},
    {BlendMode::Lighten, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::ColorDodge, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(255, 171, 255, 255)},
    {BlendMode::ColorDodge, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(160, 149, 224, 255)},
    {BlendMode::ColorDodge, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(224, 117, 192, 255)},
    {BlendMode::ColorDodge, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(160, 149, 224, 255)},
    {BlendMode::ColorDodge, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::ColorDodge, px(0, 255, 128, 255), px(255, 255, 0, 255), 1, px(0, 255, 128, 255)},
    {BlendMode::ColorBurn, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(1, 0, 129, 255)},
    {BlendMode::ColorBurn, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(32, 64, 160, 255)},
    {BlendMode::ColorBurn, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(96, 32, 128, 255)},
    {BlendMode::ColorBurn, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(33, 64, 161, 255)},
    {BlendMode::ColorBurn, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::ColorBurn, px(255, 0, 128, 255), px(0, 0, 255, 255), 1, px(255, 0, 128, 255)},
    {BlendMode::HardLight, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(161, 64, 192, 255)},
    {BlendMode::HardLight, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(112, 96, 192, 255)},
    {BlendMode::HardLight, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(176, 64, 160, 255)},
    {BlendMode::HardLight, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(112, 96, 192, 255)},
    {BlendMode::HardLight, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::SoftLight, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(96, 96, 192, 255)},
    {BlendMode::SoftLight, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(80, 112, 192, 255)},
    {BlendMode::SoftLight, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(144, 80, 160, 255)},
    {BlendMode::SoftLight, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(80, 112, 192, 255)},
    {BlendMode::SoftLight, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::SoftLight, px(32, 32, 32, 255), px(192, 64, 255, 255), 1, px(60, 18, 88, 255)},
    {BlendMode::Difference, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(128, 64, 64, 255)},
    {BlendMode::Difference, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(96, 96, 128, 255)},
    {BlendMode::Difference, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(160, 64, 95, 255)},
    {BlendMode::Difference, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(96, 96, 128, 255)},
    {BlendMode::Difference, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::Exclusion, px(64, 128, 192, 255), px(192, 64, 128, 255), 1, px(160, 128, 127, 255)},
    {BlendMode::Exclusion, px(64, 128, 192, 255), px(96, 32, 64, 128), 1, px(112, 128, 160, 255)},
    {BlendMode::Exclusion, px(32, 64, 96, 128), px(192, 64, 128, 255), 1, px(176, 96, 128, 255)},
    {BlendMode::Exclusion, px(64, 128, 192, 255), px(192, 64, 128, 255), 0.5, px(112, 128, 160, 255)},
    {BlendMode::Exclusion, px(0, 0, 0, 0), px(192, 64, 128, 255), 1, px(192, 64, 128, 255)},
    {BlendMode::Hue, px(200, 100, 50, 255), px(50, 100, 200, 255), 1, px(79, 129, 229, 255)},
    {BlendMode::Hue, px(200, 100, 50, 255), px(25, 50, 100, 128), 1, px(139, 114, 140, 255)},
    {BlendMode::Hue, px(100, 50, 25, 128), px(50, 100, 200, 255), 1, px(64, 114, 214, 255)},
    {BlendMode::Hue, px(200, 100, 50, 255), px(50, 100, 200, 255), 0.5, px(139, 114, 139, 255)},
    {BlendMode::Hue, px(0, 0, 0, 0), px(50, 100, 200, 255), 1, px(50, 100, 200, 255)},
    {BlendMode::Color, px(200, 100, 50, 255), px(50, 100, 200, 255), 1, px(79, 129, 228, 255)},
    {BlendMode::Color, px(200, 100, 50, 255), px(25, 50, 100, 128), 1, px(139, 114, 139, 255)},
    {BlendMode::Color, px(100, 50, 25, 128), px(50, 100, 200, 255), 1, px(64, 114, 214, 255)},
    {BlendMode::Color, px(200, 100, 50, 255), px(50, 100, 200, 255), 0.5, px(139, 114, 139, 255)},
    {BlendMode::Color, px(0, 0, 0, 0), px(50, 100, 200, 255), 1, px(50, 100, 200, 255)},
    {BlendMode::Luminosity, px(200, 100, 50, 255), px(50, 100, 200, 255), 1, px(172, 72, 22, 255)},
    {BlendMode::Luminosity, px(200, 100, 50, 255), px(25, 50, 100, 128), 1, px(186, 86, 36, 255)},
    {BlendMode::Luminosity, px(100, 50, 25, 128), px(50, 100, 200, 255), 1, px(111, 86, 111, 255)},
    {BlendMode::Luminosity, px(200, 100, 50, 255), px(50, 100, 200, 255), 0.5, px(186, 86, 36, 255)},
    {BlendMode::Luminosity, px(0, 0, 0, 0), px(50, 100, 200, 255), 1, px(50, 100, 200, 255)},
    {BlendMode::Saturation, px(200, 100, 50, 255), px(100, 120, 140, 255), 1, px(145, 118, 105, 255)},
    {BlendMode::Saturation, px(200, 100, 50, 255), px(50, 60, 70, 128), 1, px(172, 109, 77, 255)},
    {BlendMode::Saturation, px(100, 50, 25, 128), px(100, 120, 140, 255), 1, px(122, 119, 122, 255)},
    {BlendMode::Saturation, px(200, 100, 50, 255), px(100, 120, 140, 255), 0.5, px(172, 109, 77, 255)},
    {BlendMode::Saturation, px(0, 0, 0, 0), px(100, 120, 140, 255), 1, px(100, 120, 140, 255)},
};

void PrintTo(const BlendCase& c, std::ostream* os)
{
    *os << blendModeName(c.mode) << " " << describe(c.dst) << " with " << describe(c.src) << " at " << c.opacity;
}

class BlendModeTable : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendModeTable, CompositesAsTheFormulaSays)
{
    const BlendCase& c = GetParam();
    const QRgb got = composite(c.mode, c.dst, c.src, c.opacity);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    EXPECT_TRUE(near(qRed(got), qRed(c.expected)) && near(qGreen(got), qGreen(c.expected))
                && near(qBlue(got), qBlue(c.expected)) && near(qAlpha(got), qAlpha(c.expected)))
        << blendModeName(c.mode) << ": backdrop " << describe(c.dst) << ", source " << describe(c.src) << " at "
        << c.opacity << " gave " << describe(got) << ", expected " << describe(c.expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, BlendModeTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BlendCase>& info) {
                             std::string name = blendModeName(info.param.mode);
                             for (char& ch : name) {
                                 if (ch == '-')
                                     ch = '_';
                             }
                             return name + "_" + std::to_string(info.index);
                         });

// A layer below full opacity never paints a fully opaque pixel over transparency, whatever
// the mode; 0.9999 and more counts as full.
TEST(LayerOpacity, BelowFullNeverGivesAnOpaquePixel)
{
    const BlendMode modes[] = {BlendMode::SourceOver, BlendMode::Source,   BlendMode::DestinationOver,
                               BlendMode::Plus,       BlendMode::Multiply, BlendMode::Screen,
                               BlendMode::ColorDodge, BlendMode::Hue,      BlendMode::Luminosity};
    const double opacities[] = {0.5, 0.9, 0.99, 0.998, 0.9989, 0.99989};
    for (const BlendMode mode : modes) {
        for (const double opacity : opacities) {
            const QRgb got = composite(mode, px(0, 0, 0, 0), px(255, 255, 255, 255), opacity);
            EXPECT_LT(qAlpha(got), 255) << blendModeName(mode) << " at " << opacity;
            EXPECT_GT(qAlpha(got), 0) << blendModeName(mode) << " at " << opacity;
        }
        EXPECT_EQ(qAlpha(composite(mode, px(0, 0, 0, 0), px(255, 255, 255, 255), 0.99995)), 255)
            << blendModeName(mode);
    }
}

TEST(LayerOpacity, NestedLayersBelowFullStayTranslucent)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        LayerStack stack(image);
        stack.saveLayer(std::nullopt, 0.999);
        stack.saveLayer(std::nullopt, 1.0, BlendMode::Screen);
        stack.currentImage().fill(px(255, 255, 255, 255));
        stack.restore();
        stack.restore();
    }
    EXPECT_EQ(qAlpha(rawPixel(image, 2, 2)), 254);
}

TEST(LayerOpacity, HalfOpacityHalvesTheLayer)
{
    EXPECT_EQ(composite(BlendMode::SourceOver, px(0, 0, 0, 0), px(200, 100, 0, 255), 0.5), px(100, 50, 0, 128));
}

} // namespace
} // namespace blend_mode_test
} // namespace veldc::raster
