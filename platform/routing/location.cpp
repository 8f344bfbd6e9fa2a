#include "platform/routing/location.h"

#include "platform/routing/route_error.h"

#include <QStringDecoder>

#include <cstring>

namespace velplat {

namespace {

// Characters kept as they are; everything else is percent-encoded. A segment may keep the
// sub-delimiters; a query part must encode the ones that split or decode it (& = + #).
constexpr const char* kSegmentSafe = "-._~!$&'()*+,;=:@";
constexpr const char* kQuerySafe = "-._~!$'()*,;:@/?";

bool isControl(QChar ch)
{
    return ch.category() == QChar::Other_Control;
}

void refuseControl(const QString& text, const QString& what)
{
    for (QChar ch : text) {
        if (isControl(ch))
            throw RouteError(QStringLiteral("control character U+%1 in %2")
                                 .arg(ch.unicode(), 4, 16, QLatin1Char('0'))
                                 .arg(what));
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes one component; `plusIsSpace` for query parts.
QString percentDecode(const QString& raw, bool plusIsSpace, const QString& whole)
{
    const QByteArray in = raw.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c == '%') {
            const int hi = i + 2 < in.size() ? hexValue(in.at(i + 1)) : -1;
            const int lo = i + 2 < in.size() ? hexValue(in.at(i + 2)) : -1;
            if (hi < 0 || lo < 0)
                throw RouteError(QStringLiteral("bad percent escape in location \"%1\"").arg(whole));
            out.append(char(hi * 16 + lo));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.append(' ');
        } else {
            out.append(c);
        }
    }
    // Stateless: a sequence cut short at the end is an error, not held back for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(out);
    if (decoder.hasError())
        throw RouteError(QStringLiteral("escaped bytes are not UTF-8 in location \"%1\"").arg(whole));
    refuseControl(text, QStringLiteral("location \"%1\"").arg(whole));
    return text;
}

QString percentEncode(const QString& text, const char* safe)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray in = text.toUtf8();
    QString out;
    out.reserve(in.size());
    for (char c : in) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || (u < 0x80 && u != 0 && std::strchr(safe, c) != nullptr);
        if (plain) {
            out.append(QLatin1Char(c));
        } else {
            out.append(QLatin1Char('%'));
            out.append(QLatin1Char(hex[u >> 4]));
            out.append(QLatin1Char(hex[u & 0xF]));
        }
    }
    return out;
}

} // namespace

Location Location::parse(const QString& text)
{
    if (!text.startsWith(QLatin1Char('/')))
        throw RouteError(QStringLiteral("a location must start with '/': \"%1\"").arg(text));
    refuseControl(text, QStringLiteral("a location"));

    QString rest = text;
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    const QString rawPath = question >= 0 ? rest.left(question) : rest;
    const QString rawQuery = question >= 0 ? rest.mid(question + 1) : QString();

    Location location;
    for (const QString& raw : rawPath.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        location.m_segments.append(percentDecode(raw, false, text));
    for (const QString& pair : rawQuery.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = percentDecode(eq >= 0 ? pair.left(eq) : pair, true, text);
        if (key.isEmpty())
            continue;
        const QString value = eq >= 0 ? percentDecode(pair.mid(eq + 1), true, text) : QString();
        location.m_query.append({key, value});
    }
    return location;
}

Location Location::fromParts(const QStringList& segments, const QueryItems& query)
{
    Location location;
    for (const QString& segment : segments) {
        if (segment.isEmpty())
            continue;
        refuseControl(segment, QStringLiteral("a path segment"));
        location.m_segments.append(segment);
    }
    for (const auto& [key, value] : query) {
        if (key.isEmpty())
            continue;
        refuseControl(key, QStringLiteral("a query key"));
        refuseControl(value, QStringLiteral("a query value"));
        location.m_query.append({key, value});
    }
    return location;
}

QString Location::path() const
{
    return QLatin1Char('/') + m_segments.join(QLatin1Char('/'));
}

QMap<QString, QString> Location::queryParameters() const
{
    QMap<QString, QString> result;
    for (const auto& [key, value] : m_query)
        result.insert(key, value);
    return result;
}

QMap<QString, QStringList> Location::queryParametersAll() const
{
    QMap<QString, QStringList> result;
    for (const auto& [key, value] : m_query)
        result[key].append(value);
    return result;
}

QString Location::encodedPath() const
{
    QString out;
    for (const QString& segment : m_segments)
        out += QLatin1Char('/') + percentEncode(segment, kSegmentSafe);
    return out.isEmpty() ? QStringLiteral("/") : out;
}

QString Location::toString() const
{
    QString out = encodedPath();
    for (qsizetype i = 0; i < m_query.size(); ++i) {
        out += QLatin1Char(i == 0 ? '?' : '&');
        out += percentEncode(m_query.at(i).first, kQuerySafe);
        out += QLatin1Char('=');
        out += percentEncode(m_query.at(i).second, kQuerySafe);
    }
    return out;
}

} // namespace velplat
