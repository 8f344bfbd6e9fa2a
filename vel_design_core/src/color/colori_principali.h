#pragma once
// The main colours of an image by median cut, for a palette made from a photo.

#include <QByteArray>
#include <QRgb>

#include <vector>

namespace veldc::colore {

// Up to six opaque colours, darkest first, from straight RGBA bytes (4 a pixel, row by row)
// of a width × height image. About 40000 pixels are sampled; pixels with alpha below 128 are
// ignored; an empty list when none remains. Throws std::invalid_argument when the bytes do
// not hold width × height pixels.
std::vector<QRgb> coloriPrincipali(const QByteArray& rgba, int width, int height);

} // namespace veldc::colore
