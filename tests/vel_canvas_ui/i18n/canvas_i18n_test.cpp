#include "vel_canvas_ui/i18n/canvas_i18n.h"

#include "tests/support/task_wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace canvas_i18n_test {

namespace {

class CanvasI18nTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = vl::S::assetsFolder();
        vl::S::setAssetsFolder(m_dir.path());
        QDir(m_dir.path()).mkpath(QStringLiteral("packages/vel_canvas_ui/assets/i18n"));
    }

    void TearDown() override { vl::S::setAssetsFolder(m_previous); }

    void write(const QString& language, const QByteArray& content)
    {
        QFile file(m_dir.filePath(velui::CanvasI18n::assetPath(language)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static velui::CanvasI18n loaded(const QString& language)
    {
        velui::CanvasI18n table;
        veltest::waitOrThrow(table.load(language));
        return table;
    }

    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(CanvasI18nTest, LooksUpDottedKeysAndFillsEveryPlaceholder)
{
    write(QStringLiteral("de"), R"({"migration": {"title": "Titel", "body": "{studio} und {studio}, {n} von {x}"},
                                    "group": {"inner": {"deep": "tief"}}, "number": 3})");
    const velui::CanvasI18n table = loaded(QStringLiteral("de"));
    EXPECT_EQ(table.t(QStringLiteral("migration.title")), QStringLiteral("Titel"));
    EXPECT_EQ(table.t(QStringLiteral("group.inner.deep")), QStringLiteral("tief"));
    // Both places of one name are filled; a placeholder with no value stays as written.
    EXPECT_EQ(table.t(QStringLiteral("migration.body"),
                      {{QStringLiteral("studio"), QStringLiteral("Ink")}, {QStringLiteral("n"), QStringLiteral("2")}}),
              QStringLiteral("Ink und Ink, 2 von {x}"));
}

TEST_F(CanvasI18nTest, AMissReturnsTheKeyUntouched)
{
    write(QStringLiteral("en"), R"({"migration": {"title": "Title"}, "number": 3})");
    const velui::CanvasI18n table = loaded(QStringLiteral("en"));
    const struct {
        const char* key;
    } misses[] = {{"migration.absent"}, {"migration"}, {"number"}, {"migration.title.more"}, {"{n}.x"}, {""}};
    for (const auto& miss : misses) {
        const QString key = QString::fromLatin1(miss.key);
        EXPECT_EQ(table.t(key, {{QStringLiteral("n"), QStringLiteral("9")}}), key) << miss.key;
    }
}

TEST_F(CanvasI18nTest, FallsBackToItalianThenToAnEmptyTable)
{
    write(QStringLiteral("it"), R"({"migration": {"title": "Titolo"}})");
    write(QStringLiteral("pt"), "not json");
    write(QStringLiteral("fr"), R"(["a list"])");
    const struct {
        const char* language;
        const char* expected;
    } cases[] = {{"pt", "Titolo"}, {"fr", "Titolo"}, {"es", "Titolo"}, {"xx", "Titolo"}, {"../it", "Titolo"}};
    for (const auto& c : cases)
        EXPECT_EQ(loaded(QString::fromLatin1(c.language)).t(QStringLiteral("migration.title")),
                  QString::fromLatin1(c.expected))
            << c.language;

    QFile::remove(m_dir.filePath(velui::CanvasI18n::assetPath(QStringLiteral("it"))));
    const velui::CanvasI18n none = loaded(QStringLiteral("pt"));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.t(QStringLiteral("migration.title")), QStringLiteral("migration.title"));
}

TEST_F(CanvasI18nTest, ACopyKeepsItsTableAndAScopeServesItsSubtree)
{
    write(QStringLiteral("it"), R"({"k": "uno"})");
    write(QStringLiteral("en"), R"({"k": "one"})");
    velui::CanvasI18n& instance = velui::CanvasI18n::instance();
    veltest::waitOrThrow(instance.load(QStringLiteral("it")));
    const velui::CanvasI18n captured = instance;
    veltest::waitOrThrow(instance.load(QStringLiteral("en")));
    EXPECT_EQ(captured.t(QStringLiteral("k")), QStringLiteral("uno"));
    EXPECT_EQ(instance.t(QStringLiteral("k")), QStringLiteral("one"));

    QWidget outside;
    QWidget scoped;
    auto* inner = new QWidget(&scoped);
    velui::CanvasI18n::setScope(&scoped, captured);
    EXPECT_EQ(velui::CanvasI18n::of(inner).t(QStringLiteral("k")), QStringLiteral("uno"));
    EXPECT_EQ(velui::CanvasI18n::of(&outside).t(QStringLiteral("k")), QStringLiteral("one"));
}

TEST_F(CanvasI18nTest, ShippedFilesHoldTheSameKeysInEveryLanguage)
{
    vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
    const char* keys[] = {"migration.title", "migration.body", "migration.body_legacy", "migration.source",
                          "migration.safety", "migration.one_way", "migration.later", "migration.confirm",
                          "migration.elsewhere_title", "migration.elsewhere_body", "migration.ok",
                          "migration.done_title", "migration.done_body", "migration.renamed",
                          "migration.failed_title", "migration.error_email", "migration.error_retry",
                          "migration.error_terminal", "tenancy.retry"};
    for (const QString& language : vl::S::supportedLanguages()) {
        const velui::CanvasI18n table = loaded(language);
        for (const char* key : keys) {
            const QString text = table.t(QString::fromLatin1(key));
            EXPECT_NE(text, QString::fromLatin1(key)) << language.toStdString() << " " << key;
        }
        EXPECT_TRUE(table.t(QStringLiteral("migration.elsewhere_body")).contains(QStringLiteral("{principal}")))
            << language.toStdString();
    }
}

} // namespace

} // namespace canvas_i18n_test
