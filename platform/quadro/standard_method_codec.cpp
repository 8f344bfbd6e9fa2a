#include "platform/quadro/standard_method_codec.h"

namespace quadro {

namespace {

constexpr char kSuccess = 0;
constexpr char kError = 1;

void expectEnd(const QByteArray& message, qsizetype pos)
{
    if (pos != message.size())
        throw CodecError(std::to_string(message.size() - pos) + " unexpected bytes after the envelope");
}

} // namespace

QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall& call)
{
    QByteArray out;
    StandardMessageCodec::writeValue(out, call.method);
    StandardMessageCodec::writeValue(out, call.arguments);
    return out;
}

MethodCall StandardMethodCodec::decodeMethodCall(const QByteArray& message)
{
    qsizetype pos = 0;
    EncodableValue name = StandardMessageCodec::readValue(message, pos);
    const QString* method = name.getIf<QString>();
    if (!method)
        throw CodecError("method call without a method name");
    MethodCall call{*method, StandardMessageCodec::readValue(message, pos)};
    expectEnd(message, pos);
    return call;
}

QByteArray StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue& result)
{
    QByteArray out(1, kSuccess);
    StandardMessageCodec::writeValue(out, result);
    return out;
}

QByteArray StandardMethodCodec::encodeErrorEnvelope(const QString& code, const QString& message,
                                                    const EncodableValue& details)
{
    QByteArray out(1, kError);
    StandardMessageCodec::writeValue(out, code);
    StandardMessageCodec::writeValue(out, message.isNull() ? EncodableValue() : EncodableValue(message));
    StandardMessageCodec::writeValue(out, details);
    return out;
}

EncodableValue StandardMethodCodec::decodeEnvelope(const QByteArray& envelope)
{
    if (envelope.isEmpty())
        throw CodecError("empty envelope");
    qsizetype pos = 1;
    if (envelope[0] == kSuccess) {
        EncodableValue result = StandardMessageCodec::readValue(envelope, pos);
        expectEnd(envelope, pos);
        return result;
    }
    if (envelope[0] != kError)
        throw CodecError("unknown envelope kind " + std::to_string(uint8_t(envelope[0])));
    const EncodableValue code = StandardMessageCodec::readValue(envelope, pos);
    const EncodableValue message = StandardMessageCodec::readValue(envelope, pos);
    EncodableValue details = StandardMessageCodec::readValue(envelope, pos);
    expectEnd(envelope, pos);
    const QString* codeText = code.getIf<QString>();
    const QString* messageText = message.getIf<QString>();
    if (!codeText || (!messageText && !message.isNull()))
        throw CodecError("error envelope with a malformed code or message");
    throw PlatformException(*codeText, messageText ? *messageText : QString(), std::move(details));
}

} // namespace quadro
