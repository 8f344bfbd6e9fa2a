#include "platform/quadro/texture_registry.h"

#include <gtest/gtest.h>

namespace texture_registry_test {

using namespace quadro;

TEST(TextureRegistry, IdsStartAtOneAndAreNeverReused)
{
    TextureRegistry registry;
    const auto source = [](const QSize& wanted) { return QImage(wanted, QImage::Format_ARGB32); };
    const int64_t first = registry.registerTexture(source);
    const int64_t second = registry.registerTexture(source);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(registry.unregisterTexture(second));
    EXPECT_EQ(registry.registerTexture(source), 3);
    registry.clear();
    EXPECT_EQ(registry.registerTexture(source), 4);
}

TEST(TextureRegistry, FramesReachTheDrawingSideAndUnknownIdsAreRefused)
{
    TextureRegistry registry;
    QColor colour = Qt::red;
    const int64_t id = registry.registerTexture([&](const QSize& wanted) {
        QImage image(wanted, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    });
    std::vector<int64_t> marked;
    registry.setFrameAvailableListener([&](int64_t markedId) { marked.push_back(markedId); });

    colour = Qt::blue;
    EXPECT_TRUE(registry.markTextureFrameAvailable(id));
    EXPECT_EQ(marked, std::vector<int64_t>{id});
    const QImage frame = registry.textureImage(id, QSize(4, 3));
    EXPECT_EQ(frame.size(), QSize(4, 3));
    EXPECT_EQ(frame.pixelColor(0, 0), QColor(Qt::blue));

    const int64_t unknown = id + 100;
    EXPECT_FALSE(registry.markTextureFrameAvailable(unknown));
    EXPECT_FALSE(registry.unregisterTexture(unknown));
    EXPECT_TRUE(registry.textureImage(unknown, QSize(4, 3)).isNull());
    EXPECT_TRUE(registry.unregisterTexture(id));
    EXPECT_FALSE(registry.markTextureFrameAvailable(id));
    EXPECT_TRUE(registry.textureImage(id, QSize(4, 3)).isNull());
    EXPECT_EQ(marked.size(), 1u);
}

} // namespace texture_registry_test
