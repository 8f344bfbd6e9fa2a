#pragma once
// ZIP archives made on the spot for the update tests, and a release signed with a test key.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace veltest {

struct VoceZip {
    std::string name;
    std::string content; // ignored for a name ending in "/"
};

// The bytes of a ZIP archive holding `entries` in this order.
inline QByteArray zipDi(const std::vector<VoceZip>& entries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    int error = 0;
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("zip_open failed");
    for (const VoceZip& entry : entries) {
        if (!entry.name.empty() && entry.name.back() == '/') {
            zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // libzip reads the bytes when the archive is closed below, while `entries` still holds
        // them, so it borrows them rather than owning a copy (it would not free an empty one).
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        if (zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("zip_file_add failed for " + entry.name);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip_close failed");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the test archive");
    return file.readAll();
}

inline QByteArray leggi(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace veltest
