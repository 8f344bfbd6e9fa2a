// Distorting a rectangle selection by its corners: strokes, zones and machine dots follow the
// quad from their captured places, texts move with their centres, images get their own quads.
#include "vel_design_core/src/canvas/distorsione_selezione.h"

#include "vel_design_core/src/text_element_layout.h"

#include <gtest/gtest.h>

namespace veldc::canvas {
namespace distorsione_selezione_test {
namespace {

StrokePoint point(double x, double y, double pressure)
{
    StrokePoint p;
    p.position = QPointF(x, y);
    p.pressure = pressure;
    p.azimuth = 0.7;
    return p;
}

struct Fixture {
    QRectF source{0, 0, 100, 50};
    DrawStrokePtr stroke;
    MachineStrokePtr machine;
    ImageElementPtr image;
    TextElementPtr text;
    DesignLayerPtr layer;

    Fixture()
    {
        DrawStroke::Options so;
        so.zona = ZonaScelta({PezzoZona(FormaZona::rettangolo, {{10, 10}, {50, 40}})});
        stroke = std::make_shared<DrawStroke>(QColor(Qt::black),
                                              std::vector<StrokePoint>{point(0, 0, 0.2), point(50, 25, 0.4),
                                                                       point(100, 50, 0.9)},
                                              3.0, so);
        machine = std::make_shared<MachineStroke>(std::vector<MachineDot>{{{100, 0}, 3, 0.5, true, 1.5, 2, 0.3}},
                                                  QColor(Qt::blue));
        ImageElement::Options io;
        io.id = QStringLiteral("img");
        image = std::make_shared<ImageElement>(QPointF(0, 0), QSizeF(100, 50), QImage(4, 4, QImage::Format_ARGB32), io);
        TextElement::Options to;
        to.id = QStringLiteral("txt");
        text = std::make_shared<TextElement>(QPointF(350, 10), QStringLiteral("Ink"), QColor(Qt::black), 20,
                                             QStringLiteral("Inter"), 0, TextElementMode::normal, 0,
                                             TextAlignment::left, to);
        DesignLayer::Options lo;
        lo.strokes = {stroke};
        lo.machineStrokes = {machine};
        lo.images = {image};
        lo.texts = {text};
        layer = std::make_shared<DesignLayer>(QStringLiteral("l"), lo);
    }

    ElementiSelezionati all() const
    {
        return {{stroke}, {machine}, {image->id}, {text->id}};
    }
};

const ImageWarpQuad kSkew{{10, 0}, {120, 10}, {100, 80}, {-10, 50}};

TEST(DistorsioneSelezione, QuadOfTheSourceRectanglePutsEverythingBack)
{
    Fixture f;
    const std::vector<StrokePoint> before = f.stroke->points;
    const auto d = DistorsioneSelezione::da(f.all(), *f.layer, f.source, QSizeF(400, 300));
    d.applica(*f.layer, kSkew, QSizeF(400, 300));
    EXPECT_NE(f.stroke->points[1].position, before[1].position);
    d.applica(*f.layer, ImageWarpQuad::fromRect(f.source), QSizeF(400, 300));
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(f.stroke->points[i].position, before[i].position) << i;
    EXPECT_EQ(f.machine->dots[0].position, QPointF(100, 0));
}

TEST(DistorsioneSelezione, PointsAreMappedBilinearlyKeepingTheirOtherFields)
{
    Fixture f;
    const auto d = DistorsioneSelezione::da(f.all(), *f.layer, f.source, std::nullopt);
    d.applica(*f.layer, kSkew, std::nullopt);
    EXPECT_EQ(f.stroke->points[0].position, kSkew.topLeft);
    EXPECT_EQ(f.stroke->points[2].position, kSkew.bottomRight);
    EXPECT_EQ(f.stroke->points[1].position, (kSkew.topLeft + kSkew.topRight + kSkew.bottomRight + kSkew.bottomLeft) / 4);
    EXPECT_EQ(f.stroke->points[1].pressure, 0.4);
    EXPECT_EQ(f.stroke->points[1].azimuth, 0.7);
    const MachineDot& dot = f.machine->dots[0];
    EXPECT_EQ(dot.position, kSkew.topRight);
    EXPECT_EQ(dot.radius, 3);
    EXPECT_EQ(dot.opacity, 0.5);
    EXPECT_TRUE(dot.blowout);
    EXPECT_EQ(dot.stretch, 1.5);
    // The zone's corners follow too.
    ASSERT_TRUE(f.stroke->zona);
    EXPECT_EQ(f.stroke->zona->pezzi().front().punti().front(), d.mappa({10, 10}, kSkew));
}

TEST(DistorsioneSelezione, StrokesThatGainedOrLostPointsMapOnlyTheCommonOnes)
{
    Fixture f;
    const auto d = DistorsioneSelezione::da(f.all(), *f.layer, f.source, std::nullopt);
    f.stroke->points.push_back(point(7, 7, 1));
    d.applica(*f.layer, kSkew, std::nullopt);
    EXPECT_EQ(f.stroke->points[3].position, QPointF(7, 7));
    f.stroke->points.resize(1);
    d.applica(*f.layer, ImageWarpQuad::fromRect(f.source), std::nullopt);
    ASSERT_EQ(f.stroke->points.size(), 1u);
    EXPECT_EQ(f.stroke->points[0].position, QPointF(0, 0));
}

TEST(DistorsioneSelezione, ZeroHeightSourceMapsWithoutDividingByZero)
{
    Fixture f;
    const auto d = DistorsioneSelezione::da(f.all(), *f.layer, QRectF(0, 10, 100, 0), std::nullopt);
    const QPointF mapped = d.mappa({50, 10}, kSkew);
    EXPECT_TRUE(std::isfinite(mapped.x()) && std::isfinite(mapped.y()));
    EXPECT_EQ(mapped, (kSkew.topLeft + kSkew.topRight) / 2);
}

TEST(DistorsioneSelezione, ImagesGetTheirCapturedCornersThroughTheQuad)
{
    Fixture f;
    f.image->flipX = true;
    const auto d = DistorsioneSelezione::da(f.all(), *f.layer, f.source, std::nullopt);
    const std::optional<ImageWarpQuad> q = d.quadImmagine(QStringLiteral("img"), kSkew);
    ASSERT_TRUE(q);
    // Mirrored: the bitmap's top-left is drawn at the rectangle's top-right.
    EXPECT_EQ(q->topLeft, kSkew.topRight);
    EXPECT_EQ(q->topRight, kSkew.topLeft);
    EXPECT_FALSE(d.quadImmagine(QStringLiteral("nope"), kSkew));
    d.applica(*f.layer, kSkew, std::nullopt);
    EXPECT_EQ(f.image->rect(), QRectF(0, 0, 100, 50)); // images are baked by the editor
}

TEST(DistorsioneSelezione, TextsMoveWithTheirCentreOnlyWhenTheSheetIsKnown)
{
    {
        Fixture f;
        const auto d = DistorsioneSelezione::da(f.all(), *f.layer, f.source, std::nullopt);
        d.applica(*f.layer, kSkew, QSizeF(400, 300));
        EXPECT_EQ(f.text->position, QPointF(350, 10));
        EXPECT_FALSE(f.text->wrapWidth);
    }
    struct Case {
        double x, sheetWidth, wrap;
    };
    for (const Case c : {Case{350, 400, 120}, Case{0, 1000, 560}}) {
        Fixture f;
        f.text->position = QPointF(c.x, 10);
        const QSizeF sheet(c.sheetWidth, 300);
        const auto d = DistorsioneSelezione::da(f.all(), *f.layer, f.source, sheet);
        const QPointF centre = TextElementLayout::scatolaSenzaContorno(*f.text, sheet).center();
        const ImageWarpQuad moved = ImageWarpQuad::fromRect(f.source.translated(30, 20));
        d.applica(*f.layer, moved, sheet);
        ASSERT_TRUE(f.text->wrapWidth);
        EXPECT_EQ(*f.text->wrapWidth, c.wrap);
        const QPointF after = TextElementLayout::scatolaSenzaContorno(*f.text, sheet).center();
        EXPECT_NEAR(after.x(), centre.x() + 30, 1e-6);
        EXPECT_NEAR(after.y(), centre.y() + 20, 1e-6);
    }
}

} // namespace
} // namespace distorsione_selezione_test
} // namespace veldc::canvas
