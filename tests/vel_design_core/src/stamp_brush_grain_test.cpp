// Paper grain: the per-stamp factor, the hashed noise, procedural and asset tiles, and the
// ensure / refresh rules; plus the procedural tip images.

#include "vel_design_core/src/brush_tips.h"
#include "vel_design_core/src/stamp_brush_grain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

namespace stamp_brush_grain_test {

using namespace veldc;

namespace {

StampBrushPtr grainedBrush(const char* id, bool enabled = true)
{
    auto b = std::make_shared<StampBrush>();
    b->id = QString::fromLatin1(id);
    b->grainEnabled = enabled;
    return b;
}

GrainTile uniformTile(uchar value) { return std::make_shared<const QByteArray>(256 * 256, static_cast<char>(value)); }

} // namespace

TEST(StampBrushGrain, OpacityFactor)
{
    StampBrush b;
    b.grainEnabled = false;
    EXPECT_EQ(StampBrushGrain::grainOpacityMultiplier(b, QPointF(3, 4)), 1.0);
    b.grainEnabled = true;
    b.grainDepth = 0;
    EXPECT_EQ(StampBrushGrain::grainOpacityMultiplier(b, QPointF(3, 4)), 1.0);

    struct Case {
        uchar grey;
        double depth;
        double brightness;
        double contrast;
        double factor;
    };
    // 1 - depth + depth * (c * 0.72 + 0.28), c = clamp(brightness + (n - 0.5) * 2 * contrast)
    const Case cases[] = {
        {128, 1, 0.5, 0.7, (0.5 + (128 / 255.0 - 0.5) * 1.4) * 0.72 + 0.28},
        {0, 1, 0, 1, 0.28},
        {255, 0.5, 0.5, 0.5, 1.0},
        {0, 1, -5, 1, 0.28},
    };
    b.grainTileSize = 256;
    for (const Case& c : cases) {
        b.grainTileLuma = uniformTile(c.grey);
        b.grainDepth = c.depth;
        b.grainBrightness = c.brightness;
        b.grainContrast = c.contrast;
        EXPECT_NEAR(StampBrushGrain::grainOpacityMultiplier(b, QPointF(-1e6, 77.5)), c.factor, 1e-12);
    }

    // Negative coordinates wrap into the tile: (-1, -1) falls in cell (255, 255).
    QByteArray marked(256 * 256, static_cast<char>(0));
    marked[255 + 256 * 255] = static_cast<char>(255);
    b.grainTileLuma = std::make_shared<const QByteArray>(marked);
    b.grainDepth = 1;
    b.grainBrightness = 0.5;
    b.grainContrast = 0.5;
    b.grainScale = 1;
    EXPECT_DOUBLE_EQ(StampBrushGrain::grainOpacityMultiplier(b, QPointF(-1, -1)), 1.0);
    EXPECT_NEAR(StampBrushGrain::grainOpacityMultiplier(b, QPointF(1, 1)), 0.28, 1e-12);
    // Scales beyond 0.12..9 behave as the bounds.
    b.grainScale = 50;
    const double big = StampBrushGrain::grainOpacityMultiplier(b, QPointF(-40, -40));
    b.grainScale = 9;
    EXPECT_EQ(StampBrushGrain::grainOpacityMultiplier(b, QPointF(-40, -40)), big);
}

TEST(StampBrushGrain, HashNoiseMatchesTheCellFormula)
{
    // Octave at factor f: cell = scale * 5.4 * f; h = (i * 374761393 + j * 668265263 + seed)
    // mod 2^32, low 31 bits; value (h mod 10001) / 10000.
    // Point (100, -30), scale 1, rotation 0, seed 7:
    //   f = 1:    i = floor(100 / 5.4) = 18, j = floor(-30 / 5.4) = -6
    //             18 * 374761393 = 6745705074; -6 * 668265263 = -4009591578; sum + 7 = 2736113503
    //             mod 2^32 = 2736113503; low 31 bits: 2736113503 - 2147483648 = 588629855
    //             588629855 = 58857 * 10001 + 998 -> 0.0998
    //   f = 2.31: cell 12.474; i = 8, j = -3
    //             8 * 374761393 = 2998091144; -3 * 668265263 = -2004795789; + 7 = 993295362
    //             low 31 bits: 993295362 = 99319 * 10001 + 6043 -> 0.6043
    //   noise = 0.52 * 0.0998 + 0.48 * 0.6043 = 0.34196
    EXPECT_NEAR(stampBrushGrainHashNoise(QPointF(100, -30), 7, 0, 1), 0.34196, 1e-12);
}

TEST(StampBrushGrain, ProceduralTileIsDeterministic)
{
    const QByteArray a = proceduralGrainTileBytes(256, 1234);
    ASSERT_EQ(a.size(), 256 * 256);
    EXPECT_EQ(a, proceduralGrainTileBytes(256, 1234));
    EXPECT_NE(a, proceduralGrainTileBytes(256, 1235));
    qint64 sum = 0;
    int changed = 0;
    for (const char c : a) {
        sum += static_cast<uchar>(c);
        changed += static_cast<uchar>(c) != 140;
    }
    // Specks add -40..54 (mean +7) about 2.2 times per pixel; most pixels move off 140.
    EXPECT_GT(changed, 256 * 256 * 3 / 4);
    EXPECT_NEAR(static_cast<double>(sum) / (256 * 256), 140 + 2.2 * 7, 4);
}

TEST(StampBrushGrain, EnsureAndRefreshRules)
{
    QTemporaryDir assets;
    ASSERT_TRUE(assets.isValid());
    setDesignAssetRoot(assets.path());
    ASSERT_TRUE(QDir(assets.path()).mkpath(QStringLiteral("packages/vel_design_core/assets/grain")));
    QImage paper(16, 16, QImage::Format_RGB32);
    paper.fill(QColor(200, 200, 200));
    ASSERT_TRUE(paper.save(assets.path() + QStringLiteral("/packages/vel_design_core/assets/grain/carta.png")));

    // Procedural tile for a grained brush without an asset.
    auto plain = grainedBrush("stamp.test");
    QCoro::waitFor(ensureGrainResourcesForBrush(plain));
    EXPECT_EQ(plain->grainTileSize, 256);
    EXPECT_FALSE(plain->grainFromImage);
    EXPECT_EQ(*plain->grainTileLuma, proceduralGrainTileBytes(256, defaultGrainSeed(*plain)));

    // The asset tile: luma of (200, 200, 200) = (54 + 183 + 19) * 200 >> 8 = 200; also with grain off.
    auto asset = grainedBrush("stamp.asset", false);
    asset->grainAssetId = QStringLiteral(" carta ");
    QCoro::waitFor(ensureGrainResourcesForBrush(asset));
    ASSERT_TRUE(asset->grainTileLuma);
    EXPECT_EQ(static_cast<uchar>(asset->grainTileLuma->at(1234)), 200);

    // Unknown or unsafe assets fall back to a procedural tile.
    for (const char* name : {"assente", "../../etc/passwd"}) {
        auto missing = grainedBrush("stamp.missing");
        missing->grainAssetId = QString::fromLatin1(name);
        QCoro::waitFor(ensureGrainResourcesForBrush(missing));
        EXPECT_EQ(missing->grainTileSize, 256);
        EXPECT_FALSE(missing->grainFromImage);
    }

    // The user's tile is never replaced by ensure or refresh, but grain off clears it.
    auto user = grainedBrush("stamp.user");
    QCoro::waitFor(attachGrainTileFromImage(user, paper));
    EXPECT_TRUE(user->grainFromImage);
    const GrainTile userTile = user->grainTileLuma;
    user->grainAssetId = QStringLiteral("carta");
    QCoro::waitFor(ensureGrainResourcesForBrush(user));
    QCoro::waitFor(refreshGrainResourcesForBrush(user));
    EXPECT_EQ(user->grainTileLuma, userTile);
    user->grainEnabled = false;
    QCoro::waitFor(refreshGrainResourcesForBrush(user));
    EXPECT_FALSE(user->grainTileLuma);
    EXPECT_EQ(user->grainTileSize, 0);
    EXPECT_FALSE(user->grainFromImage);

    // Attaching the user's image needs grain on.
    auto off = grainedBrush("stamp.off", false);
    QCoro::waitFor(attachGrainTileFromImage(off, paper));
    EXPECT_FALSE(off->grainTileLuma);
    setDesignAssetRoot(QString());
}

TEST(StampBrushGrain, ReferenceValue)
{
    EXPECT_EQ(RiferimentoGrana::neutral(), (RiferimentoGrana{1, 0, 0}));
    EXPECT_EQ((RiferimentoGrana{2, 0.5, -3}).toString(), QStringLiteral("RiferimentoGrana(k: 2, o: 0.5, -3)"));
}

TEST(BrushTips, SizesSymmetryAndCoverage)
{
    struct Case {
        const char* name;
        QImage image;
        int side;
        bool mirror; // radially symmetric recipes mirror left to right
    };
    const Case cases[] = {
        {"solid", BrushTips::solidCircle(), 64, true},
        {"soft", BrushTips::softCircle(96, 0.2), 96, true},
        {"grain", BrushTips::grain(64, 0.55), 64, false},
        {"charcoal", BrushTips::charcoal(), 82, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.image.size(), QSize(c.side, c.side));
        const int mid = c.side / 2;
        EXPECT_GT(c.image.pixelColor(mid, mid).alpha(), 150);       // dense centre
        EXPECT_EQ(c.image.pixelColor(0, 0).alpha(), 0);              // clear corners
        EXPECT_EQ(c.image.pixelColor(c.side - 1, c.side - 1).alpha(), 0);
        const QColor centre = c.image.pixelColor(mid, mid);
        EXPECT_EQ(centre.red(), 255);                                // white ink
        if (c.mirror) {
            for (int x = 0; x < c.side; ++x)
                EXPECT_NEAR(c.image.pixelColor(x, mid).alpha(), c.image.pixelColor(c.side - 1 - x, mid).alpha(), 2) << x;
        }
    }
    // Seeded marks: the same recipe gives the same pixels.
    EXPECT_EQ(BrushTips::charcoal(), BrushTips::charcoal());
    EXPECT_EQ(BrushTips::grain(56, 0.75), BrushTips::grain(56, 0.75));
}

} // namespace stamp_brush_grain_test
