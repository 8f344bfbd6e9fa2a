#include "platform/quadro/texture_registry.h"

namespace quadro {

int64_t TextureRegistry::registerTexture(PixelBufferSource source)
{
    const int64_t id = m_nextId++;
    m_sources.emplace(id, std::move(source));
    return id;
}

bool TextureRegistry::markTextureFrameAvailable(int64_t id)
{
    if (!m_sources.count(id))
        return false;
    if (m_listener)
        m_listener(id);
    return true;
}

bool TextureRegistry::unregisterTexture(int64_t id)
{
    return m_sources.erase(id) > 0;
}

QImage TextureRegistry::textureImage(int64_t id, const QSize& wanted)
{
    const auto it = m_sources.find(id);
    if (it == m_sources.end() || !it->second)
        return {};
    // A copy of the source: it may unregister itself while producing the frame.
    const PixelBufferSource source = it->second;
    return source(wanted);
}

void TextureRegistry::setFrameAvailableListener(std::function<void(int64_t id)> listener)
{
    m_listener = std::move(listener);
}

void TextureRegistry::clear()
{
    std::map<int64_t, PixelBufferSource> dropped;
    dropped.swap(m_sources);
}

} // namespace quadro
