#pragma once
// The engine's texture registrar: pixel-buffer sources under ids unique for the engine's life.

#include "platform/quadro/texture_registrar.h"

#include <map>

namespace quadro {

class TextureRegistry final : public TextureRegistrar {
public:
    int64_t registerTexture(PixelBufferSource source) override;
    bool markTextureFrameAvailable(int64_t id) override;
    bool unregisterTexture(int64_t id) override;
    QImage textureImage(int64_t id, const QSize& wanted) override;
    void setFrameAvailableListener(std::function<void(int64_t id)> listener) override;

    // Drops every source (ids are not reused afterwards).
    void clear();

private:
    std::map<int64_t, PixelBufferSource> m_sources;
    std::function<void(int64_t)> m_listener;
    int64_t m_nextId = 1;
};

} // namespace quadro
