#include "vl_studio/core/utils/file_privati.h"

#include "platform/files/file_error.h"
#include "tests/support/task_wait.h"
#include "tests/support/url_catcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace file_privati_test {

namespace {

unsigned modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FilePrivatiTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedFolder = vl::cartellaTemporanea;
        m_savedPdfOpener = vl::apriConIlSistema;
        m_savedFileOpener = vl::apriFileConIlSistema;
        const QString root = m_root.path();
        vl::cartellaTemporanea = [root] { return root; };
    }
    void TearDown() override
    {
        vl::cartellaTemporanea = m_savedFolder;
        vl::apriConIlSistema = m_savedPdfOpener;
        vl::apriFileConIlSistema = m_savedFileOpener;
    }

    QStringList filesInFolder() const { return QDir(vl::cartellaPdfAperti()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_root;
    veltest::UrlCatcher m_catcher{{QStringLiteral("file")}};
    std::function<QString()> m_savedFolder;
    std::function<void(const QString&, const QString&)> m_savedPdfOpener;
    std::function<void(const QString&, const QString&)> m_savedFileOpener;
};

TEST_F(FilePrivatiTest, PdfIsWrittenPrivatelyAndOpenedWithTheSystem)
{
    veltest::waitOrThrow(vl::apriPdfPrivato("consenso", "%PDF-1.7 dati"));

    const QString expected = m_root.filePath("pdf_aperti/consenso.pdf");
    ASSERT_EQ(m_catcher.urls.size(), 1);
    EXPECT_EQ(m_catcher.urls.front(), QUrl::fromLocalFile(expected));
    EXPECT_EQ(contentOf(expected), "%PDF-1.7 dati");
    EXPECT_EQ(modeOf(m_root.filePath("pdf_aperti")), 0700u);
    EXPECT_EQ(modeOf(expected), 0600u);
}

TEST_F(FilePrivatiTest, PdfNamesAreCleanedAndGetOneExtension)
{
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Consenso Mario Rossì", "Consenso_Mario_Ross_.pdf"},
        {"modulo firmato.pdf", "modulo_firmato.pdf"},
        {"MODULO.PDF", "MODULO.PDF.pdf"},
        {"../../etc/passwd", ".._.._etc_passwd.pdf"},
        {"tatuaggio 🎨", "tatuaggio__.pdf"}, // one "_" per character, not per UTF-16 unit
        {"a-b_c.1", "a-b_c.1.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString path;
        vl::apriConIlSistema = [&path](const QString& opened, const QString& type) {
            path = opened;
            EXPECT_EQ(type, "application/pdf");
        };
        veltest::waitOrThrow(vl::apriPdfPrivato(QString::fromUtf8(c.name), "pdf"));
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromUtf8(c.expected));
        EXPECT_EQ(QFileInfo(path).absolutePath(), m_root.filePath("pdf_aperti"));
        EXPECT_EQ(contentOf(path), "pdf");
    }
}

TEST_F(FilePrivatiTest, DataFileKeepsItsCleanedNameAndOpensAsJson)
{
    QString path;
    QString type;
    vl::apriFileConIlSistema = [&](const QString& p, const QString& t) {
        path = p;
        type = t;
    };
    veltest::waitOrThrow(vl::apriFilePrivato("export cliente.json", R"({"nome":"Anna"})"));
    EXPECT_EQ(path, m_root.filePath("pdf_aperti/export_cliente.json"));
    EXPECT_EQ(type, "application/json");
    EXPECT_EQ(contentOf(path), R"({"nome":"Anna"})");
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST_F(FilePrivatiTest, OnlyTheFileOpenedLastStays)
{
    veltest::waitOrThrow(vl::apriPdfPrivato("primo", "1"));
    veltest::waitOrThrow(vl::apriFilePrivato("secondo.json", "2"));
    EXPECT_EQ(filesInFolder(), QStringList{"secondo.json"});
    EXPECT_EQ(m_catcher.urls.size(), 2);
}

TEST_F(FilePrivatiTest, SignOutAndExitRemoveTheFolder)
{
    veltest::waitOrThrow(vl::apriPdfPrivato("consenso", "1"));
    ASSERT_TRUE(QFileInfo::exists(vl::cartellaPdfAperti()));
    veltest::waitOrThrow(vl::dimenticaPdfAperti());
    EXPECT_FALSE(QFileInfo::exists(vl::cartellaPdfAperti()));
    // Nothing to remove is not a failure.
    veltest::waitOrThrow(vl::dimenticaPdfAperti());

    veltest::waitOrThrow(vl::apriPdfPrivato("consenso", "2"));
    vl::dimenticaPdfApertiAllUscita();
    EXPECT_FALSE(QFileInfo::exists(vl::cartellaPdfAperti()));
}

TEST_F(FilePrivatiTest, FailuresReachTheCaller)
{
    // A name made only of dots cannot become a file in the folder.
    EXPECT_THROW(veltest::waitOrThrow(vl::apriFilePrivato("..", "x")), velplat::UnsafePathError);
    EXPECT_TRUE(m_catcher.urls.isEmpty());

    vl::apriConIlSistema = [](const QString&, const QString&) { throw std::runtime_error("no viewer"); };
    EXPECT_THROW(veltest::waitOrThrow(vl::apriPdfPrivato("consenso", "x")), std::runtime_error);

    // A folder that cannot be made (its parent is a file).
    QFile blocker(m_root.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = blocker.fileName();
    vl::cartellaTemporanea = [blocked] { return blocked; };
    EXPECT_THROW(veltest::waitOrThrow(vl::apriPdfPrivato("consenso", "x")), velplat::FileError);
}

} // namespace

} // namespace file_privati_test
