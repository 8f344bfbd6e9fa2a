#include "vl_studio/core/i18n/canvas_bundle.h"
#include "vel_kit/i18n/s.h"

#include "tests/support/task_wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace canvas_bundle_test {

namespace {

QStringList g_lines;

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_lines.append(message);
}

class CanvasBundleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousFolder = vl::S::assetsFolder();
        vl::S::setAssetsFolder(m_dir.path());
        QDir(m_dir.path()).mkpath(QStringLiteral("packages/vel_canvas_ui/assets/i18n"));
        g_lines.clear();
        m_previousHandler = qInstallMessageHandler(collect);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        vl::S::setAssetsFolder(m_previousFolder);
    }

    void write(const QString& relative, const QByteArray& content)
    {
        QFile file(m_dir.path() + QLatin1Char('/') + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
    QString m_previousFolder;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(CanvasBundleTest, LoadsTheLanguagesObjectOrAnEmptyTableWithTheReason)
{
    write(vl::canvasBundlePath(QStringLiteral("de")), R"({"tools": {"brush": "Pinsel"}})");
    write(vl::canvasBundlePath(QStringLiteral("fr")), R"(["not", "an", "object"])");
    write(vl::canvasBundlePath(QStringLiteral("es")), R"({"broken": )");
    struct Case {
        QString language;
        nlohmann::ordered_json expected;
        QString logged;
    };
    const Case cases[] = {
        {QStringLiteral("de"), nlohmann::ordered_json::parse(R"({"tools": {"brush": "Pinsel"}})"), QString()},
        {QStringLiteral("fr"), nlohmann::ordered_json::object(), QStringLiteral("i18n_canvas_bundle_not_an_object lang=fr")},
        {QStringLiteral("es"), nlohmann::ordered_json::object(), QStringLiteral("i18n_canvas_bundle_load_failed lang=es err=")},
        {QStringLiteral("pt"), nlohmann::ordered_json::object(), QStringLiteral("i18n_canvas_bundle_load_failed lang=pt err=")},
    };
    for (const Case& c : cases) {
        g_lines.clear();
        EXPECT_EQ(veltest::waitOrThrow(vl::loadCanvasBundle(c.language)), c.expected) << c.language.toStdString();
        if (c.logged.isEmpty())
            EXPECT_TRUE(g_lines.isEmpty()) << c.language.toStdString();
        else
            EXPECT_EQ(g_lines.filter(c.logged).size(), 1) << c.language.toStdString();
    }
}

TEST_F(CanvasBundleTest, ACodeThatClimbsOutOfTheFolderIsNeverRead)
{
    // A valid object right beside the language folder's parent: a path-like code must not reach it.
    write(QStringLiteral("packages/vel_canvas_ui/assets/secret.json"), R"({"leak": true})");
    EXPECT_EQ(veltest::waitOrThrow(vl::loadCanvasBundle(QStringLiteral("../secret"))), nlohmann::ordered_json::object());
    EXPECT_EQ(g_lines.filter(QStringLiteral("i18n_canvas_bundle_load_failed lang=../secret")).size(), 1);
}

} // namespace

} // namespace canvas_bundle_test
