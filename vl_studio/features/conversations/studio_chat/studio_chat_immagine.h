#pragma once
// The picture of a photo row of the studio chat: an encrypted media pointer ("media") through
// the media client and its cache, or, in the guided demo, a demo picture named by "media_url".
// Other plain addresses are not fetched here. A null image when there is nothing to show.

#include <QImage>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace velplat {
class ProviderContainer;
}

namespace vl::conversations {

// Pictures larger than this many pixels are not decoded.
inline constexpr qint64 kMaxPixelFotoChatStudio = 40'000'000;

QCoro::Task<QImage> immagineDiRigaChatStudio(velplat::ProviderContainer& container, nlohmann::ordered_json row);

// The picture of `bytes`, bounded before decoding; null when unreadable or too large.
QImage decodificaFotoChatStudio(const QByteArray& bytes);

} // namespace vl::conversations
