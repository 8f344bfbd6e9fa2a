#pragma once
// The standard method codec: method calls and their answers as standard-codec messages.
//
//   call:    method name (string) + arguments (any value)
//   success: byte 0 + result value
//   error:   byte 1 + code (string) + message (string or null) + details (any value)
//   an empty reply means "not implemented".

#include "platform/quadro/method_channel.h"
#include "platform/quadro/standard_message_codec.h"

namespace quadro {

class StandardMethodCodec {
public:
    static QByteArray encodeMethodCall(const MethodCall& call);
    // Throws CodecError for anything but a string name followed by exactly one value.
    static MethodCall decodeMethodCall(const QByteArray& message);

    static QByteArray encodeSuccessEnvelope(const EncodableValue& result = {});
    // A null `message` travels as null, an empty one as an empty string.
    static QByteArray encodeErrorEnvelope(const QString& code, const QString& message = {},
                                          const EncodableValue& details = {});

    // The result of a success envelope; throws PlatformException for an error envelope and
    // CodecError for a malformed one (an empty reply is the caller's "not implemented" case
    // and is malformed here).
    static EncodableValue decodeEnvelope(const QByteArray& envelope);
};

} // namespace quadro
