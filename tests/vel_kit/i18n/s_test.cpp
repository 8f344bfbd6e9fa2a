#include "vel_kit/i18n/s.h"

#include "tests/support/task_wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace s_test {

namespace {

QStringList g_messages;

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages.append(message);
}

// Captures the log lines written while it lives.
class LogCapture {
public:
    LogCapture()
    {
        g_messages.clear();
        m_previous = qInstallMessageHandler(collect);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    int count(const QString& line) const { return int(g_messages.count(line)); }
    int countContaining(const QString& part) const { return int(g_messages.filter(part).size()); }

private:
    QtMessageHandler m_previous = nullptr;
};

class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("i18n"));
        vl::S::setAssetsFolder(m_dir.path());
    }

    void write(const QString& language, const QByteArray& content)
    {
        QFile file(m_dir.path() + QStringLiteral("/i18n/") + language + QStringLiteral(".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    vl::S load(const QString& code) { return veltest::waitOrThrow(vl::S::load(code)); }

    QTemporaryDir m_dir;
};

TEST_F(TextTableTest, UnknownLanguageLoadsEnglishAndBecomesCurrent)
{
    write(QStringLiteral("en"), R"({"common": {"save": "Save"}})");
    write(QStringLiteral("it"), R"({"common": {"save": "Salva"}})");
    const vl::S table = load(QStringLiteral("xx"));
    EXPECT_EQ(table.language(), QStringLiteral("en"));
    EXPECT_EQ(table.t(QStringLiteral("common.save")), QStringLiteral("Save"));
    EXPECT_EQ(vl::S::current().language(), QStringLiteral("en"));
    EXPECT_EQ(vl::S::current().t(QStringLiteral("common.save")), QStringLiteral("Save"));
}

TEST_F(TextTableTest, FallbackOrderDependsOnTheLanguage)
{
    // Each file names itself under "who"; "only_en" and "only_it" exist in one file each.
    write(QStringLiteral("it"), R"({"who": "it", "only_it": "ciao", "both": "it"})");
    write(QStringLiteral("en"), R"({"who": "en", "only_en": "hello", "both": "en"})");
    write(QStringLiteral("de"), R"({"who": "de"})");
    struct Case {
        const char* language;
        const char* both;
        const char* onlyEn;
        const char* onlyIt;
    };
    const Case cases[] = {
        {"en", "en", "hello", "ciao"},
        {"it", "it", "hello", "ciao"},
        {"de", "en", "hello", "ciao"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const vl::S table = load(QString::fromLatin1(c.language));
        EXPECT_EQ(table.t(QStringLiteral("who")), QString::fromLatin1(c.language));
        EXPECT_EQ(table.t(QStringLiteral("both")), QString::fromLatin1(c.both));
        EXPECT_EQ(table.t(QStringLiteral("only_en")), QString::fromLatin1(c.onlyEn));
        EXPECT_EQ(table.t(QStringLiteral("only_it")), QString::fromLatin1(c.onlyIt));
    }
    // English is consulted before Italian for a key both have.
    write(QStringLiteral("it"), R"({"shared": "italiano"})");
    write(QStringLiteral("en"), R"({"shared": "english"})");
    EXPECT_EQ(load(QStringLiteral("fr")).t(QStringLiteral("shared")), QStringLiteral("english"));
}

TEST_F(TextTableTest, OnlyStringLeavesAreTexts)
{
    write(QStringLiteral("es"), R"({"errori": {"rete": "Sin red"}, "numero": 3, "lista": ["a"], "a": {"b": {"c": "profondo"}}})");
    write(QStringLiteral("it"), R"({"numero": "tre"})");
    write(QStringLiteral("en"), "{}");
    const vl::S table = load(QStringLiteral("es"));
    EXPECT_EQ(table.t(QStringLiteral("errori.rete")), QStringLiteral("Sin red"));
    EXPECT_EQ(table.t(QStringLiteral("a.b.c")), QStringLiteral("profondo"));
    EXPECT_EQ(table.t(QStringLiteral("errori")), QStringLiteral("errori"));
    EXPECT_EQ(table.t(QStringLiteral("numero")), QStringLiteral("tre"));
    EXPECT_EQ(table.t(QStringLiteral("lista")), QStringLiteral("lista"));
    EXPECT_EQ(table.t(QStringLiteral("errori.rete.x")), QStringLiteral("errori.rete.x"));
    EXPECT_EQ(table.t(QString()), QString());
}

TEST_F(TextTableTest, PlaceholdersAreFilledInOrderAndUnknownOnesStay)
{
    write(QStringLiteral("it"), R"({"invito": "{studio} ti aspetta: {studio} alle {ora}, {nome}"})");
    const vl::S table = load(QStringLiteral("it"));
    EXPECT_EQ(table.t(QStringLiteral("invito"), {{QStringLiteral("studio"), QStringLiteral("Ink")}}),
              QStringLiteral("Ink ti aspetta: Ink alle {ora}, {nome}"));
    EXPECT_EQ(table.t(QStringLiteral("invito"), {{QStringLiteral("nome"), QStringLiteral("{ora}")},
                                                 {QStringLiteral("ora"), QStringLiteral("10")}}),
              QStringLiteral("{studio} ti aspetta: {studio} alle 10, 10"));
    EXPECT_EQ(table.t(QStringLiteral("manca.{n}"), {{QStringLiteral("n"), QStringLiteral("3")}}),
              QStringLiteral("manca.{n}"));
    const vl::S::Lookup lookup = table.lookup();
    EXPECT_EQ(lookup(QStringLiteral("invito"), {{QStringLiteral("studio"), QStringLiteral("A")},
                                                {QStringLiteral("ora"), QStringLiteral("9")},
                                                {QStringLiteral("nome"), QStringLiteral("Eva")}}),
              QStringLiteral("A ti aspetta: A alle 9, Eva"));
}

TEST_F(TextTableTest, FallbackAndMissingKeysAreLoggedOncePerRun)
{
    write(QStringLiteral("it"), R"({"solo_italiano_f7": "Solo in italiano"})");
    write(QStringLiteral("en"), "{}");
    write(QStringLiteral("es"), "{}");
    const vl::S table = load(QStringLiteral("es"));
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table.t(QStringLiteral("solo_italiano_f7")), QStringLiteral("Solo in italiano"));
        EXPECT_EQ(table.t(QStringLiteral("da_nessuna_parte_f7")), QStringLiteral("da_nessuna_parte_f7"));
    }
    EXPECT_EQ(log.count(QStringLiteral("[i18n] i18n_fallback lang=es key=solo_italiano_f7")), 1);
    EXPECT_EQ(log.count(QStringLiteral("[i18n] i18n_missing_everywhere key=da_nessuna_parte_f7")), 1);
}

TEST_F(TextTableTest, BadFilesGiveEmptyTablesAndLookupsFallBack)
{
    write(QStringLiteral("it"), R"({"common": {"ok": "Va bene"}})");
    write(QStringLiteral("en"), R"(["not", "an", "object"])");
    write(QStringLiteral("fr"), R"({"common": )");
    LogCapture log;
    const vl::S french = load(QStringLiteral("fr"));
    EXPECT_EQ(french.language(), QStringLiteral("fr"));
    EXPECT_EQ(french.t(QStringLiteral("common.ok")), QStringLiteral("Va bene"));
    EXPECT_EQ(log.count(QStringLiteral("[i18n] i18n_bundle_not_an_object lang=en")), 1);
    EXPECT_EQ(log.countContaining(QStringLiteral("[i18n] i18n_bundle_load_failed lang=fr err=")), 1);

    // No Portuguese file at all: logged, and the Italian text still answers.
    const vl::S portuguese = load(QStringLiteral("pt"));
    EXPECT_EQ(portuguese.t(QStringLiteral("common.ok")), QStringLiteral("Va bene"));
    EXPECT_EQ(log.countContaining(QStringLiteral("[i18n] i18n_bundle_load_failed lang=pt err=")), 1);
}

TEST_F(TextTableTest, TablesHandedOutStayUnchangedByLaterLoads)
{
    write(QStringLiteral("it"), R"({"saluto": "Ciao"})");
    write(QStringLiteral("en"), R"({"saluto": "Hello"})");
    const vl::S italian = load(QStringLiteral("it"));
    write(QStringLiteral("it"), R"({"saluto": "Buongiorno"})");
    const vl::S english = load(QStringLiteral("en"));
    EXPECT_EQ(italian.t(QStringLiteral("saluto")), QStringLiteral("Ciao"));
    EXPECT_EQ(english.t(QStringLiteral("saluto")), QStringLiteral("Hello"));
    EXPECT_EQ(vl::S::current().language(), QStringLiteral("en"));
    // Each load reads the files again.
    EXPECT_EQ(load(QStringLiteral("it")).t(QStringLiteral("saluto")), QStringLiteral("Buongiorno"));
}

TEST(TextTableDefault, EmptyTableIsEnglishAndEchoesKeys)
{
    const vl::S empty;
    EXPECT_EQ(empty.language(), QStringLiteral("en"));
    EXPECT_EQ(empty.t(QStringLiteral("common.cancel")), QStringLiteral("common.cancel"));
    EXPECT_EQ(empty.t(QStringLiteral("errori.oggetto"), {{QStringLiteral("dove"), QStringLiteral("x")}}),
              QStringLiteral("errori.oggetto"));
}

} // namespace

} // namespace s_test
