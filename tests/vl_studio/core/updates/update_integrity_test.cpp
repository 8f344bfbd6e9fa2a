#include "vl_studio/core/updates/update_integrity.h"

#include "platform/crypto/ed25519_key_pair.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/updates/zip_di_prova.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace update_integrity_test {

namespace {

const QString kHost = QStringLiteral("download.velarion.studio");

TEST(UpdateIntegrity, OnlyHttpsOnTheDownloadHostIsAllowed)
{
    struct Case {
        std::optional<QString> url;
        bool allowed;
    };
    const Case cases[] = {
        {QStringLiteral("https://download.velarion.studio/win/VLStudio.zip"), true},
        {QStringLiteral("https://DOWNLOAD.Velarion.Studio/win/VLStudio.zip"), true},
        {QStringLiteral("http://download.velarion.studio/win/VLStudio.zip"), false},
        {QStringLiteral("https://cdn.velarion.studio/win/VLStudio.zip"), false},
        {QStringLiteral("https://evil.download.velarion.studio/x.zip"), false},
        {QStringLiteral("https://download.velarion.studio.evil.com/x.zip"), false},
        {QStringLiteral("https://user@download.velarion.studio/x.zip"), false},
        {QStringLiteral("https://download.velarion.studio:8443/x.zip"), false},
        {QStringLiteral("ftp://download.velarion.studio/x.zip"), false},
        {QStringLiteral("not an address"), false},
        {std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::isAllowedUpdateUrl(c.url, kHost), c.allowed) << c.url.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(UpdateIntegrity, ADigestIsSixtyFourHexDigitsTrimmedAndLowerCased)
{
    const QString good = QString(QStringLiteral("ab")).repeated(32);
    struct Case {
        std::optional<QString> value;
        std::optional<QString> parsed;
    };
    const Case cases[] = {
        {good, good},
        {QStringLiteral("  ") + good.toUpper() + QStringLiteral("\n"), good},
        {good.left(63), std::nullopt},
        {good.left(63) + QStringLiteral("g"), std::nullopt},
        {good + QStringLiteral("a"), std::nullopt},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::parseSha256(c.value), c.parsed) << c.value.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(UpdateIntegrity, TheFileDigestIsTheSha256OfItsBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    // The published SHA-256 test vector of "abc".
    const QString abc = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(veltest::waitOrThrow(vl::sha256OfFile(path)), abc);
    EXPECT_TRUE(veltest::waitOrThrow(vl::fileMatchesSha256(path, QStringLiteral(" ") + abc.toUpper())));
    EXPECT_FALSE(veltest::waitOrThrow(vl::fileMatchesSha256(path, QString(abc).replace(0, 1, QLatin1Char('c')))));
    EXPECT_FALSE(veltest::waitOrThrow(vl::fileMatchesSha256(path, abc.left(63))));
    EXPECT_THROW(veltest::waitOrThrow(vl::sha256OfFile(dir.filePath(QStringLiteral("missing")))),
                 vl::ArchivioAggiornamentoError);
}

TEST(UpdateIntegrity, OnlyTheReleaseKeysSignatureOfThisReleaseIsValid)
{
    const auto key = velplat::Ed25519KeyPair::generate();
    const auto other = velplat::Ed25519KeyPair::generate();
    const QString sha = QString(QStringLiteral("0f")).repeated(32);
    const QByteArray good = key.sign(vl::testoFirmatoRilascio(QStringLiteral("windows"), QStringLiteral("2.0.1+130"), sha));
    QByteArray flipped = good;
    flipped[10] = char(flipped[10] ^ 0x01);

    struct Case {
        const char* what;
        QByteArray publicKey;
        QString platform;
        QString release;
        QString sha;
        QByteArray signature;
        bool valid;
    };
    const Case cases[] = {
        {"good", key.publicKey(), QStringLiteral("windows"), QStringLiteral("2.0.1+130"), sha, good, true},
        {"digest in upper case", key.publicKey(), QStringLiteral("windows"), QStringLiteral("2.0.1+130"), sha.toUpper(), good, true},
        {"flipped bit", key.publicKey(), QStringLiteral("windows"), QStringLiteral("2.0.1+130"), sha, flipped, false},
        {"other key", other.publicKey(), QStringLiteral("windows"), QStringLiteral("2.0.1+130"), sha, good, false},
        {"other release", key.publicKey(), QStringLiteral("windows"), QStringLiteral("2.0.0+129"), sha, good, false},
        {"other platform", key.publicKey(), QStringLiteral("linux"), QStringLiteral("2.0.1+130"), sha, good, false},
        {"other digest", key.publicKey(), QStringLiteral("windows"), QStringLiteral("2.0.1+130"), QString(sha).replace(0, 1, QLatin1Char('1')), good, false},
        {"no key configured", QByteArray(), QStringLiteral("windows"), QStringLiteral("2.0.1+130"), sha, good, false},
        {"truncated signature", key.publicKey(), QStringLiteral("windows"), QStringLiteral("2.0.1+130"), sha, good.left(63), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::firmaRilascioValida(c.publicKey, c.platform, c.release, c.sha, c.signature), c.valid) << c.what;
}

TEST(UpdateIntegrity, ArchivePathsStayUnderTheStagingFolder)
{
    QTemporaryDir dir;
    const QString stage = dir.filePath(QStringLiteral("stage"));
    struct Case {
        QString entry;
        std::optional<QString> path; // relative to the staging folder
    };
    const Case cases[] = {
        {QStringLiteral("VLStudio.exe"), QStringLiteral("VLStudio.exe")},
        {QStringLiteral("lib/x.dll"), QStringLiteral("lib/x.dll")},
        {QStringLiteral("lib\\x.dll"), QStringLiteral("lib/x.dll")},
        {QStringLiteral("./lib/./x"), QStringLiteral("lib/x")},
        {QStringLiteral("lib//x/"), QStringLiteral("lib/x")},
        {QStringLiteral("../x"), std::nullopt},
        {QStringLiteral("lib/../../x"), std::nullopt},
        {QStringLiteral("lib\\..\\x"), std::nullopt},
        {QStringLiteral("/etc/passwd"), std::nullopt},
        {QStringLiteral("\\Windows\\x"), std::nullopt},
        {QStringLiteral("C:x.dll"), std::nullopt},
        {QStringLiteral("c:\\x.dll"), std::nullopt},
        {QStringLiteral("lib/x.dll:stream"), std::nullopt},
        {QStringLiteral("./."), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QString> expected
            = c.path ? std::optional<QString>(stage + QLatin1Char('/') + *c.path) : std::nullopt;
        EXPECT_EQ(vl::safeArchivePath(stage, c.entry), expected) << c.entry.toStdString();
        EXPECT_EQ(vl::safeArchivePath(stage + QLatin1Char('/'), c.entry), expected) << c.entry.toStdString();
    }
}

TEST(UpdateIntegrity, ALinkInTheStagingFolderCannotLeadOut)
{
    QTemporaryDir dir;
    const QString stage = dir.filePath(QStringLiteral("stage"));
    ASSERT_TRUE(QDir().mkpath(stage));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside")), stage + QStringLiteral("/out")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("outside"))));
    EXPECT_EQ(vl::safeArchivePath(stage, QStringLiteral("out/x.dll")), std::nullopt);
}

TEST(UpdateIntegrity, AGoodArchiveIsUnpackedWithItsFoldersAndBytes)
{
    QTemporaryDir dir;
    const QString stage = dir.filePath(QStringLiteral("stage"));
    ASSERT_TRUE(QDir().mkpath(stage));
    QFile old(stage + QStringLiteral("/VLStudio.exe"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and longer content");
    old.close();

    const QByteArray archive = veltest::zipDi({{"plugins/", ""},
                                               {"VLStudio.exe", "new exe"},
                                               {"lib\\core.dll", "core"},
                                               {"./data/empty.txt", ""}});
    EXPECT_TRUE(veltest::waitOrThrow(vl::extractUpdateArchive(archive, stage)));
    EXPECT_TRUE(QFileInfo(stage + QStringLiteral("/plugins")).isDir());
    EXPECT_EQ(veltest::leggi(stage + QStringLiteral("/VLStudio.exe")), QByteArray("new exe"));
    EXPECT_EQ(veltest::leggi(stage + QStringLiteral("/lib/core.dll")), QByteArray("core"));
    EXPECT_TRUE(QFileInfo(stage + QStringLiteral("/data/empty.txt")).isFile());
    EXPECT_EQ(QFileInfo(stage + QStringLiteral("/data/empty.txt")).size(), 0);
}

TEST(UpdateIntegrity, OneClimbingEntryRefusesTheWholeArchiveBeforeAnyWrite)
{
    const char* bad[] = {"../evil.dll", "lib/../../evil.dll", "/abs.dll", "D:evil.dll"};
    for (const char* name : bad) {
        QTemporaryDir dir;
        const QString stage = dir.filePath(QStringLiteral("stage"));
        ASSERT_TRUE(QDir().mkpath(stage));
        const QByteArray archive = veltest::zipDi({{"VLStudio.exe", "exe"}, {"lib/a.dll", "a"}, {name, "evil"}});
        EXPECT_FALSE(veltest::waitOrThrow(vl::extractUpdateArchive(archive, stage))) << name;
        EXPECT_TRUE(QDir(stage).isEmpty()) << name;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("evil.dll")))) << name;
    }
}

TEST(UpdateIntegrity, ATruncatedOrForeignArchiveFailsClearly)
{
    QTemporaryDir dir;
    const QString stage = dir.filePath(QStringLiteral("stage"));
    ASSERT_TRUE(QDir().mkpath(stage));
    const QByteArray archive = veltest::zipDi({{"VLStudio.exe", std::string(4096, 'x')}});
    const QByteArray inputs[] = {archive.left(archive.size() / 2), QByteArray("plain text, not a zip"), QByteArray()};
    for (const QByteArray& input : inputs) {
        EXPECT_THROW(veltest::waitOrThrow(vl::extractUpdateArchive(input, stage)), vl::ArchivioAggiornamentoError);
        EXPECT_TRUE(QDir(stage).isEmpty());
    }
}

} // namespace

} // namespace update_integrity_test
