#include "vl_studio/core/vault/file_chiave_backup.h"

#include "tests/vl_studio/core/vault/vlsbak_test_support.h"

#include <gtest/gtest.h>

namespace file_chiave_backup_test {

namespace {

const QString kCodice = QString::fromLatin1(veltest::kCodice);
const QString kAltro = QString::fromLatin1(veltest::kAltroCodice);
const QString kStudio = QStringLiteral("0123456789abcdef0123456789abcdef");

QByteArray testo(const std::string& json)
{
    return QByteArray::fromStdString(json);
}

TEST(FileChiaveBackup, WritesCompactJsonThatReadsBack)
{
    const vl::FileChiaveBackup file{kCodice, kStudio, {kAltro}, 1700000000123};
    const QByteArray byte = file.inByte();
    EXPECT_EQ(byte, "{\"formato\":\"vlskey/1\",\"codice\":\"" + kCodice.toLatin1() + "\",\"vault_studio_id\":\"" +
                        kStudio.toLatin1() + "\",\"precedenti\":[\"" + kAltro.toLatin1() + "\"],\"scritto_ms\":1700000000123}");
    const std::optional<vl::FileChiaveBackup> letto = vl::FileChiaveBackup::daByte(byte);
    ASSERT_TRUE(letto.has_value());
    EXPECT_EQ(letto->codice, kCodice);
    EXPECT_EQ(letto->vaultStudioId, kStudio);
    EXPECT_EQ(letto->precedenti, QStringList{kAltro});
    EXPECT_EQ(letto->scrittoMs, 1700000000123);
    EXPECT_FALSE(file.toString().contains(kCodice));
}

TEST(FileChiaveBackup, ReadsOnlyValidFiles)
{
    const std::string codice = kCodice.toStdString();
    const std::string minuscolo = kCodice.toLower().toStdString();
    const std::string altro = kAltro.toStdString();
    const std::string studio = kStudio.toStdString();
    struct Caso {
        std::string json;
        bool valido;
        QString codice = {};
        QStringList precedenti = {};
        qint64 scrittoMs = 0;
    };
    const std::string base = R"({"formato":"vlskey/1","codice":")" + codice + R"(","vault_studio_id":")" + studio + "\"";
    const Caso casi[] = {
        {base + R"(,"precedenti":[7,")" + altro + R"(",""],"scritto_ms":5})", true, kCodice, {kAltro}, 5},
        {base + R"(,"precedenti":"no","scritto_ms":"5"})", true, kCodice, {}, 0},
        {base + "}", true, kCodice, {}, 0},
        {R"({"formato":"vlskey/1","codice":")" + minuscolo + R"(","vault_studio_id":")" + studio + "\"}", true,
         kCodice.toLower(), {}, 0},
        {R"({"formato":"vlskey/1","codice":")" + codice.substr(0, 8) + "-" + codice.substr(8) +
             R"(","vault_studio_id":")" + studio + "\"}",
         false},
        {R"({"formato":"vlskey/1","codice":")" + codice + R"(","vault_studio_id":")" + kStudio.toUpper().toStdString() + "\"}",
         false},
        {R"({"formato":"vlskey/2","codice":")" + codice + R"(","vault_studio_id":")" + studio + "\"}", false},
        {R"({"formato":"vlskey/1","codice":")" + codice.substr(0, 47) + "U" + R"(","vault_studio_id":")" + studio + "\"}",
         false},
        {"[1,2]", false},
        {base + ",\"x\":\"\xff\"}", false},
        {"", false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.json);
        const std::optional<vl::FileChiaveBackup> letto = vl::FileChiaveBackup::daByte(testo(caso.json));
        ASSERT_EQ(letto.has_value(), caso.valido);
        if (!letto)
            continue;
        EXPECT_EQ(letto->codice, caso.codice);
        EXPECT_EQ(letto->precedenti, caso.precedenti);
        EXPECT_EQ(letto->scrittoMs, caso.scrittoMs);
    }
}

TEST(FileChiaveBackup, EqualityIgnoresTimeOrderAndRepeats)
{
    const vl::FileChiaveBackup a{kCodice, kStudio, {kAltro, kCodice.toLower()}, 1};
    EXPECT_TRUE(a.ugualeA({kCodice, kStudio, {kCodice.toLower(), kAltro, kAltro}, 99}));
    EXPECT_FALSE(a.ugualeA({kCodice, kStudio, {kAltro}, 1}));
    EXPECT_FALSE(a.ugualeA({kAltro, kStudio, {kAltro, kCodice.toLower()}, 1}));
    EXPECT_FALSE(a.ugualeA({kCodice, QString(32, QLatin1Char('f')), {kAltro, kCodice.toLower()}, 1}));
}

} // namespace

} // namespace file_chiave_backup_test
