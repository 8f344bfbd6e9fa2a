#include "vel_design_core/src/text_element_layout.h"

#include "vel_design_core/src/layer_geometry.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace text_element_layout_test {

using namespace veldc;

namespace {

constexpr double kPi = std::numbers::pi;

TextElement textAt(QPointF position, const QString& text, double fontSize = 20,
                   TextElementMode mode = TextElementMode::normal, TextElement::Options options = {})
{
    options.id = QStringLiteral("txt_test");
    return TextElement(position, text, QColor(0, 0, 0), fontSize, QStringLiteral("Inter"), 0, mode, 100,
                       TextAlignment::left, options);
}

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The bounds of the painted pixels, or an empty rectangle.
QRect paintedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                area = area.united(QRect(x, y, 1, 1));
        }
    }
    return area;
}

// Resets the process-wide hooks when a test ends.
struct HookGuard {
    ~HookGuard()
    {
        TextElementLayout::setBitmapPainter({});
        TextElementLayout::setBitmapBounds({});
    }
};

} // namespace

TEST(TextElementLayout, WrapWidth)
{
    struct Case {
        double x;
        double canvasWidth;
        std::optional<double> wrapWidth;
        double expected;
    };
    const Case cases[] = {
        {900, 1000, std::nullopt, 120}, {0, 2000, std::nullopt, 560}, {500, 800, std::nullopt, 300},
        {900, 1000, 0.0, 120},          {900, 1000, -5.0, 120},       {900, 1000, 333.0, 333},
    };
    for (const Case& c : cases) {
        TextElement::Options options;
        options.wrapWidth = c.wrapWidth;
        const TextElement t = textAt({c.x, 0}, QStringLiteral("x"), 20, TextElementMode::normal, options);
        EXPECT_EQ(TextElementLayout::wrapWidthForCanvas(t, {c.canvasWidth, 500}), c.expected) << c.x;
    }
}

TEST(TextElementLayout, EmptyTextHasASmallBoxAndPaintsNothing)
{
    for (const auto& [size, height] : {std::pair{4.0, 8.0}, {100.0, 100.0}, {500.0, 200.0}}) {
        const TextElement t = textAt({10, 20}, QString(), size);
        EXPECT_EQ(TextElementLayout::scatolaNonRuotata(t, {400, 400}), QRectF(10, 20, 8, height)) << size;
    }
    QImage image = blank(50, 50);
    QPainter painter(&image);
    TextElementLayout::paintOnCanvas(painter, textAt({10, 10}, QString()), {50, 50});
    painter.end();
    EXPECT_TRUE(paintedArea(image).isEmpty());
}

TEST(TextElementLayout, CircularBoxAndGlyphAngles)
{
    for (const auto& [asked, used] : {std::pair{10.0, 24.0}, {5000.0, 800.0}, {50.0, 50.0}}) {
        TextElement t = textAt({100, 200}, QStringLiteral("abc"), 10, TextElementMode::circular);
        t.circularRadius = asked;
        // d = 1.4 x 10 = 14 around the circle's square of side 2R.
        EXPECT_EQ(TextElementLayout::scatolaNonRuotata(t, {500, 500}),
                  QRectF(QPointF(86, 186), QPointF(100 + 2 * used + 14, 200 + 2 * used + 14)))
            << asked;
    }
    const std::vector<double> two = TextElementLayout::angoliDelCerchio(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0], -kPi / 2 - 0.22, 1e-12);
    EXPECT_NEAR(two[1], -kPi / 2 + 0.22, 1e-12);
    // A single glyph still takes the sweep of one (0.22): it sits half of that before the top.
    const std::vector<double> one = TextElementLayout::angoliDelCerchio(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0], -kPi / 2 - 0.11, 1e-12);
    for (int n : {25, 40}) {
        const std::vector<double> many = TextElementLayout::angoliDelCerchio(n);
        EXPECT_NEAR(many.back() - many.front(), 7 * kPi / 4, 1e-12) << n;
    }
    EXPECT_LT(TextElementLayout::angoliDelCerchio(24).back() - TextElementLayout::angoliDelCerchio(24).front(),
              7 * kPi / 4);
}

TEST(TextElementLayout, LineBoxAndGlyphPlacement)
{
    TextElement::Options options;
    options.linePoints = {{0, 0}, {100, 50}};
    const TextElement slanted = textAt({10, 20}, QStringLiteral("ab"), 10, TextElementMode::line, options);
    EXPECT_EQ(TextElementLayout::scatolaNonRuotata(slanted, {400, 400}), QRectF(QPointF(-2, 8), QPointF(122, 82)));

    options.linePoints = {{0, 0}, {200, 0}};
    const TextElement flat = textAt({10, 20}, QStringLiteral("a\nb"), 20, TextElementMode::line, options);
    const std::vector<GlifoSullaLinea> glyphs = TextElementLayout::glifiSullaLinea(flat);
    ASSERT_EQ(glyphs.size(), 2u); // the line feed is skipped
    EXPECT_EQ(glyphs[0].carattere, "a");
    EXPECT_EQ(glyphs[1].carattere, "b");
    const double wa = TextElementLayout::glyphParagraph(flat, QStringLiteral("a")).width();
    const double wb = TextElementLayout::glyphParagraph(flat, QStringLiteral("b")).width();
    EXPECT_GT(wa, 0);
    EXPECT_NEAR(glyphs[0].centro.x(), 10 + wa / 2, 1e-9);
    EXPECT_NEAR(glyphs[1].centro.x(), 10 + wa + wb / 2, 1e-9);
    EXPECT_EQ(glyphs[0].centro.y(), 20);
    EXPECT_EQ(glyphs[0].angolo, 0);

    // A short line: characters past its end all sit on the end point.
    options.linePoints = {{0, 0}, {0, 4}};
    const TextElement shortLine = textAt({10, 20}, QStringLiteral("wxyz"), 20, TextElementMode::line, options);
    const std::vector<GlifoSullaLinea> crowded = TextElementLayout::glifiSullaLinea(shortLine);
    ASSERT_EQ(crowded.size(), 4u);
    EXPECT_EQ(crowded.back().centro, QPointF(10, 24));
    EXPECT_NEAR(crowded.back().angolo, kPi / 2, 1e-12);

    // Coinciding points: no glyphs and nothing drawn.
    options.linePoints = {{5, 5}, {5, 5}};
    const TextElement dot = textAt({10, 20}, QStringLiteral("ab"), 20, TextElementMode::line, options);
    EXPECT_TRUE(TextElementLayout::glifiSullaLinea(dot).empty());
    QImage image = blank(100, 100);
    QPainter painter(&image);
    TextElementLayout::paintOnCanvas(painter, dot, {100, 100});
    painter.end();
    EXPECT_TRUE(paintedArea(image).isEmpty());
}

TEST(TextElementLayout, VerticalBoxStacksOneGlyphPerCodeUnit)
{
    TextElement t = textAt({5, 6}, QStringLiteral("abc"), 20, TextElementMode::vertical);
    t.letterSpacing = 5;
    const double glyphHeight = TextElementLayout::glyphParagraph(t, QStringLiteral("a")).height();
    // One line of 20 x 1.2.
    EXPECT_DOUBLE_EQ(glyphHeight, 24);
    QRectF box = TextElementLayout::scatolaNonRuotata(t, {400, 400});
    EXPECT_EQ(box.topLeft(), QPointF(5, 6));
    EXPECT_DOUBLE_EQ(box.height(), 3 * 24 + 2 * 5);
    t.letterSpacing = 200; // gaps are capped at 80
    box = TextElementLayout::scatolaNonRuotata(t, {400, 400});
    EXPECT_DOUBLE_EQ(box.height(), 3 * 24 + 2 * 80);
}

TEST(TextElementLayout, NormalTextWrapsAndPaintsInsideItsBox)
{
    TextElement::Options options;
    options.wrapWidth = 150;
    const TextElement t = textAt({20, 10}, QStringLiteral("several words that wrap"), 20, TextElementMode::normal,
                                 options);
    const QRectF box = TextElementLayout::scatolaNonRuotata(t, {400, 300});
    EXPECT_LE(box.width(), 150);
    EXPECT_GE(box.height(), 2 * 24);
    EXPECT_EQ(std::fmod(box.height(), 24.0), 0);

    QImage image = blank(400, 300);
    QPainter painter(&image);
    TextElementLayout::paintOnCanvas(painter, t, {400, 300});
    painter.end();
    const QRect painted = paintedArea(image);
    ASSERT_FALSE(painted.isEmpty());
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(QRectF(painted)));

    // Mirrored text takes the same box.
    TextElement mirrored = t;
    mirrored.mode = TextElementMode::mirrored;
    EXPECT_EQ(TextElementLayout::scatolaNonRuotata(mirrored, {400, 300}), box);
    QImage mirror = blank(400, 300);
    QPainter mirrorPainter(&mirror);
    TextElementLayout::paintOnCanvas(mirrorPainter, mirrored, {400, 300});
    mirrorPainter.end();
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(QRectF(paintedArea(mirror))));
    EXPECT_NE(mirror, image);
}

TEST(TextElementLayout, OutlineGrowsTheBoxAndIsPaintedUnderTheFill)
{
    TextElement::Options options;
    options.outlineWidth = 3;
    options.outlineColor = QColor(255, 0, 0);
    const TextElement t = textAt({20, 20}, QStringLiteral("I"), 40, TextElementMode::normal, options);
    TextElement plain = t;
    plain.outlineWidth = 0;
    EXPECT_EQ(TextElementLayout::scatolaNonRuotata(t, {200, 200}),
              TextElementLayout::scatolaNonRuotata(plain, {200, 200}).adjusted(-3, -3, 3, 3));

    QImage image = blank(200, 200);
    QPainter painter(&image);
    TextElementLayout::paintOnCanvas(painter, t, {200, 200});
    painter.end();
    int red = 0;
    int black = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 255 && qRed(p) == 255 && qGreen(p) == 0)
                ++red;
            if (qAlpha(p) == 255 && qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0)
                ++black;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(black, 0);
}

TEST(TextElementLayout, RotationTurnsAboutTheBoxCentre)
{
    TextElement t = textAt({20, 20}, QStringLiteral("wide text"), 20);
    const QRectF box = TextElementLayout::scatolaNonRuotata(t, {400, 400});
    EXPECT_EQ(TextElementLayout::boundsOnCanvas(t, {400, 400}), box);
    t.rotation = kPi / 2;
    const QRectF turned = TextElementLayout::boundsOnCanvas(t, {400, 400});
    EXPECT_NEAR(turned.width(), box.height(), 1e-9);
    EXPECT_NEAR(turned.height(), box.width(), 1e-9);
    EXPECT_NEAR(turned.center().x(), box.center().x(), 1e-9);
    EXPECT_NEAR(turned.center().y(), box.center().y(), 1e-9);
}

TEST(TextElementLayout, BitmapHooksReplaceTheVectorText)
{
    const HookGuard guard;
    int painted = 0;
    TextElementLayout::setBitmapBounds([](const TextElement& text, const QSizeF&) -> std::optional<QRectF> {
        if (text.fontFamily == "Pixel")
            return QRectF(1, 2, 3, 4);
        return std::nullopt;
    });
    TextElementLayout::setBitmapPainter([&painted](QPainter&, const QSizeF&, const TextElement& text) {
        if (text.fontFamily != "Pixel")
            return false;
        ++painted;
        return true;
    });
    TextElement::Options options;
    options.outlineWidth = 2;
    TextElement t = textAt({20, 20}, QStringLiteral("bitmap"), 20, TextElementMode::normal, options);
    t.fontFamily = QStringLiteral("Pixel");
    EXPECT_EQ(TextElementLayout::scatolaSenzaContorno(t, {200, 200}), QRectF(1, 2, 3, 4));

    QImage image = blank(200, 200);
    QPainter painter(&image);
    TextElementLayout::paintOnCanvas(painter, t, {200, 200});
    painter.end();
    EXPECT_EQ(painted, 1); // once: no separate outline pass
    EXPECT_TRUE(paintedArea(image).isEmpty());

    t.fontFamily = QStringLiteral("Inter");
    EXPECT_NE(TextElementLayout::scatolaSenzaContorno(t, {200, 200}), QRectF(1, 2, 3, 4));
}

TEST(TextElementLayout, MeasuresTheLayerBounds)
{
    TextElementLayout::installAsTextBoxMeasure();
    const TextElement t = textAt({20, 20}, QStringLiteral("abc"), 10, TextElementMode::circular);
    EXPECT_EQ(veldc::scatolaNonRuotata(t, {500, 500}), TextElementLayout::scatolaNonRuotata(t, {500, 500}));
    setTextBoxMeasure({});
}

} // namespace text_element_layout_test
