#include "vel_design_core/src/canvas/inchiostro_del_foglio.h"
#include "vel_design_core/src/pixel_su_disco.h"

#include "vel_design_core/src/canvas/design_canvas_inputs.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace pixel_su_disco_test {

using namespace veldc;

namespace {

// The count is process-wide: every test works on paths of its own.
QString uniquePath()
{
    return QStringLiteral("pixels/%1.png").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
}

} // namespace

TEST(PixelSuDisco, CountsDistinctLiveReferences)
{
    const QString path = uniquePath();
    auto first = std::make_shared<const PixelSuDisco>(path, 640, 480, true);
    auto second = std::make_shared<const PixelSuDisco>(path, 640, 480);
    EXPECT_EQ(PixelSuDisco::inMemoria().value(path), 2);
    EXPECT_TRUE(PixelSuDisco::inUso(path));

    // Copies of an element share the reference: no new count.
    ImageElement element({0, 0}, {10, 10}, QImage());
    element.pixelSuDisco = first;
    ImageElement copy = element.copia();
    EXPECT_EQ(copy.pixelSuDisco, first);
    EXPECT_EQ(PixelSuDisco::inMemoria().value(path), 2);

    first.reset();
    EXPECT_EQ(PixelSuDisco::inMemoria().value(path), 2); // the element and its copy still hold it
    element.pixelSuDisco.reset();
    copy.pixelSuDisco.reset();
    EXPECT_EQ(PixelSuDisco::inMemoria().value(path), 1);
    second.reset();
    EXPECT_FALSE(PixelSuDisco::inMemoria().contains(path));
    EXPECT_FALSE(PixelSuDisco::inUso(path));
}

TEST(PixelSuDisco, NonReloadableCopyIsOneMoreReference)
{
    const QString path = uniquePath();
    const auto evicted = std::make_shared<const PixelSuDisco>(path, 300, std::nullopt, true);
    EXPECT_TRUE(evicted->ricaricabile());
    const std::shared_ptr<const PixelSuDisco> kept = evicted->nonRicaricabile();
    EXPECT_FALSE(kept->ricaricabile());
    EXPECT_EQ(kept->file(), path);
    EXPECT_EQ(kept->larghezza(), 300);
    EXPECT_EQ(kept->altezza(), std::nullopt);
    EXPECT_EQ(PixelSuDisco::inMemoria().value(path), 2);
}

TEST(PixelSuDisco, ReleasingAnAbsentPathChangesNothing)
{
    const QString path = uniquePath();
    const PixelSuDisco live(path, 1, 1);
    const QHash<QString, int> before = PixelSuDisco::inMemoria();
    PixelSuDisco::rilascia(uniquePath());
    EXPECT_EQ(PixelSuDisco::inMemoria(), before);
    EXPECT_EQ(PixelSuDisco::inMemoria().value(path), 1);
}

TEST(InchiostroDelFoglio, ReleasesOnlyItsOwnHandles)
{
    QImage layer(4, 4, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::red);
    InchiostroDeiLivelli snapshot;
    snapshot.perLivello.insert(QStringLiteral("layer_a"), layer);
    snapshot.perLivello.insert(QStringLiteral("layer_b"), layer.copy());
    InchiostroDelFoglio record(snapshot, std::nullopt, 42, QSizeF(800, 600), 2, 1);
    ASSERT_TRUE(record.scalaDelloSchermo());
    EXPECT_FALSE(record.scalaDelloSchermo()->value);
    EXPECT_TRUE(record.trattiFuori().isEmpty());
    snapshot = {};

    record.lascia();
    EXPECT_TRUE(record.lasciato());
    EXPECT_TRUE(record.inchiostro().perLivello.isEmpty());
    // The image held elsewhere is still whole.
    EXPECT_TRUE(layer.isDetached());
    EXPECT_EQ(layer.pixel(3, 3), qRgba(255, 0, 0, 255));
}

TEST(InchiostroDelFoglio, WindowCoverageAndSignature)
{
    InchiostroDeiLivelli snapshot;
    snapshot.perLivello.insert(QStringLiteral("a"), QImage(2, 2, QImage::Format_ARGB32_Premultiplied));
    snapshot.perLivello.insert(QStringLiteral("b"), QImage(2, 2, QImage::Format_ARGB32_Premultiplied));

    const InchiostroDelFoglio whole(snapshot, std::nullopt, 7, QSizeF(100, 100), 1, 1);
    EXPECT_TRUE(whole.copre(QRectF(-50, -50, 1000, 1000), 9));
    EXPECT_FALSE(whole.rettangoli());
    EXPECT_TRUE(whole.valePer(7));
    EXPECT_FALSE(whole.valePer(8));

    const InchiostroDelFoglio window(snapshot, QRectF(10, 10, 100, 100), 7, std::nullopt, 1, 2);
    struct Case {
        const char* name;
        QRectF rect;
        double scale;
        bool covered;
    };
    const Case cases[] = {
        {"inside", {20, 20, 50, 50}, 2, true},
        {"scale within 0.5 %", {20, 20, 50, 50}, 2.009, true},
        {"scale off by more than 0.5 %", {20, 20, 50, 50}, 2.011, false},
        {"corner within the 0.5 grow", {9.6, 9.6, 100.8, 100.8}, 2, true},
        {"corner beyond it", {9.4, 20, 50, 50}, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window.copre(c.rect, c.scale), c.covered) << c.name;
    const std::optional<QHash<QString, QRectF>> rects = window.rettangoli();
    ASSERT_TRUE(rects);
    EXPECT_EQ(rects->size(), 2);
    EXPECT_EQ(rects->value(QStringLiteral("b")), QRectF(10, 10, 100, 100));
}

} // namespace pixel_su_disco_test
