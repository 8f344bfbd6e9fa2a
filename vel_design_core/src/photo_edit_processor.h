#pragma once
// Renders a PhotoEditParams record onto an image on the CPU. The pixel pass runs on a worker
// over its own copy of the bytes; reading the pixels and making the new image happen on the
// caller's thread.

#include "vel_design_core/src/photo_edit_params.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QImage>

#include <optional>

namespace veldc {

// What the worker gets: the raw premultiplied RGBA bytes and the derived factors.
struct PhotoJob {
    QByteArray bytes;
    int width = 0;
    int height = 0;
    double brightnessOffset = 0; // 0.18 x brightness
    double contrastFactor = 1; // 1 + 0.85 x contrast
    double saturationFactor = 1; // 1 + saturation
    double exposureOffset = 0; // 0.35 x exposure
    double warmth = 0;
    double highlights = 0;
    double shadows = 0;
    double sharpness = 0;
    double vignette = 0;
    double blackPoint = 0;

    // The job for a record, after clamping its values.
    static PhotoJob fromParams(const PhotoEditParams& params, QByteArray bytes, int width, int height);
};

class PhotoEditProcessor {
public:
    // The given image itself for a neutral record; nothing when its pixels cannot be read;
    // else a new image.
    static QCoro::Task<std::optional<QImage>> apply(QImage image, PhotoEditParams params);

    // The pixel pass (tone, highlights and shadows, saturation, warmth, vignette, then the
    // unsharp mask) on a copy of the job's bytes; pure, safe on any thread.
    static QByteArray processPhoto(const PhotoJob& job);
};

} // namespace veldc
