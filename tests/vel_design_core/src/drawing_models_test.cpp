// Defaults and copy rules of layers, strokes, images and texts.

#include "vel_design_core/src/drawing_models.h"
#include "vel_design_core/src/id_unico.h"

#include <gtest/gtest.h>

namespace drawing_models_test {

using namespace veldc;

namespace {

DrawStrokePtr strokeAt(double x)
{
    return std::make_shared<DrawStroke>(QColor(Qt::black), std::vector<StrokePoint>{{QPointF(x, x), 1, 0, 0, {}, {}}}, 2.0);
}

TextElementPtr textAt(double x)
{
    return std::make_shared<TextElement>(QPointF(x, x), QStringLiteral("t"), QColor(Qt::black), 16, QStringLiteral("Inter"),
                                         0, TextElementMode::normal, 120, TextAlignment::start);
}

DesignLayer sampleLayer()
{
    DesignLayer::Options o;
    o.strokes = {strokeAt(1)};
    o.machineStrokes = {std::make_shared<MachineStroke>(std::vector<MachineDot>{MachineDot{}}, QColor(Qt::red))};
    o.texts = {textAt(5)};
    o.images = {std::make_shared<ImageElement>(QPointF(10, 20), QSizeF(30, 40), QImage())};
    o.maschera = std::make_shared<MascheraLivello>();
    o.maschera->tratti.push_back(strokeAt(3));
    return DesignLayer(QStringLiteral("Linee"), o);
}

} // namespace

TEST(DrawingModels, LayerKindCodec)
{
    EXPECT_EQ(DesignLayerKindCodec::fromName(std::nullopt), DesignLayerKind::draft);
    EXPECT_EQ(DesignLayerKindCodec::fromName(QString()), DesignLayerKind::draft);
    EXPECT_EQ(DesignLayerKindCodec::fromName(QStringLiteral("Draft")), DesignLayerKind::draft);
    EXPECT_EQ(DesignLayerKindCodec::fromName(QStringLiteral("corpo3d")), DesignLayerKind::corpo3d);
    EXPECT_EQ(DesignLayerKindCodec::fromName(QStringLiteral("ink")), DesignLayerKind::ink);
}

TEST(DrawingModels, DuplicateShallowSharesStrokesButNotLists)
{
    DesignLayer source = sampleLayer();
    DesignLayer dup = source.duplicateShallow();
    EXPECT_EQ(dup.name, "Linee copy");
    EXPECT_NE(dup.id, source.id);

    dup.strokes[0]->points[0] = dup.strokes[0]->points[0].spostato(QPointF(99, 99));
    EXPECT_EQ(source.strokes[0]->points[0].position, QPointF(99, 99));
    dup.strokes.push_back(strokeAt(2));
    EXPECT_EQ(source.strokes.size(), 1u);

    EXPECT_EQ(dup.texts[0]->position, QPointF(17, 17));
    EXPECT_NE(dup.texts[0]->id, source.texts[0]->id);
    EXPECT_EQ(dup.images[0]->position, QPointF(22, 32));
    EXPECT_NE(dup.images[0]->id, source.images[0]->id);
    ASSERT_TRUE(dup.maschera);
    EXPECT_NE(dup.maschera, source.maschera);
    dup.maschera->tratti.push_back(strokeAt(4));
    EXPECT_EQ(source.maschera->tratti.size(), 1u);
}

TEST(DrawingModels, CopyStructureIsADeepSnapshotWithTheSameId)
{
    DesignLayer source = sampleLayer();
    source.groupId = QStringLiteral("g");
    const DesignLayer snap = source.copyStructure();
    EXPECT_EQ(snap.id, source.id);
    EXPECT_EQ(snap.groupId, source.groupId);
    EXPECT_NE(snap.strokes[0], source.strokes[0]);
    EXPECT_EQ(snap.strokes[0]->seed, source.strokes[0]->seed);
    EXPECT_NE(snap.machineStrokes[0], source.machineStrokes[0]);
    EXPECT_NE(snap.texts[0]->id, source.texts[0]->id);
    EXPECT_EQ(snap.texts[0]->position, source.texts[0]->position);
    EXPECT_NE(snap.images[0]->id, source.images[0]->id);
    EXPECT_EQ(snap.images[0]->position, source.images[0]->position);
    EXPECT_EQ(source.copyStructure(QStringLiteral("Altro")).name, "Altro");
}

TEST(DrawingModels, StrokeDefaultsAndCopyWith)
{
    const DrawStroke plain(QColor(Qt::black), {}, 3.0);
    EXPECT_GE(plain.seed, 0);
    EXPECT_LE(plain.seed, 2147483647);
    EXPECT_TRUE(plain.penSpeedOpacity);
    EXPECT_EQ(plain.smoothness, 0.5);

    DrawStroke::Options o;
    o.zona = ZonaScelta({PezzoZona(FormaZona::rettangolo, {QPointF(0, 0), QPointF(5, 5)})});
    o.agoPx = 2;
    DrawStroke source(QColor(Qt::black), {{QPointF(1, 1), 1, 0, 0, {}, {}}}, 3.0, o);
    source.escapesSheet = true;
    source.lifted = true;
    source.vivo = std::make_shared<const CampioniDalVivo>(std::vector<double>(6, 1.0), std::array<QPointF, 3>{});

    const DrawStroke kept = source.copyWith();
    EXPECT_EQ(kept.zona, source.zona);
    EXPECT_EQ(kept.agoPx, 2);
    EXPECT_EQ(kept.seed, source.seed);
    EXPECT_EQ(kept.vivo, source.vivo);
    EXPECT_FALSE(kept.escapesSheet);
    EXPECT_FALSE(kept.lifted);

    DrawStroke::Changes c;
    c.width = 9;
    c.dentroLaLinea = true;
    const DrawStroke changed = source.copyWith(c);
    EXPECT_EQ(changed.width, 9);
    EXPECT_TRUE(changed.dentroLaLinea);
    EXPECT_EQ(changed.points.size(), 1u);
}

TEST(DrawingModels, PointSpostato)
{
    const StrokePoint p{QPointF(1, 2), 0.3, 0.4, 1.0, 0.8, 0.6};
    const StrokePoint kept = p.spostato(QPointF(5, 6));
    EXPECT_EQ(kept.position, QPointF(5, 6));
    EXPECT_EQ(kept.azimuth, 1.0);
    EXPECT_EQ(kept.machineCoverage, 0.6);
    EXPECT_EQ(p.spostato(QPointF(0, 0), 0.5).azimuth, 0.5);
}

TEST(DrawingModels, ImageElementCopiesAndDerivedValues)
{
    ImageElement image(QPointF(10, 20), QSizeF(30, 40), QImage());
    image.rotation = 1.0;
    EXPECT_EQ(image.rect(), QRectF(10, 20, 30, 40));
    const ImageElement same = image.copia();
    EXPECT_NE(same.id, image.id);
    EXPECT_EQ(same.position, image.position);
    const ImageElement dup = image.duplicate();
    EXPECT_EQ(dup.position, QPointF(30, 40));

    EXPECT_FALSE(image.haRegolazioni());
    image.fotoDiPartenza = QImage(2, 2, QImage::Format_RGBA8888);
    EXPECT_FALSE(image.haRegolazioni());
    image.regolazioni = std::make_shared<const FotoRegolazioni>(FotoRegolazioni{Json::object()});
    EXPECT_TRUE(image.haRegolazioni());
    EXPECT_FALSE(image.regolazioniVive()); // no pixels
    image.image = QImage(2, 2, QImage::Format_RGBA8888);
    image.image.fill(Qt::red);
    EXPECT_FALSE(image.regolazioniVive());
    FotoPila::segnaRisultato(image.image);
    EXPECT_TRUE(image.regolazioniVive());

    // A new element's default stack is shared and empty; steps go into a new list.
    ImageElement other(QPointF(), QSizeF(1, 1), QImage());
    EXPECT_TRUE(other.regolazioni->empty());
    EXPECT_TRUE(ImageElement(QPointF(), QSizeF(1, 1), QImage()).regolazioni->empty());

    other.updateMostlyOutsideSheet(0.5);
    EXPECT_FALSE(other.mostlyOutsideSheet);
    other.updateMostlyOutsideSheet(0.6);
    EXPECT_TRUE(other.mostlyOutsideSheet);
    other.updateMostlyOutsideSheet(0.5);
    EXPECT_TRUE(other.mostlyOutsideSheet);
    other.updateMostlyOutsideSheet(0.4);
    EXPECT_FALSE(other.mostlyOutsideSheet);
}

TEST(DrawingModels, TextElementCopiesAndGeometry)
{
    TextElement a = *textAt(1);
    a.linePoints = {QPointF(1, 1)};
    const TextElement kept = a.copia();
    EXPECT_EQ(kept.id, a.id);
    const TextElement renewed = a.copia(TextElement::nuovoId());
    EXPECT_NE(renewed.id, a.id);
    EXPECT_TRUE(renewed.id.startsWith("txt_"));

    TextElement b = a;
    b.color = Qt::red;
    b.text = QStringLiteral("altro");
    EXPECT_TRUE(a.geometriaIdenticaA(b));
    b.wrapWidth = 200;
    EXPECT_FALSE(a.geometriaIdenticaA(b));

    TextElement target = *textAt(50);
    const QString id = target.id;
    target.assegnaDa(b);
    EXPECT_EQ(target.id, id);
    EXPECT_EQ(target.text, "altro");
    EXPECT_EQ(target.wrapWidth, 200);
    target.linePoints.push_back(QPointF(9, 9));
    EXPECT_EQ(b.linePoints.size(), 1u);
}

} // namespace drawing_models_test
