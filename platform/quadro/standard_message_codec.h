#pragma once
// The standard message codec: the binary form of an EncodableValue on a platform channel.
//
// Each value is one type byte followed by its payload, little-endian. Sizes and counts are
// unsigned LEB128 varints. The elements of typed arrays start at an offset (from the start of
// the message) that is a multiple of their size, padded with zero bytes. Decoding treats the
// bytes as untrusted: every declared size is checked against the bytes left before anything
// is allocated, and any defect throws CodecError.

#include "platform/quadro/encodable_value.h"

#include <stdexcept>

namespace quadro {

// A message that is not a valid encoding (or a value too deep to encode).
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace codec_type {
inline constexpr uint8_t kNull = 0;
inline constexpr uint8_t kTrue = 1;
inline constexpr uint8_t kFalse = 2;
inline constexpr uint8_t kInt32 = 3;
inline constexpr uint8_t kInt64 = 4;
inline constexpr uint8_t kFloat64 = 5;
inline constexpr uint8_t kString = 6;
inline constexpr uint8_t kBytes = 7;
inline constexpr uint8_t kInt32List = 8;
inline constexpr uint8_t kInt64List = 9;
inline constexpr uint8_t kFloat32List = 10;
inline constexpr uint8_t kFloat64List = 11;
inline constexpr uint8_t kList = 12;
inline constexpr uint8_t kMap = 13;
} // namespace codec_type

class StandardMessageCodec {
public:
    // Lists and maps may nest this deep; deeper values are refused both ways.
    static constexpr int kMaxDepth = 64;

    // One value as a whole message.
    static QByteArray encode(const EncodableValue& value);
    // One value that must fill `message` exactly (an empty message is an error).
    static EncodableValue decode(const QByteArray& message);

    // Building blocks for messages made of several values (method calls, envelopes):
    // alignment counts from the start of `out` / `in`.
    static void writeValue(QByteArray& out, const EncodableValue& value);
    // Reads one value at `pos` and moves `pos` past it.
    static EncodableValue readValue(const QByteArray& in, qsizetype& pos);
};

} // namespace quadro
