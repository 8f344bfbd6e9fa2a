#pragma once
// Textures a native side produces and the application draws: a pixel-buffer source is
// registered under an id, marked when it has a new frame, and read by the drawing side.

#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>

namespace quadro {

// Returns the current frame for a wanted size (the source may answer another size).
using PixelBufferSource = std::function<QImage(const QSize& wanted)>;

class TextureRegistrar {
public:
    virtual ~TextureRegistrar() = default;

    // Returns a new id, unique for the engine's life; ids start at 1.
    virtual int64_t registerTexture(PixelBufferSource source) = 0;
    // Tells the drawing side a new frame is ready; false for an unknown id.
    virtual bool markTextureFrameAvailable(int64_t id) = 0;
    // False for an unknown id.
    virtual bool unregisterTexture(int64_t id) = 0;

    // Drawing side: the current frame of a texture, null for an unknown id.
    virtual QImage textureImage(int64_t id, const QSize& wanted) = 0;
    // Drawing side: called with the id whenever a frame is marked available.
    virtual void setFrameAvailableListener(std::function<void(int64_t id)> listener) = 0;
};

} // namespace quadro
