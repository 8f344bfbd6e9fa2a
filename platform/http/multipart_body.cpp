#include "platform/http/multipart_body.h"

#include <QRandomGenerator>

#include <utility>

namespace velplat {

namespace {

// Names come from callers and file names from the user's disk: quotes and line breaks would
// end the header early, so they are written percent-encoded.
QByteArray quoted(const QString& text)
{
    QByteArray out = text.toUtf8();
    out.replace('%', "%25");
    out.replace('"', "%22");
    out.replace('\r', "%0D");
    out.replace('\n', "%0A");
    return '"' + out + '"';
}

QByteArray headerValue(QByteArray value)
{
    value.replace('\r', "");
    value.replace('\n', "");
    return value;
}

QByteArray randomBoundary()
{
    QByteArray boundary = "----velarion-";
    for (int i = 0; i < 4; ++i)
        boundary += QByteArray::number(QRandomGenerator::system()->generate(), 16);
    return boundary;
}

} // namespace

MultipartBody::MultipartBody()
    : m_boundary(randomBoundary())
{
}

MultipartBody::MultipartBody(QByteArray boundary)
    : m_boundary(std::move(boundary))
{
}

void MultipartBody::addField(const QString& name, const QString& value)
{
    m_parts.push_back({"Content-Disposition: form-data; name=" + quoted(name) + "\r\n", value.toUtf8()});
}

void MultipartBody::addFile(const QString& name, const QString& fileName, const QByteArray& contentType,
                            QByteArray data)
{
    QByteArray headers = "Content-Disposition: form-data; name=" + quoted(name) + "; filename=" + quoted(fileName)
        + "\r\n";
    headers += "Content-Type: " + headerValue(contentType.isEmpty() ? QByteArray("application/octet-stream") : contentType)
        + "\r\n";
    m_parts.push_back({std::move(headers), std::move(data)});
}

QByteArray MultipartBody::contentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

QByteArray MultipartBody::bytes() const
{
    QByteArray out;
    for (const Part& part : m_parts) {
        out += "--" + m_boundary + "\r\n";
        out += part.headers;
        out += "\r\n";
        out += part.data;
        out += "\r\n";
    }
    out += "--" + m_boundary + "--\r\n";
    return out;
}

} // namespace velplat
