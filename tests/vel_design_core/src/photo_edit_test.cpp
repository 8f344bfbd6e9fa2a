#include "vel_design_core/src/photo_edit_params.h"
#include "vel_design_core/src/photo_edit_processor.h"

#include "vel_design_core/src/design_raster_tools.h"

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <cmath>

namespace photo_edit_test {

using namespace veldc;

namespace {

PhotoEditParams only(double PhotoEditParams::Values::*field, double value)
{
    PhotoEditParams::Values v;
    v.*field = value;
    return PhotoEditParams(v);
}

QImage grey(int width, int height, int level, int alpha = 255)
{
    QByteArray bytes;
    for (int i = 0; i < width * height; ++i) {
        for (int c : {level, level, level, alpha})
            bytes.append(static_cast<char>(c));
    }
    return *imageFromRgbaBytes(bytes, width, height);
}

QByteArray applied(const QImage& image, const PhotoEditParams& params)
{
    const std::optional<QImage> out = QCoro::waitFor(PhotoEditProcessor::apply(image, params));
    EXPECT_TRUE(out);
    return out ? *rgbaBytesOf(*out) : QByteArray();
}

std::array<int, 4> pixelAt(const QByteArray& bytes, int width, int x, int y)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + 4 * (y * width + x);
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(PhotoEditParams, Json)
{
    EXPECT_EQ(only(&PhotoEditParams::Values::brightness, 0.25).toJson(), Json::parse(R"({"br":0.25})"));
    EXPECT_EQ(PhotoEditParams().toJson(), Json::object());

    PhotoEditParams::Values all{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.5};
    const Json written = PhotoEditParams(all).toJson();
    std::vector<std::string> keys;
    for (const auto& item : written.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"br", "co", "sa", "ex", "wa", "sh", "hi", "sd", "vi", "bp"}));
    EXPECT_EQ(PhotoEditParams::fromJson(written), PhotoEditParams(all));

    const PhotoEditParams read = PhotoEditParams::fromJson(Json::parse(R"({"co": 1, "sa": "x", "zz": 4})"));
    EXPECT_EQ(read.contrast(), 1.0);
    EXPECT_EQ(read.saturation(), 0);
    EXPECT_EQ(read, only(&PhotoEditParams::Values::contrast, 1));
    EXPECT_EQ(PhotoEditParams::fromJson(Json::array()), PhotoEditParams());
}

TEST(PhotoEditParams, ValuesFromFilesAreClampedToTheirRanges)
{
    const PhotoEditParams read = PhotoEditParams::fromJson(
        Json::parse(R"({"br": 3, "co": -7, "sh": -1, "vi": 2, "bp": 0.95, "wa": 1e300})"));
    EXPECT_EQ(read.brightness(), 1);
    EXPECT_EQ(read.contrast(), -1);
    EXPECT_EQ(read.sharpness(), 0);
    EXPECT_EQ(read.vignette(), 1);
    EXPECT_EQ(read.blackPoint(), 0.9);
    EXPECT_EQ(read.warmth(), 1);
}

TEST(PhotoEditParams, EqualityHashAndCopy)
{
    PhotoEditParams::Values v{0.1, -0.2, 0.3, 0, 0, 0.5, 0, 0, 0.2, 0.4};
    const PhotoEditParams a(v);
    const PhotoEditParams b(v);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_EQ(a.copyWith(), a);
    const PhotoEditParams brighter = a.copyWith({.brightness = 0.9});
    EXPECT_NE(brighter, a);
    EXPECT_EQ(brighter.brightness(), 0.9);
    EXPECT_EQ(brighter.blackPoint(), 0.4);
    EXPECT_NE(only(&PhotoEditParams::Values::shadows, std::nan("")),
              only(&PhotoEditParams::Values::shadows, std::nan("")));
}

TEST(PhotoEditProcessor, NeutralRecordGivesTheSameImage)
{
    const QImage image = grey(2, 2, 128);
    const std::optional<QImage> out = QCoro::waitFor(PhotoEditProcessor::apply(image, PhotoEditParams()));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->cacheKey(), image.cacheKey());
    EXPECT_FALSE(QCoro::waitFor(PhotoEditProcessor::apply(QImage(), only(&PhotoEditParams::Values::warmth, 1))));
}

TEST(PhotoEditProcessor, PerPixelSteps)
{
    struct Case {
        const char* name;
        PhotoEditParams params;
        std::array<int, 4> input;
        std::array<int, 4> expected;
    };
    // Hand results: brightness 1 adds 0.18: (128 / 255 + 0.18) x 255 = 173.9; the black
    // point 0.9 maps 240 to (0.9412 - 0.9) / 0.1 x 255 = 105; the luma of (200, 100, 50) is
    // 124.2; warmth 1 takes 0.06 off the blue of white: 239.7.
    const Case cases[] = {
        {"brightness", only(&PhotoEditParams::Values::brightness, 1), {128, 128, 128, 255}, {174, 174, 174, 255}},
        {"brightness beyond range", only(&PhotoEditParams::Values::brightness, 3), {128, 128, 128, 255},
         {174, 174, 174, 255}},
        {"black point", only(&PhotoEditParams::Values::blackPoint, 0.9), {240, 240, 240, 255}, {105, 105, 105, 255}},
        {"black point beyond range", PhotoEditParams(PhotoEditParams::Values{.blackPoint = 0.95}),
         {240, 240, 240, 255}, {105, 105, 105, 255}},
        {"grey", only(&PhotoEditParams::Values::saturation, -1), {200, 100, 50, 255}, {124, 124, 124, 255}},
        {"warm white", only(&PhotoEditParams::Values::warmth, 1), {255, 255, 255, 255}, {255, 255, 240, 255}},
        {"transparent untouched", only(&PhotoEditParams::Values::brightness, 1), {10, 20, 30, 0}, {10, 20, 30, 0}},
    };
    for (const Case& c : cases) {
        QByteArray bytes;
        for (int v : c.input)
            bytes.append(static_cast<char>(v));
        const QImage image = *imageFromRgbaBytes(bytes, 1, 1);
        EXPECT_EQ(pixelAt(applied(image, c.params), 1, 0, 0), c.expected) << c.name;
    }
}

TEST(PhotoEditProcessor, Vignette)
{
    // 3 x 3: the centre is at d = 0; a corner at d just below 1 keeps 0.15 (200 -> 30); an
    // edge middle at d = 0.7071 keeps 1 - 0.85 x 0.4675^2 = 0.8143 (200 -> 163).
    const QByteArray out = applied(grey(3, 3, 200), only(&PhotoEditParams::Values::vignette, 1));
    EXPECT_EQ(pixelAt(out, 3, 1, 1)[0], 200);
    EXPECT_EQ(pixelAt(out, 3, 0, 0)[0], 30);
    EXPECT_EQ(pixelAt(out, 3, 2, 2)[2], 30);
    EXPECT_EQ(pixelAt(out, 3, 1, 0)[1], 163);
    EXPECT_EQ(pixelAt(out, 3, 0, 0)[3], 255);
}

TEST(PhotoEditProcessor, Sharpness)
{
    // Sharpness 0.02 is not above the threshold: a new image, same pixels.
    const QImage image = grey(3, 3, 77);
    const std::optional<QImage> same =
        QCoro::waitFor(PhotoEditProcessor::apply(image, only(&PhotoEditParams::Values::sharpness, 0.02)));
    ASSERT_TRUE(same);
    EXPECT_NE(same->cacheKey(), image.cacheKey());
    EXPECT_EQ(*rgbaBytesOf(*same), *rgbaBytesOf(image));

    // Too narrow for an interior: nothing changes.
    const QImage narrow = grey(2, 5, 90);
    EXPECT_EQ(applied(narrow, only(&PhotoEditParams::Values::sharpness, 1)), *rgbaBytesOf(narrow));

    // A centre of 100 among 50s: mean 55.56, 100 + 44.44 x 0.55 = 124.4; the border keeps 50.
    QByteArray bytes = *rgbaBytesOf(grey(3, 3, 50));
    for (int c = 0; c < 3; ++c)
        bytes[4 * 4 + c] = 100;
    const QByteArray out = applied(*imageFromRgbaBytes(bytes, 3, 3), only(&PhotoEditParams::Values::sharpness, 1));
    EXPECT_EQ(pixelAt(out, 3, 1, 1), (std::array<int, 4>{124, 124, 124, 255}));
    EXPECT_EQ(pixelAt(out, 3, 0, 1), (std::array<int, 4>{50, 50, 50, 255}));
}

} // namespace photo_edit_test
