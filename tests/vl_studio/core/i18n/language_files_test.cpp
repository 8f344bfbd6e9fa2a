#include "vel_kit/i18n/s.h"

#include "tests/support/task_wait.h"

#include <QFile>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>

namespace language_files_test {

namespace {

using Flat = std::map<QString, QString>;

void flatten(const nlohmann::ordered_json& node, const QString& prefix, Flat& out)
{
    for (const auto& [name, value] : node.items()) {
        const QString key = prefix + QString::fromStdString(name);
        if (value.is_object())
            flatten(value, key + QLatin1Char('.'), out);
        else if (value.is_string())
            out[key] = QString::fromStdString(value.get<std::string>());
        else
            ADD_FAILURE() << "not a text: " << key.toStdString();
    }
}

Flat readShipped(const QString& language)
{
    QFile file(QStringLiteral(VEL_SOURCE_ASSETS "/i18n/") + language + QStringLiteral(".json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language.toStdString();
    const QByteArray bytes = file.readAll();
    Flat flat;
    flatten(nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size()), QString(), flat);
    return flat;
}

QStringList placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("\\{[A-Za-z_]+\\}"));
    QStringList found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found.append(match.captured());
    return found;
}

TEST(LanguageFiles, EveryLanguageHasTheItalianKeysAndPlaceholders)
{
    const Flat italian = readShipped(QStringLiteral("it"));
    ASSERT_FALSE(italian.empty());
    for (const QString& language : vl::S::supportedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const Flat other = readShipped(language);
        for (const auto& [key, text] : italian) {
            const auto found = other.find(key);
            if (found == other.end()) {
                ADD_FAILURE() << "missing key " << key.toStdString();
                continue;
            }
            EXPECT_FALSE(found->second.trimmed().isEmpty()) << key.toStdString();
            for (const QString& placeholder : placeholders(text))
                EXPECT_TRUE(found->second.contains(placeholder)) << key.toStdString() << " lacks " << placeholder.toStdString();
        }
        for (const auto& entry : other)
            EXPECT_TRUE(italian.count(entry.first)) << "extra key " << entry.first.toStdString();
    }
}

TEST(LanguageFiles, SharedKeysResolveInEveryLanguageWithoutFallback)
{
    // Keys the whole interface relies on: default buttons, error phrases, navigation.
    const QString keys[] = {
        QStringLiteral("common.cancel"), QStringLiteral("common.confirm"), QStringLiteral("common.save"),
        QStringLiteral("common.close"), QStringLiteral("common.ok"), QStringLiteral("common.got_it"),
        QStringLiteral("common.retry"), QStringLiteral("common.error"), QStringLiteral("errori.rete"),
        QStringLiteral("errori.ignoto"), QStringLiteral("nav.overview"), QStringLiteral("nav.more"),
    };
    vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
    const vl::S italian = veltest::waitOrThrow(vl::S::load(QStringLiteral("it")));
    for (const QString& language : vl::S::supportedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const Flat own = readShipped(language);
        const vl::S table = veltest::waitOrThrow(vl::S::load(language));
        ASSERT_EQ(table.language(), language);
        for (const QString& key : keys) {
            EXPECT_EQ(table.t(key), own.at(key)) << key.toStdString();
            if (language != QLatin1String("it") && key != QLatin1String("common.ok")) {
                EXPECT_NE(table.t(key), italian.t(key)) << key.toStdString() << " left in Italian";
            }
        }
        EXPECT_EQ(table.t(QStringLiteral("errori.oggetto"), {{QStringLiteral("dove"), QStringLiteral("Agenda")}}).count(QStringLiteral("Agenda")), 1);
    }
}

} // namespace

} // namespace language_files_test
