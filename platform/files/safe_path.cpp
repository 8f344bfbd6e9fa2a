#include "platform/files/safe_path.h"

#include <QDir>
#include <QFileInfo>

namespace velplat {

namespace {

bool startsWithDriveLetter(const QString& text)
{
    return text.size() >= 2 && text[1] == QLatin1Char(':') && text[0].isLetter() && text[0].unicode() < 128;
}

// The root as the file system sees it, symbolic links resolved where it exists.
QString resolvedRoot(const QString& root)
{
    const QFileInfo info(root);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool isUnder(const QString& path, const QString& root)
{
    if (root == QLatin1String("/"))
        return path.startsWith(root) && path.size() > 1;
    return path.startsWith(root + QLatin1Char('/'));
}

} // namespace

QString safeJoin(const QString& root, const QString& relative)
{
    if (root.isEmpty())
        throw UnsafePathError(relative, QStringLiteral("no root"));
    if (relative.isEmpty())
        throw UnsafePathError(relative, QStringLiteral("empty path"));
    if (relative.contains(QChar(0)))
        throw UnsafePathError(relative, QStringLiteral("NUL character"));
    if (relative.contains(QLatin1Char('\\')))
        throw UnsafePathError(relative, QStringLiteral("backslash"));
    if (relative.startsWith(QLatin1Char('/')))
        throw UnsafePathError(relative, QStringLiteral("absolute path"));
    if (startsWithDriveLetter(relative))
        throw UnsafePathError(relative, QStringLiteral("drive letter"));

    const QStringList parts = relative.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty())
            throw UnsafePathError(relative, QStringLiteral("empty part"));
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            throw UnsafePathError(relative, QStringLiteral("\"%1\" part").arg(part));
    }

    // Follow the parts that exist, links included, then append the rest as written: a part
    // that does not exist cannot be a link.
    const QString base = resolvedRoot(root);
    QString resolved = base;
    qsizetype index = 0;
    for (; index < parts.size(); ++index) {
        const QString next = resolved + QLatin1Char('/') + parts[index];
        const QFileInfo info(next);
        if (info.exists()) {
            resolved = info.canonicalFilePath();
            continue;
        }
        if (info.isSymLink())
            throw UnsafePathError(relative, QStringLiteral("dangling symbolic link"));
        break;
    }
    for (; index < parts.size(); ++index)
        resolved += QLatin1Char('/') + parts[index];
    if (!isUnder(resolved, base))
        throw UnsafePathError(relative, QStringLiteral("leaves its root"));

    return QDir::cleanPath(root + QLatin1Char('/') + relative);
}

QString existingPathInside(const QString& path, const QStringList& roots)
{
    if (path.isEmpty())
        throw UnsafePathError(path, QStringLiteral("empty path"));
    if (path.contains(QChar(0)))
        throw UnsafePathError(path, QStringLiteral("NUL character"));
    if (!path.startsWith(QLatin1Char('/')))
        throw UnsafePathError(path, QStringLiteral("not an absolute path"));
    // realpath(3) underneath: ".." applies to where a link leads, as the system opens it.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty())
        throw UnsafePathError(path, QStringLiteral("no such file"));
    for (const QString& root : roots) {
        if (!root.isEmpty() && isUnder(resolved, resolvedRoot(root)))
            return resolved;
    }
    throw UnsafePathError(path, QStringLiteral("outside the allowed folders"));
}

} // namespace velplat
