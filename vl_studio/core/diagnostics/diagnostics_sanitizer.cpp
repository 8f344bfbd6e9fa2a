#include "vl_studio/core/diagnostics/diagnostics_sanitizer.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <functional>

namespace vl {

namespace {

constexpr qsizetype kMaxMessage = 240;
constexpr qsizetype kMaxKind = 60;
constexpr qsizetype kMaxArea = 32;
constexpr qsizetype kMinPathToken = 16;
constexpr int kMinPhoneDigits = 8;

const QString kToken = QStringLiteral("[token]");

QRegularExpression pattern(const char* text, bool ignoreCase = false)
{
    return QRegularExpression(QString::fromLatin1(text), ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                                                    : QRegularExpression::NoPatternOption);
}

// Rewrites every match of `re` with what `replace` makes of it, copying the rest unchanged.
QString replaceEach(const QString& text, const QRegularExpression& re,
                    const std::function<QString(const QRegularExpressionMatch&)>& replace)
{
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += replace(match);
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

bool isPathToken(const QString& segment)
{
    static const QRegularExpression tokenChars = pattern("^[A-Za-z0-9._~%+-]+$");
    return segment.size() >= kMinPathToken && tokenChars.match(segment).hasMatch();
}

// Keeps the scheme and the host; ids in the path become "[token]"; the query and the fragment
// (where personal data and keys travel) are dropped; the port and user information too.
QString maskAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return QStringLiteral("[indirizzo]");
    QString out = url.scheme() + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
    const QStringList segments = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& segment : segments)
        out += QLatin1Char('/') + (isPathToken(segment) ? kToken : segment);
    if (url.hasQuery() || url.hasFragment())
        out += QStringLiteral("?[parametri]");
    return out;
}

QString maskAddresses(const QString& text)
{
    static const QRegularExpression address = pattern("[A-Za-z][A-Za-z0-9+.-]*://[^\\s<>\"']+");
    static const QString trailing = QStringLiteral(".,;:!?)]}>");
    return replaceEach(text, address, [](const QRegularExpressionMatch& match) {
        QString found = match.captured();
        qsizetype end = found.size();
        while (end > 0 && trailing.contains(found.at(end - 1)))
            --end;
        const QString after = found.mid(end);
        found.truncate(end);
        return maskAddress(found) + after;
    });
}

QString maskPhones(const QString& text)
{
    static const QRegularExpression phone = pattern("\\+?[0-9][0-9 \\-.()]{4,}[0-9]");
    return replaceEach(text, phone, [](const QRegularExpressionMatch& match) {
        const QString found = match.captured();
        int digits = 0;
        for (const QChar c : found)
            digits += (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? 1 : 0;
        return digits >= kMinPhoneDigits ? QStringLiteral("[telefono]") : found;
    });
}

} // namespace

QString sanitizeDiagnosticMessage(const QString& message)
{
    QString text = message.simplified();
    if (text.isEmpty())
        return {};

    text = maskAddresses(text);

    static const QRegularExpression webToken =
        pattern("eyJ[A-Za-z0-9_-]{4,}\\.[A-Za-z0-9_-]{4,}\\.[A-Za-z0-9_-]{4,}");
    text.replace(webToken, kToken);

    static const QRegularExpression authValue = pattern("\\b(?:bearer|basic)\\s+[A-Za-z0-9._~+/=-]{8,}", true);
    text.replace(authValue, kToken);

    // Quotes around the name and the value are allowed, double or single, so JSON text
    // ("password":"...") and quoted values are masked as well as name=value.
    static const QRegularExpression credential = pattern(
        "\\b(authorization|access[_-]?token|refresh[_-]?token|api[_-]?key|apikey|token|secret|password|"
        "passwd|pwd|auth|signature|key)\\b[\"']?\\s*[:=]\\s*[\"']?[^\\s\"',;)\\]}\\[{]+",
        true);
    text = replaceEach(text, credential, [](const QRegularExpressionMatch& match) {
        return match.captured(1) + QLatin1Char('=') + kToken;
    });

    static const QRegularExpression email = pattern("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}");
    text.replace(email, QStringLiteral("[email]"));

    static const QRegularExpression hexRun = pattern("\\b[A-Fa-f0-9]{24,}\\b");
    text.replace(hexRun, kToken);

    text = maskPhones(text);

    static const QRegularExpression digitRun = pattern("[0-9]{6,}");
    text.replace(digitRun, QStringLiteral("[numero]"));

    text = text.simplified();
    if (text.size() > kMaxMessage)
        text = text.left(kMaxMessage) + QStringLiteral("…");
    return text;
}

QString sanitizeDiagnosticKind(const QString& kind)
{
    QString out;
    for (const QChar c : kind) {
        const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringLiteral("_$<>., ").contains(c);
        if (keep)
            out += c;
    }
    out = out.trimmed();
    if (out.isEmpty())
        return QStringLiteral("Error");
    return out.left(kMaxKind);
}

QString normalizeDiagnosticArea(const QString& location)
{
    const QString trimmed = location.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("app");
    const QStringList pieces = trimmed.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return QStringLiteral("home");
    QString area;
    for (const QChar c : pieces.first().toLower()) {
        const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('_') || c == QLatin1Char('-');
        if (keep)
            area += c;
    }
    if (area.isEmpty())
        return QStringLiteral("app");
    return area.left(kMaxArea);
}

QString newDiagnosticCode()
{
    static const char alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    // QRandomGenerator::system() falls back by itself when the platform has no secure source.
    QRandomGenerator* random = QRandomGenerator::system();
    QString code = QStringLiteral("VL-");
    for (int i = 0; i < 8; ++i) {
        if (i == 4)
            code += QLatin1Char('-');
        code += QLatin1Char(alphabet[random->bounded(32)]);
    }
    return code;
}

} // namespace vl
