#include "popup_fixture.h"

#include "vel_canvas_ui/i18n/canvas_i18n.h"
#include "vel_canvas_ui/widgets/popup/recupero_libreria_dialoghi.h"

#include "tests/support/task_wait.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

namespace recupero_libreria_test {

namespace {

// The editor's English canvas texts, loaded into the process-wide table.
class RecuperoLibreriaTest : public veltest::PopupKitTest {
protected:
    void SetUp() override
    {
        veltest::PopupKitTest::SetUp();
        m_previous = vl::S::assetsFolder();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(velui::CanvasI18n::instance().load(QStringLiteral("en")));
    }

    void TearDown() override
    {
        // Leave the process-wide table empty again for whatever runs next in this process.
        QTemporaryDir nothing;
        vl::S::setAssetsFolder(nothing.path());
        veltest::waitOrThrow(velui::CanvasI18n::instance().load(QStringLiteral("it")));
        vl::S::setAssetsFolder(m_previous);
        veltest::PopupKitTest::TearDown();
    }

    static QString text(const char* key) { return velui::CanvasI18n::instance().t(QString::fromLatin1(key)); }

    QString label(const QString& name) const
    {
        auto* found = waitFor<QLabel>(name);
        return found ? found->text() : QString();
    }

    bool has(const QString& name) const { return root()->findChild<QWidget*>(name) != nullptr; }

private:
    QString m_previous;
};

TEST_F(RecuperoLibreriaTest, TheQuestionAnswersByItsButtonsOnly)
{
    const struct {
        const char* button;
        bool expected;
    } cases[] = {{"migration_later", false}, {"migration_confirm", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        velui::CanvasRecuperoProposta proposta{QStringLiteral("studio.42.artist"), QStringLiteral("studio.7"), false};
        auto run = avvia(velui::chiediRecuperoLibreria(page, proposta));
        EXPECT_EQ(label(QStringLiteral("migration_sorgente")),
                  text("migration.source") + QStringLiteral(" studio:42:artist"));
        EXPECT_EQ(label(QStringLiteral("migration_corpo")), text("migration.body"));
        // Neither a press outside nor Escape closes it.
        QTest::mouseClick(root()->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : root(), Qt::Key_Escape);
        // Press and key are delivered at once; with reduced motion a close they started would
        // end on posted turns, all delivered here.
        veltest::processPostedEvents();
        EXPECT_FALSE(run->done);
        EXPECT_EQ(barriers(), 1);

        click(QString::fromLatin1(c.button));
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        EXPECT_EQ(run->value, std::optional<bool>(c.expected));
        ASSERT_TRUE(veltest::waitUntil([&] { return barriers() == 0; }));
    }
}

TEST_F(RecuperoLibreriaTest, ALegacySourceIsNamedAsItIs)
{
    velui::CanvasRecuperoProposta proposta{QStringLiteral("legacy.folder"), QStringLiteral("studio.7"), true};
    auto run = avvia(velui::chiediRecuperoLibreria(page, proposta));
    EXPECT_EQ(label(QStringLiteral("migration_sorgente")), text("migration.source") + QStringLiteral(" legacy.folder"));
    EXPECT_EQ(label(QStringLiteral("migration_corpo")), text("migration.body_legacy"));
    click(QStringLiteral("migration_later"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
}

TEST_F(RecuperoLibreriaTest, TheOutcomeShowsTheMovedFoldersOrWhereTheLibraryBelongs)
{
    velui::CanvasRecuperoEsito done;
    done.migrazione.cartelleSpostate = 3;
    auto run = avviaVuoto(velui::mostraEsitoRecupero(page, done));
    EXPECT_EQ(label(QStringLiteral("migration_fatto")), text("migration.done_body") + QStringLiteral(" 3"));
    EXPECT_FALSE(has(QStringLiteral("migration_rinominate")));
    click(QStringLiteral("migration_ok"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));

    done.migrazione.collisioni = 2;
    run = avviaVuoto(velui::mostraEsitoRecupero(page, done));
    EXPECT_EQ(label(QStringLiteral("migration_rinominate")), text("migration.renamed") + QStringLiteral(" 2"));
    click(QStringLiteral("migration_ok"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));

    velui::CanvasRecuperoEsito elsewhere;
    elsewhere.codiceSalto = velui::kRecuperoGiaReclamataAltrove;
    elsewhere.principal = QStringLiteral("studio.9.owner");
    run = avviaVuoto(velui::mostraEsitoRecupero(page, elsewhere));
    const QString shown = label(QStringLiteral("migration_altrove"));
    EXPECT_TRUE(shown.contains(QStringLiteral("studio:9:owner"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("{principal}")));
    click(QStringLiteral("migration_ok"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
}

TEST_F(RecuperoLibreriaTest, TheFailureOffersRetryOnlyWhenGivenOne)
{
    auto run = avviaVuoto(velui::mostraErroreRecupero(page, QStringLiteral("migration.error_terminal")));
    EXPECT_EQ(label(QStringLiteral("migration_errore")), text("migration.error_terminal"));
    EXPECT_FALSE(has(QStringLiteral("tenancy_retry")));
    click(QStringLiteral("migration_ok"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    ASSERT_TRUE(veltest::waitUntil([&] { return barriers() == 0; }));

    int retries = 0;
    int barriersAtRetry = -1;
    run = avviaVuoto(velui::mostraErroreRecupero(page, QStringLiteral("migration.error_retry"), [&]() {
        ++retries;
        barriersAtRetry = barriers();
    }));
    click(QStringLiteral("tenancy_retry"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(barriersAtRetry, 0);
}

} // namespace

} // namespace recupero_libreria_test
