#include "vl_studio/core/utils/file_download.h"

#include "vl_studio/core/utils/file_errors.h"
#include "tests/support/task_wait.h"
#include "tests/support/url_catcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace file_download_test {

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveBinaryFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedFolder = vl::cartellaDownload;
        const QString downloads = m_root.filePath("Downloads");
        QDir().mkpath(downloads);
        vl::cartellaDownload = [downloads] { return downloads; };
    }
    void TearDown() override { vl::cartellaDownload = m_savedFolder; }

    QString downloads(const QString& name = {}) const
    {
        return name.isEmpty() ? m_root.filePath("Downloads") : m_root.filePath("Downloads/" + name);
    }

    QTemporaryDir m_root;
    veltest::UrlCatcher m_catcher{{QStringLiteral("file")}};
    std::function<QString()> m_savedFolder;
};

TEST_F(SaveBinaryFileTest, SavesInDownloadsOpensAndReturnsThePath)
{
    const QString path = veltest::waitOrThrow(vl::saveBinaryFile("ricevuta 12.pdf", "%PDF ricevuta"));
    EXPECT_EQ(path, downloads("ricevuta 12.pdf"));
    EXPECT_EQ(contentOf(path), "%PDF ricevuta");
    ASSERT_EQ(m_catcher.urls.size(), 1);
    EXPECT_EQ(m_catcher.urls.front(), QUrl::fromLocalFile(path));
}

TEST_F(SaveBinaryFileTest, NeverReplacesAnExistingFile)
{
    const QString first = veltest::waitOrThrow(vl::saveBinaryFile("report.pdf", "uno"));
    const QString second = veltest::waitOrThrow(vl::saveBinaryFile("report.pdf", "due"));
    const QString third = veltest::waitOrThrow(vl::saveBinaryFile("report.pdf", "tre"));
    const QString noExtension = veltest::waitOrThrow(vl::saveBinaryFile("LEGGIMI", "a"));
    const QString noExtensionAgain = veltest::waitOrThrow(vl::saveBinaryFile("LEGGIMI", "b"));

    EXPECT_EQ(first, downloads("report.pdf"));
    EXPECT_EQ(second, downloads("report (2).pdf"));
    EXPECT_EQ(third, downloads("report (3).pdf"));
    EXPECT_EQ(noExtensionAgain, downloads("LEGGIMI (2)"));
    EXPECT_EQ(contentOf(first), "uno");
    EXPECT_EQ(contentOf(second), "due");
    EXPECT_EQ(contentOf(third), "tre");
    EXPECT_EQ(contentOf(noExtension), "a");

    // A dangling link is not taken over either: writing through it would land elsewhere.
    ASSERT_TRUE(QFile::link(m_root.filePath("altrove.txt"), downloads("note.txt")));
    EXPECT_EQ(veltest::waitOrThrow(vl::saveBinaryFile("note.txt", "n")), downloads("note (2).txt"));
    EXPECT_FALSE(QFile::exists(m_root.filePath("altrove.txt")));
}

TEST_F(SaveBinaryFileTest, KeepsOnlyASafeBaseNameInsideDownloads)
{
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"../../.bashrc", "bashrc"},
        {"/etc/passwd", "passwd"},
        {R"(C:\Users\anna\Desktop\fattura.pdf)", "fattura.pdf"},
        {"a<b>:c|d?e*.txt", "a_b__c_d_e_.txt"},
        {"riga\nnuova.txt", "riga_nuova.txt"},
        {"  Consenso Rossì.pdf  ", "Consenso Rossì.pdf"},
        {"nome.", "nome"},
        {"..", "download"},
        {"cartella/", "download"},
        {"", "download"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vl::nomeFileDownload(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected));
    }

    const QString path = veltest::waitOrThrow(vl::saveBinaryFile("../../fuori.pdf", "x"));
    EXPECT_EQ(path, downloads("fuori.pdf"));
    EXPECT_FALSE(QFile::exists(m_root.filePath("fuori.pdf")));
}

TEST_F(SaveBinaryFileTest, AMissingFolderIsAFailureForTheCaller)
{
    const QString missing = m_root.filePath("nessuna");
    vl::cartellaDownload = [missing] { return missing; };
    EXPECT_THROW(veltest::waitOrThrow(vl::saveBinaryFile("a.pdf", "x")), std::exception);
    EXPECT_TRUE(m_catcher.urls.isEmpty());
}

TEST(DownloadTextFile, IsOnlyForTheWebBuild)
{
    try {
        veltest::waitOrThrow(vl::downloadTextFile("note.txt", "testo"));
        FAIL() << "downloadTextFile succeeded";
    } catch (const vl::UnsupportedOperationError& error) {
        EXPECT_STREQ(error.what(), "downloadTextFile is only supported on web");
    }
}

} // namespace

} // namespace file_download_test
