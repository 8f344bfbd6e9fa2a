#pragma once
// The inline thumbnail of a sent image: a PNG of at most 8,192 bytes whose longer side is the
// first of 96, 72, 56, 40, 32 pixels that fits.

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

// Nothing for empty or undecodable input, or when even 32 pixels do not fit. Decoding and
// encoding run on a worker.
QCoro::Task<std::optional<QByteArray>> buildMediaThumbnail(QByteArray encoded);

} // namespace vl
