#include "plugins/share/share_plugin.h"

#include "tests/plugins/plugin_test_harness.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace velplugins::test {
namespace share_plugin_test {
namespace {

const QString kChannel = QStringLiteral("vl_studio/share");

class SharePluginTest : public PluginTest {
protected:
    SharePluginTest() { registerSharePlugin(&m_registrar); }

    QString makeFile(const QString& relative)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("receipt");
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(SharePluginTest, OneFileIsHandedToTheSystem)
{
    UrlCatcher catcher({QStringLiteral("file")});
    const QString path = makeFile(QStringLiteral("receipt.pdf"));
    const CallOutcome outcome =
        call(kChannel, QStringLiteral("shareFiles"), args({{"paths", quadro::EncodableList{path}}, {"text", "Receipt"}}));
    EXPECT_EQ(stringOf(outcome), QStringLiteral("success"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.first(), QUrl::fromLocalFile(path));
}

TEST_F(SharePluginTest, SeveralFilesOpenTheirCommonFolder)
{
    UrlCatcher catcher({QStringLiteral("file")});
    const QString first = makeFile(QStringLiteral("export/photos/a.jpg"));
    const QString second = makeFile(QStringLiteral("export/documents/b.pdf"));
    const CallOutcome outcome =
        call(kChannel, QStringLiteral("shareFiles"), args({{"paths", quadro::EncodableList{first, second}}, {"subject", "Export"}}));
    EXPECT_EQ(stringOf(outcome), QStringLiteral("success"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.first(), QUrl::fromLocalFile(QDir::cleanPath(m_dir.filePath(QStringLiteral("export")))));
}

TEST_F(SharePluginTest, MissingFileIsReportedAndNothingOpens)
{
    UrlCatcher catcher({QStringLiteral("file")});
    const QString present = makeFile(QStringLiteral("a.txt"));
    const CallOutcome outcome = call(kChannel, QStringLiteral("shareFiles"),
                                     args({{"paths", quadro::EncodableList{present, m_dir.filePath(QStringLiteral("gone.txt"))}}}));
    ASSERT_TRUE(outcome.error) << outcome.describe();
    EXPECT_EQ(outcome.error->code(), QStringLiteral("file_not_found"));
    EXPECT_TRUE(catcher.urls.isEmpty());
}

TEST_F(SharePluginTest, MalformedArgumentsAreRefused)
{
    const struct {
        const char* method;
        quadro::EncodableValue arguments;
    } cases[] = {
        {"shareFiles", {}},
        {"shareFiles", args({{"paths", quadro::EncodableList{}}})},
        {"shareFiles", args({{"paths", "/tmp/a.txt"}})},
        {"shareFiles", args({{"paths", quadro::EncodableList{5}}})},
        {"shareText", {}},
        {"shareText", args({{"text", 5}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const CallOutcome outcome = call(kChannel, QString::fromLatin1(c.method), c.arguments);
        ASSERT_TRUE(outcome.error) << outcome.describe();
        EXPECT_EQ(outcome.error->code(), QStringLiteral("bad_args"));
    }
}

TEST_F(SharePluginTest, SystemThatRefusesAnswersUnavailable)
{
    // The offscreen platform has no document opener; other platforms would really open it.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "needs the offscreen platform";
    const QString path = makeFile(QStringLiteral("a.txt"));
    const CallOutcome outcome = call(kChannel, QStringLiteral("shareFiles"), args({{"paths", quadro::EncodableList{path}}}));
    ASSERT_TRUE(outcome.error) << outcome.describe();
    EXPECT_EQ(outcome.error->code(), QStringLiteral("unavailable"));
}

TEST_F(SharePluginTest, TextGoesToTheClipboard)
{
    QGuiApplication::clipboard()->clear();
    const CallOutcome outcome = call(kChannel, QStringLiteral("shareText"), args({{"text", "Booked: Tuesday 10:00"}}));
    EXPECT_EQ(stringOf(outcome), QStringLiteral("clipboard"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Booked: Tuesday 10:00"));
}

TEST_F(SharePluginTest, UnknownMethodIsMissing)
{
    EXPECT_TRUE(call(kChannel, QStringLiteral("shareUri")).missing);
}

} // namespace
} // namespace share_plugin_test
} // namespace velplugins::test
