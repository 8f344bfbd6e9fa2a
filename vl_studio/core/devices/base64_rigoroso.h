#pragma once
// Standard base64 with "=" padding, read strictly: any character outside the alphabet, missing
// padding or a length that is not a multiple of 4 gives nothing.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vl {

std::optional<QByteArray> daBase64(QByteArrayView text);
std::optional<QByteArray> daBase64(const QString& text);
QString inBase64(QByteArrayView bytes);

} // namespace vl
