#pragma once
// Reads a published Wycheproof file from the shared vectors folder.

#include "tests/support/test_support.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace veltest {

inline nlohmann::json wycheproof(const QString& fileName)
{
    const QString path = sharedDir() + QStringLiteral("/vectors/wycheproof/") + fileName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + path.toStdString() + " (is VEL_SHARED_DIR set?)");
    return nlohmann::json::parse(file.readAll().toStdString());
}

inline QByteArray hex(const nlohmann::json& value)
{
    return QByteArray::fromHex(QByteArray::fromStdString(value.get<std::string>()));
}

inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// "tcId 12 (comment)" for failure messages.
inline std::string caseName(const nlohmann::json& test)
{
    return "tcId " + std::to_string(test["tcId"].get<int>()) + " (" + test["comment"].get<std::string>() + ")";
}

} // namespace veltest
